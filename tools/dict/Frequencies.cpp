#include "Frequencies.h"

#include <charconv>

#include "WubiTable.h"
#include "platform/Encoding.h"

namespace qm::dict {

Frequencies Frequencies::Read(std::istream& in) {
    Frequencies f;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t space = line.find(' ');
        if (space == std::string::npos || space == 0) continue;
        std::size_t end = line.find(' ', space + 1);
        if (end == std::string::npos) end = line.size();
        std::int64_t count = 0;
        const char* first = line.data() + space + 1;
        const char* last = line.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, count);
        if (ec != std::errc() || ptr != last || count < 0) continue;
        f.Add(Utf8ToU32(std::string_view(line).substr(0, space)), count);
    }
    return f;
}

void Frequencies::Add(std::u32string_view word, std::int64_t count) {
    if (word.empty()) return;
    words_[std::u32string(word)] += count;
    for (char32_t c : word) chars_[c] += count;
}

std::int64_t Frequencies::Word(std::u32string_view word) const {
    auto it = words_.find(std::u32string(word));
    return it == words_.end() ? 0 : it->second;
}

std::int64_t Frequencies::InText(char32_t c) const {
    auto it = chars_.find(c);
    return it == chars_.end() ? 0 : it->second;
}

CharacterSet CharacterSet::Gb2312(Cp936& cp936) {
    CharacterSet set;
    set.gb2312_.assign(0x9FA6 - kFirst, false);
    for (char32_t c = kFirst; c < 0x9FA6; ++c) set.gb2312_[c - kFirst] = cp936.InGb2312(std::u32string_view(&c, 1));
    return set;
}

bool CharacterSet::Contains(char32_t c) const { return InGb2312(c) || added_.count(c) != 0; }

bool CharacterSet::ContainsAll(std::u32string_view text) const {
    for (char32_t c : text)
        if (!Contains(c)) return false;
    return !text.empty();
}

std::vector<char32_t> ReadCharacterList(std::istream& in) {
    std::vector<char32_t> chars;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '\r') continue;
        const std::u32string text = Utf8ToU32(line);
        if (!text.empty() && text[0] != U' ') chars.push_back(text[0]);
    }
    return chars;
}

}  // namespace qm::dict
