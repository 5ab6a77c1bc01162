#pragma once
// The radical drills' practice files, made from the radical table after the
// table has been checked against the keyboard layout and the code dictionary.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "PracticeTexts.h"
#include "core/Radicals.h"

namespace qm::dict {

// Whether the character table lists `text` under `code`.
using CharacterLookup = std::function<bool(std::u32string_view text, std::string_view code)>;

// Everything wrong with a radical table, one message per fault; empty when the
// table agrees with the Wubi-86 layout the drills judge by: the numbers
// 10001–10223 in order, the keys in their order with the number of radicals
// each key carries (10218 巜, 10219 覀, 10220 𠂉, 10221 骨字头, 10222 祭字头 and
// 10223 革字底, added after the first 217, on their own keys after the rest), one key-name radical first on each key coded by the key's
// letter four times, the five strokes and the 46 character radicals with their
// codes, every code on its own key and found in the dictionary, and every
// drawing in a form the picture generator can make.
std::vector<std::string> CheckRadicalTable(const RadicalTable& table, const CharacterLookup& inDictionary);

struct KeyVerse {
    char key = 0;
    std::u32string verse;
};
// Reads key_verses.tsv: "letter<TAB>verse" lines, '#' comments. Throws on a
// malformed line.
std::vector<KeyVerse> ReadKeyVerses(std::istream& in);
// The characters one verse line of the verse drill shows (4935 twips at
// 14.25 points): a longer verse would wrap and lose its second line.
inline constexpr std::size_t kVerseLineLength = 17;
// Empty when there is one verse for each of the 25 keys, each fitting its line.
std::vector<std::string> CheckKeyVerses(const std::vector<KeyVerse>& verses);

// A radical's line in the drills' files: the path of its plain picture, whose
// characters 16 to 20 are its number.
std::u32string RadicalLine(int number);

// zg01.txt (strokes), zg02.txt (key names), zg03.txt (character radicals),
// zg04.txt (every radical) and zg05.txt (one verse line per key).
std::vector<PracticeFile> MakeRadicalTexts(const RadicalTable& table, const std::vector<KeyVerse>& verses);

}  // namespace qm::dict
