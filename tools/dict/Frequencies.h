#pragma once
// Everyday-language frequencies, read from a word list with counts (the
// dict.txt of python3-jieba: "word count [tag]" a line), and the set of
// characters the dictionary may hold.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm::dict {

class Cp936;

class Frequencies {
public:
    // UTF-8 lines "word count [tag]"; a word listed twice adds up its counts.
    // Lines without a whole-number count are skipped.
    static Frequencies Read(std::istream& in);

    void Add(std::u32string_view word, std::int64_t count);
    // How often the word stands alone in text (for a single character: its
    // uses outside the listed words); 0 when the list lacks it.
    std::int64_t Word(std::u32string_view word) const;
    // How often the character occurs in text: the counts of all listed words
    // that hold it, once for every time it occurs in them.
    std::int64_t InText(char32_t c) const;
    std::size_t Size() const { return words_.size(); }

private:
    std::unordered_map<std::u32string, std::int64_t> words_;
    std::unordered_map<char32_t, std::int64_t> chars_;
};

// Simplified Chinese characters: the 6763 of GB2312 and the few added by hand.
class CharacterSet {
public:
    static CharacterSet Gb2312(Cp936& cp936);
    void Add(char32_t c) { added_.insert(c); }
    bool Contains(char32_t c) const;
    bool ContainsAll(std::u32string_view text) const;
    bool InGb2312(char32_t c) const { return c >= kFirst && c - kFirst < gb2312_.size() && gb2312_[c - kFirst]; }
    const std::unordered_set<char32_t>& Added() const { return added_; }

private:
    static constexpr char32_t kFirst = 0x4E00;  // GB2312's characters lie in U+4E00–U+9FA5
    std::vector<bool> gb2312_;
    std::unordered_set<char32_t> added_;
};

// The characters of a hand-kept list: the first character of every line that
// is neither empty nor a '#' comment (the rest of the line says why).
std::vector<char32_t> ReadCharacterList(std::istream& in);

}  // namespace qm::dict
