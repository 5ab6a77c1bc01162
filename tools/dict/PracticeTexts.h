#pragma once
// The practice texts the short-code, word and vocabulary drills read, chosen
// from the code table and ordered by everyday frequency.
#include <set>
#include <string>
#include <vector>

#include "WubiTable.h"

namespace qm::dict {

struct PracticeFile {
    std::string name;  // file name under source/
    std::vector<std::u32string> lines;
};

// Material written by hand: the vocabulary lines, in order, and the words the
// word drills leave out; and the words they ask for only after their first
// lines: proper names and political or historical terms (`later`).
struct Curated {
    std::vector<std::u32string> vocabulary;
    std::set<std::u32string> leaveOut;
    std::set<std::u32string> later;
};

// The Chinese characters a drill can offer (each among the candidates of one
// of its codes), most frequent in text first: the order of hz1500.txt.
std::vector<std::u32string> RankedCharacters(const Table& chars);

// Reads a curated list: UTF-8, '#' starts a comment line, items separated by
// line ends (or, when `splitSpaces`, also by spaces).
std::vector<std::u32string> ReadCuratedList(std::istream& in, bool splitSpaces);

// Characters on a character-file line and words on a word-file line.
inline constexpr std::size_t kCharsPerLine = 24;
inline constexpr std::size_t kWordsPerLine = 20;
// A word list's first lines hold everyday words only: no word of
// Curated::later stands in them.
inline constexpr std::size_t kEverydayLines = 20;

// The nine files. Throws std::runtime_error when the table cannot give what a
// file needs (a curated line missing from the word table, too few characters).
std::vector<PracticeFile> MakePracticeTexts(const WubiTable& table, const Curated& curated);

}  // namespace qm::dict
