#pragma once
// What the adaptive drill knows of the characters beyond the learner: their
// everyday frequency ranking and their codes, from the code dictionary.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CodeDictionary.h"

namespace qm {

// The 3,755 characters of GB2312 level 1, the most common ones, in the
// standard's order (by pinyin).
const std::vector<char32_t>& Gb2312Level1();
bool InGb2312Level1(char32_t c);

class Lexicon {
public:
    // Reads the ranking and the characters' codes through an open
    // dictionary. False when it holds no ranking.
    bool Load(const CodeDictionary& dictionary);
    bool Loaded() const { return !ranked_.empty(); }

    // Built by hand (tests, the simulation): characters appended in the
    // order of frequency, and codes for any text.
    void AddRanked(char32_t c, std::vector<std::string> codes);
    void AddCodes(std::u32string text, std::vector<std::string> codes);

    // Characters, most frequent first.
    const std::vector<char32_t>& Ranked() const { return ranked_; }
    // Position in the ranking from 0, or -1 when the character is not ranked.
    int RankOf(char32_t c) const;
    // Every code of a character or word (none when the dictionary lacks it).
    std::span<const std::string> CodesOf(std::u32string_view text);

    // While one lives, the codes of words not known yet are asked of an open
    // dictionary (the program keeps no dictionary file open of its own).
    class WordsFrom {
    public:
        WordsFrom(Lexicon& lexicon, const CodeDictionary& dictionary);
        ~WordsFrom();
        WordsFrom(const WordsFrom&) = delete;
        WordsFrom& operator=(const WordsFrom&) = delete;

    private:
        Lexicon& lexicon_;
    };
    // The codes of a ranked or earlier looked-up text, without asking the file.
    std::span<const std::string> KnownCodesOf(std::u32string_view text) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view s) const { return std::hash<std::u32string_view>{}(s); }
    };
    std::vector<char32_t> ranked_;
    std::unordered_map<char32_t, int> rank_;
    std::unordered_map<std::u32string, std::vector<std::string>, Hash, std::equal_to<>> codes_;
    SqliteStatement wordCodes_;
};

}  // namespace qm
