#include "Frequencies.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "TextFile.h"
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
        std::string_view tag;
        if (end < line.size()) tag = std::string_view(line).substr(end + 1);
        f.Add(Utf8ToU32(std::string_view(line).substr(0, space)), count, tag);
    }
    return f;
}

void Frequencies::Add(std::u32string_view word, std::int64_t count, std::string_view tag) {
    if (word.empty()) return;
    words_[std::u32string(word)] += count;
    if (!tag.empty()) tags_.try_emplace(std::u32string(word), tag);
    if (word.size() > 1)
        for (char32_t c : word) inWords_[c] += count;
}

std::int64_t Frequencies::Word(std::u32string_view word) const {
    if (word.size() == 1)
        if (auto it = alone_.find(word[0]); it != alone_.end()) return it->second;
    auto it = words_.find(std::u32string(word));
    return it == words_.end() ? 0 : it->second;
}

std::int64_t Frequencies::InText(char32_t c) const {
    auto it = inWords_.find(c);
    return (it == inWords_.end() ? 0 : it->second) + Word(std::u32string_view(&c, 1));
}

std::string Frequencies::Tag(std::u32string_view word) const {
    auto it = tags_.find(std::u32string(word));
    return it == tags_.end() ? std::string() : it->second;
}

void Frequencies::TakeAloneCounts(const std::unordered_map<char32_t, double>& probability) {
    std::vector<double> ratios;
    for (const auto& [c, p] : probability)
        if (auto it = words_.find(std::u32string(1, c)); it != words_.end() && it->second > 0 && p > 0)
            ratios.push_back(static_cast<double>(it->second) / p);
    if (ratios.empty()) return;
    auto mid = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), mid, ratios.end());
    const double scale = *mid;
    alone_.clear();
    for (const auto& [c, p] : probability) alone_[c] = std::llround(p * scale);
}

std::unordered_map<char32_t, double> ReadAloneModel(std::istream& in) {
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The states are written 'B': {…}, 'E': {…}, 'M': {…}, 'S': {…}; the
    // single-character state is the one wanted.
    const std::size_t begin = text.find("'S': {");
    if (begin == std::string::npos) throw std::runtime_error("no 'S' state in the segmentation model");
    const std::size_t end = text.find('}', begin);
    std::unordered_map<char32_t, double> probability;
    std::size_t pos = begin + 6;
    while (true) {
        const std::size_t open = text.find('\'', pos);
        if (open == std::string::npos || open >= end) break;
        const std::size_t close = text.find('\'', open + 1);
        const std::size_t colon = text.find(':', close);
        if (close == std::string::npos || colon == std::string::npos || colon > end) break;
        const std::string_view key(text.data() + open + 1, close - open - 1);
        char32_t c = 0;
        if (key.size() == 6 && key.substr(0, 2) == "\\u") {
            std::uint32_t code = 0;
            std::from_chars(key.data() + 2, key.data() + 6, code, 16);
            c = static_cast<char32_t>(code);
        } else {
            const std::u32string k = Utf8ToU32(key);
            if (k.size() == 1) c = k[0];
        }
        std::size_t num = colon + 1;
        while (num < end && text[num] == ' ') ++num;
        double logP = 0;
        const char* last = text.data() + end;
        auto [ptr, ec] = std::from_chars(text.data() + num, last, logP);
        if (ec == std::errc() && c != 0) probability[c] = std::exp(logP);
        pos = ptr > text.data() + num ? static_cast<std::size_t>(ptr - text.data()) : colon + 1;
    }
    if (probability.empty()) throw std::runtime_error("no characters in the 'S' state of the segmentation model");
    return probability;
}

Frequencies ReadFrequencies(const std::filesystem::path& wordList) {
    Frequencies f;
    {
        auto in = OpenInput(wordList);
        f = Frequencies::Read(in);
    }
    auto model = OpenInput(AloneModelBeside(wordList));
    f.TakeAloneCounts(ReadAloneModel(model));
    return f;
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
