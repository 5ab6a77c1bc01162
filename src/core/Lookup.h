#pragma once
// What the lookup window (查码) finds for a character, a word, a pinyin or a
// code: the codes with their levels, the split, the words a character starts,
// how a word's code is built. Readings and words come from lib/lookup.txt,
// codes from the code dictionary, splits from the split data.
//
// A line of lib/lookup.txt is either
//   p <tab> syllable <tab> character <tab> weight   (a reading, no tone, ü as v)
//   w <tab> character <tab> word <tab> code          (a word it starts, most typed first)
// and lines beginning with '#' are comments.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CodeDictionary.h"
#include "core/Splits.h"

namespace qm {

class AssetResolver;
class IFileReports;

struct WordRow {
    std::u32string word;
    std::string code;
    bool operator==(const WordRow&) const = default;
};

class LookupData {
public:
    static std::optional<LookupData> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<LookupData> Load(const std::filesystem::path& file, std::string* error = nullptr);

    // The characters with a reading that begins with the letters of `pinyin`
    // (tone digits and anything but letters left out, ü typed as v): those
    // whose reading is exactly those letters first, each group most frequent
    // first; each character once; at most `limit`.
    std::vector<char32_t> ByPinyin(std::string_view pinyin, std::size_t limit) const;
    // The readings of a character, in the file's order.
    std::vector<std::string> ReadingsOf(char32_t c) const;
    // The words that start with `c`, most typed first.
    const std::vector<WordRow>& WordsOf(char32_t c) const;

private:
    struct Reading {
        std::string syllable;
        char32_t character = 0;
        long long weight = 0;
    };
    std::vector<Reading> readings_;  // by syllable, then heaviest first
    std::unordered_map<char32_t, std::vector<WordRow>> words_;
};

// The program's lookup data, read the first time the lookup window wants it;
// a file missing or damaged is reported once and leaves lookups by pinyin and
// the word lists empty.
class LookupShelf {
public:
    const LookupData* Get(const AssetResolver& assets, IFileReports& reports);

private:
    bool tried_ = false;
    std::optional<LookupData> data_;
};

inline constexpr const char* kLookupFile = "\\lib\\lookup.txt";

// A character of the dictionary: its full code, its short codes by level,
// its split where the split data has one, the words it starts.
struct CharacterCard {
    char32_t character = 0;
    bool known = false;                     // the dictionary has a code for it
    std::string fullCode;                   // the longest code
    std::vector<std::string> otherCodes;    // other codes as long as that one
    std::array<std::string, 3> shortCodes;  // 一级, 二级, 三级 where it has one
    const CharacterSplit* split = nullptr;
    std::vector<WordRow> words;
};

// One character's part in a word's code.
struct WordPart {
    char32_t character = 0;
    std::string characterCode;  // the character's full code the letters come from
    std::string taken;          // the letters of the word's code it gives
};

struct WordCard {
    std::u32string word;
    bool known = false;  // the dictionary has a code for it
    std::string code;
    std::u32string rule;  // how a word of its length takes its code
    std::vector<WordPart> parts;
};

// How many letters of each character's code a word of `length` characters
// takes, in the word's order (0 for a character that gives none).
std::vector<int> LettersTaken(std::size_t length);
std::u32string WordRule(std::size_t length);

CharacterCard MakeCharacterCard(const CodeDictionary& dict, const SplitLibrary* splits, const LookupData* data,
                                char32_t c);
WordCard MakeWordCard(const CodeDictionary& dict, const std::u32string& word);

// A pasted or typed text cut into what the window shows one after the
// other: each run of Chinese characters split greedily into the longest
// words the dictionary has (up to kLongestWord characters), single
// characters otherwise; anything else (letters, signs, characters outside
// the set) one item each, marked unknown. Spaces and line ends are dropped.
// At most `limit` characters of the text are read; `cut` tells whether more
// were there.
struct TextItem {
    std::u32string text;
    bool known = false;
};
inline constexpr std::size_t kLongestWord = 8;
std::vector<TextItem> SplitText(const CodeDictionary& dict, std::u32string_view text, std::size_t limit, bool* cut);

}  // namespace qm
