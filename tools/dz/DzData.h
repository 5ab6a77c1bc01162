#pragma once
// The single-character drills' material: how each character splits into
// Wubi-86 radicals, and the sets of the five drill kinds. Kept as text in
// data/dz (each file's header explains it) and built into the generators:
// the dictionary builder proves every split against the code dictionary and
// writes source/Dzzg.txt … Dznan.txt, the picture generator draws the hints
// of picture/dz from the same data, so the file names on the lines and the
// pictures agree.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Radicals.h"

namespace qm::dz {

// The shape the identification code names: 左右, 上下, 杂合.
enum class Shape { LeftRight, TopBottom, Mixed };

struct Split {
    char32_t character = 0;
    std::vector<int> radicals;  // numbers of the radical table, in writing order
    char idCode = 0;            // identification code 'a'..'y', 0 when the code needs none
    int line = 0;               // line in splits.tsv, for messages
    std::optional<Shape> shape;  // the structure note, where the line gives one
    // Where the radicals are not written one after the other (官: 丨 before
    // the first コ), which radical (0 the first) each stroke of the character
    // belongs to, in writing order; empty where they are.
    std::vector<int> strokeOwners;
};

struct SplitTable {
    std::vector<Split> entries;  // in file order
    // Why a character has no proven split, from the lines "# unproven: 字 why"
    // (a comment to every other reader of the file).
    std::map<char32_t, std::string> unprovenWhy;
    const Split* Find(char32_t character) const;
};

struct SharedRadicalSet {
    int radical = 0;
    std::u32string characters;
};

struct DzData {
    SplitTable splits;
    std::vector<SharedRadicalSet> sharedRadical;  // 字根提示
    std::vector<std::u32string> splitSets;        // 拆分提示
    std::vector<std::u32string> idSets;           // 识别码提示
    std::vector<std::u32string> confusableSets;   // 易混字
    std::u32string difficult;                     // 难拆字, one character each
};

// The six files' texts (UTF-8).
struct DzTexts {
    std::string_view splits, sharedRadical, splitSets, idSets, confusableSets, difficult;
};

// The lines of a data file that hold data, with their numbers from 1: not
// empty and not a comment ('#' first); a CR before the line end is dropped.
std::vector<std::pair<int, std::string_view>> DataLines(std::string_view text);

// Reads the texts. Lines that are empty or begin with '#' are skipped.
// Returns nothing and sets `error` (file and line) when a line is not in its
// file's form; whether the splits are right is the build's check.
std::optional<DzData> ParseDzData(const DzTexts& texts, std::string* error = nullptr);

// The texts this generator was built with, and their data.
const DzTexts& BuiltInDzTexts();
const DzData& BuiltInDzData();

// The five characters of a set line.
inline constexpr std::size_t kSetSize = 5;

// The letters an identification code can be: the zone of the last stroke
// (横 竖 撇 点 折) and the shape's position in it (左右, 上下, 杂合).
bool IsIdentificationLetter(char letter);
// "横" … "折" and "左右" / "上下" / "杂合" of an identification letter.
std::u32string LastStrokeOf(char letter);
std::u32string ShapeOf(char letter);
// The stroke an identification letter names, 1 横 … 5 折, and its shape.
int LastStrokeNumberOf(char letter);
Shape ShapeKindOf(char letter);
// 左右, 上下 or 杂合 as a shape; nothing for any other text.
std::optional<Shape> ShapeFromNote(std::u32string_view note);

// The code a split spells: the first, second, third and last radical's keys;
// with two or three radicals their keys and the identification code; one
// radical that is a character, that radical's own code. Empty, with `why`,
// when the split cannot spell one (an unknown radical, an identification code
// missing or not allowed, a single radical without a code).
std::string SpellCode(const Split& split, const RadicalTable& radicals, std::string* why = nullptr);

// Whether the radical at `position` of the split is one of the keys the code
// is spelled from (the first three and the last).
bool SpellsCode(std::size_t position, std::size_t radicalCount);

// Hint picture names, as the practice files carry them: 9 characters for
// picture/dz/001 (the radical's number), 11 for 003, 8 for 004, 11 for 002.
std::string SharedRadicalPicture(int radical);
std::string SplitSetPicture(std::size_t set);
std::string ConfusablePicture(std::size_t set);
std::string DifficultPicture(std::size_t index);

inline constexpr const char* kSharedRadicalFolder = "\\picture\\dz\\001\\";
inline constexpr const char* kDifficultFolder = "\\picture\\dz\\002\\";
inline constexpr const char* kSplitSetFolder = "\\picture\\dz\\003\\";
inline constexpr const char* kConfusableFolder = "\\picture\\dz\\004\\";

struct DzFile {
    std::string name;  // under source/
    std::vector<std::u32string> lines;
};

// Dzzg.txt (picture name, five characters), Dzfh.txt (picture name, five),
// Dzsb.txt (the identification letter in upper case, five), Dzyh.txt
// (picture name, five) and Dznan.txt (a character and its picture name).
std::vector<DzFile> MakeDzFiles(const DzData& data);

}  // namespace qm::dz
