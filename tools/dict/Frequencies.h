#pragma once
// Everyday-language frequencies, read from a word list with counts (the
// dict.txt of python3-jieba: "word count [tag]" a line) and the same
// package's model of running text, and the set of characters the dictionary
// may hold.
#include <cstdint>
#include <filesystem>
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

    void Add(std::u32string_view word, std::int64_t count, std::string_view tag = {});
    // How often the word stands alone in text (for a single character: its
    // uses outside the listed words); 0 when the list lacks it.
    std::int64_t Word(std::u32string_view word) const;
    // How often the character occurs in text: its uses standing alone and
    // the counts of all listed words of two or more characters that hold it,
    // once for every time it occurs in them.
    std::int64_t InText(char32_t c) const;
    // The part of speech the list gives the word (its first listing), empty
    // when it gives none: "nr" person, "ns" place, "nt" organisation, "nz"
    // other proper name.
    std::string Tag(std::u32string_view word) const;
    std::size_t Size() const { return words_.size(); }

    // Takes how often each character stands alone from a model of running
    // text (probabilities), brought to the list's scale by the median ratio
    // of listed count to probability; a character the model lacks keeps its
    // listed count. The list's own count of 的 standing alone is a tenth of
    // what the model gives it against every other common character, which
    // put 的 27th in text.
    void TakeAloneCounts(const std::unordered_map<char32_t, double>& probability);

private:
    std::unordered_map<std::u32string, std::int64_t> words_;
    std::unordered_map<std::u32string, std::string> tags_;
    std::unordered_map<char32_t, std::int64_t> inWords_;  // in words of two or more characters
    std::unordered_map<char32_t, std::int64_t> alone_;    // from the model, where it has the character
};

// The probability of each character standing alone as a word of one
// character, from jieba's segmentation model (finalseg/prob_emit.py: the
// natural logarithms of the 'S' state's emission probabilities, written as a
// Python dictionary). Throws std::runtime_error when the file has no 'S'
// state.
std::unordered_map<char32_t, double> ReadAloneModel(std::istream& in);

// The word list and, beside it as python3-jieba installs them, its
// segmentation model (finalseg/prob_emit.py), from which the counts of
// characters standing alone are taken. Throws when either cannot be read.
Frequencies ReadFrequencies(const std::filesystem::path& wordList);
inline std::filesystem::path AloneModelBeside(const std::filesystem::path& wordList) {
    return wordList.parent_path() / "finalseg" / "prob_emit.py";
}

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
