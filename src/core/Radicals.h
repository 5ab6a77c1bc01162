#pragma once
// The radicals of the Wubi-86 keyboard: their numbers, keys, roles, codes and
// how their pictures are drawn. The table is kept as text in data/radicals.tsv
// (its header explains the columns) and built into the program.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The 25 letter keys in the order the radicals are numbered: the five zones
// 横 竖 撇 点 折, each from its first key outwards.
inline constexpr std::string_view kRadicalKeyOrder = "gfdsahjklmtrewqyuiopnbvcx";
inline constexpr int kFirstRadical = 10001;
inline constexpr int kRadicalCount = 223;

// The key number of a letter key (zone × 10 + position: G 11 … X 55), or 0
// for a character that is not one of the 25 keys. Either letter case.
int RadicalKeyNumber(char32_t letter);

enum class RadicalRole { Name, Stroke, Char, Part };

struct Radical {
    int number = 0;
    char key = 0;  // 'a'..'y'
    RadicalRole role = RadicalRole::Part;
    std::string code;     // empty: the radical is not a character of the dictionary
    std::u32string draw;  // the draw column as written
    std::u32string name;
};

struct RadicalTable {
    std::vector<Radical> radicals;  // in file order

    const Radical* Find(int number) const;
    // The radicals that one drill asks for by a four-key code: Name (each key
    // typed four times), Stroke or Char.
    std::vector<const Radical*> WithRole(RadicalRole role) const;
    // The radicals on one key, in number order.
    std::vector<const Radical*> OnKey(char key) const;
};

// Reads the table's text (UTF-8). Lines that are empty or begin with '#' are
// skipped. Returns nothing and sets `error` (with the line number) when a line
// does not have the six columns in their forms; whether the numbers, keys and
// codes are the right ones is the build's check, not the reader's.
std::optional<RadicalTable> ParseRadicalTable(std::string_view utf8, std::string* error = nullptr);

// The table this program was built with, and its text.
const RadicalTable& BuiltInRadicals();
std::string_view BuiltInRadicalText();

}  // namespace qm
