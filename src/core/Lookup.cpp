#include "core/Lookup.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "platform/AssetPaths.h"
#include "platform/Encoding.h"
#include "platform/Services.h"

namespace qm {

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

bool Letters(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

const std::vector<WordRow> kNoWords;

}  // namespace

std::optional<LookupData> LookupData::Parse(std::string_view text, std::string* error) {
    LookupData data;
    std::size_t number = 0;
    auto fail = [&](const char* what) -> std::optional<LookupData> {
        if (error) *error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const auto f = Fields(line);
        if (f.size() != 4) return fail("not four fields");
        const std::u32string hz = Utf8ToU32(f[0] == "p" ? f[2] : f[1]);
        if (hz.size() != 1) return fail("not one character");
        if (f[0] == "p") {
            long long weight = 0;
            const auto r = std::from_chars(f[3].data(), f[3].data() + f[3].size(), weight);
            if (!Letters(f[1]) || r.ec != std::errc{} || r.ptr != f[3].data() + f[3].size())
                return fail("not a reading");
            data.readings_.push_back({std::string(f[1]), hz[0], weight});
        } else if (f[0] == "w") {
            std::u32string word = Utf8ToU32(f[2]);
            if (word.size() < 2 || word[0] != hz[0] || !Letters(f[3])) return fail("not a word of the character");
            data.words_[hz[0]].push_back({std::move(word), std::string(f[3])});
        } else {
            return fail("neither a reading nor a word");
        }
    }
    std::stable_sort(data.readings_.begin(), data.readings_.end(), [](const Reading& a, const Reading& b) {
        if (a.syllable != b.syllable) return a.syllable < b.syllable;
        return a.weight > b.weight;
    });
    return data;
}

std::optional<LookupData> LookupData::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, error);
}

std::vector<char32_t> LookupData::ByPinyin(std::string_view pinyin, std::size_t limit) const {
    std::string letters;
    for (char c : pinyin)
        if (c >= 'a' && c <= 'z') letters += c;
        else if (c >= 'A' && c <= 'Z') letters += static_cast<char>(c - 'A' + 'a');
    std::vector<char32_t> out;
    if (letters.empty()) return out;
    const auto first = std::lower_bound(readings_.begin(), readings_.end(), letters,
                                        [](const Reading& r, const std::string& s) { return r.syllable < s; });
    auto last = first;
    while (last != readings_.end() && last->syllable.compare(0, letters.size(), letters) == 0) ++last;
    // The exact syllable is a run at the start of the range, already heaviest first.
    auto exactEnd = first;
    while (exactEnd != last && exactEnd->syllable == letters) ++exactEnd;
    std::vector<const Reading*> longer;
    for (auto it = exactEnd; it != last; ++it) longer.push_back(&*it);
    std::stable_sort(longer.begin(), longer.end(), [](const Reading* a, const Reading* b) { return a->weight > b->weight; });
    std::unordered_set<char32_t> seen;
    auto take = [&](const Reading& r) {
        if (out.size() < limit && seen.insert(r.character).second) out.push_back(r.character);
    };
    for (auto it = first; it != exactEnd; ++it) take(*it);
    for (const Reading* r : longer) take(*r);
    return out;
}

std::vector<std::string> LookupData::ReadingsOf(char32_t c) const {
    std::vector<std::string> out;
    for (const Reading& r : readings_)
        if (r.character == c && std::find(out.begin(), out.end(), r.syllable) == out.end()) out.push_back(r.syllable);
    return out;
}

const std::vector<WordRow>& LookupData::WordsOf(char32_t c) const {
    const auto it = words_.find(c);
    return it == words_.end() ? kNoWords : it->second;
}

const LookupData* LookupShelf::Get(const AssetResolver& assets, IFileReports& reports) {
    if (!tried_) {
        tried_ = true;
        const auto file = assets.Resolve(kLookupFile);
        if (file) data_ = LookupData::Load(*file);
        if (!data_) reports.Missing(AssetKind::LookupData, kLookupFile);
    }
    return data_ ? &*data_ : nullptr;
}

std::vector<int> LettersTaken(std::size_t length) {
    switch (length) {
        case 0:
        case 1: return {};
        case 2: return {2, 2};
        case 3: return {1, 1, 2};
        default: {
            std::vector<int> taken(length, 0);
            taken[0] = taken[1] = taken[2] = 1;
            taken.back() = 1;
            return taken;
        }
    }
}

std::u32string WordRule(std::size_t length) {
    switch (length) {
        case 0:
        case 1: return {};
        case 2: return U"二字词：每字取前两码";
        case 3: return U"三字词：前两字各取第一码，末字取前两码";
        case 4: return U"四字词：每字取第一码";
        default: return U"多字词：取第一、二、三字和末字的第一码";
    }
}

CharacterCard MakeCharacterCard(const CodeDictionary& dict, const SplitLibrary* splits, const LookupData* data,
                                char32_t c) {
    CharacterCard card;
    card.character = c;
    const std::vector<std::string> codes = dict.CodesOf(std::u32string(1, c));  // longest first
    card.known = !codes.empty();
    if (card.known) {
        card.fullCode = codes.front();
        for (std::size_t i = 1; i < codes.size(); ++i) {
            const std::string& code = codes[i];
            if (code.size() == card.fullCode.size()) card.otherCodes.push_back(code);
            else if (code.size() <= 3 && card.shortCodes[code.size() - 1].empty()) card.shortCodes[code.size() - 1] = code;
        }
    }
    if (splits) card.split = splits->Find(c);
    if (data) card.words = data->WordsOf(c);
    return card;
}

WordCard MakeWordCard(const CodeDictionary& dict, const std::u32string& word) {
    WordCard card;
    card.word = word;
    const std::vector<std::string> codes = dict.CodesOf(word);
    card.known = !codes.empty() && word.size() > 1;
    if (!card.known) return card;
    card.code = codes.front();
    card.rule = WordRule(word.size());
    const std::vector<int> taken = LettersTaken(word.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        WordPart part;
        part.character = word[i];
        const int n = taken[i];
        part.taken = card.code.substr(std::min(at, card.code.size()), static_cast<std::size_t>(n));
        at += static_cast<std::size_t>(n);
        // The character's code the letters come from: of its codes the longest
        // that begins with them (a character may have more than one).
        for (const std::string& code : dict.CodesOf(std::u32string(1, word[i])))
            if (code.compare(0, part.taken.size(), part.taken) == 0) {
                part.characterCode = code;
                break;
            }
        card.parts.push_back(std::move(part));
    }
    return card;
}

std::vector<TextItem> SplitText(const CodeDictionary& dict, std::u32string_view text, std::size_t limit, bool* cut) {
    std::vector<TextItem> items;
    if (cut) *cut = text.size() > limit;
    text = text.substr(0, std::min(text.size(), limit));
    auto isHan = [](char32_t c) { return c >= 0x3400 && c <= 0x9FFF; };
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\u3000') {
            ++i;
            continue;
        }
        if (!isHan(c)) {
            items.push_back({std::u32string(1, c), false});
            ++i;
            continue;
        }
        std::size_t run = i;
        while (run < text.size() && run - i < kLongestWord && isHan(text[run])) ++run;
        bool found = false;
        for (std::size_t len = run - i; len >= 2; --len) {
            const std::u32string word(text.substr(i, len));
            if (!dict.CodesOf(word).empty()) {
                items.push_back({word, true});
                i += len;
                found = true;
                break;
            }
        }
        if (found) continue;
        items.push_back({std::u32string(1, c), !dict.CodesOf(std::u32string(1, c)).empty()});
        ++i;
    }
    return items;
}

}  // namespace qm
