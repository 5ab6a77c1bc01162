#pragma once
// The checks that prove a split beyond the code it spells, against facts that
// come from outside the split data: the character's stroke count and the
// shape of its structure.
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DzData.h"

namespace qm::dz {

// The strokes of each radical in writing order, as the digits 1 横 (提 too),
// 2 竖, 3 撇, 4 点, 5 折 (data/dz/radical_strokes.tsv).
// A radical written with fewer strokes in some characters has more than one
// list, the full one first.
struct RadicalStrokes {
    std::map<int, std::vector<std::string>> strokes;
    // The radical's full strokes, empty for a radical the table lacks.
    std::string_view Of(int radical) const;
    // Every way the radical is written; empty for a radical the table lacks.
    const std::vector<std::string>& Ways(int radical) const;
};

// Reads the table's text; a line not in its form stops the reading and sets
// `error`.
std::optional<RadicalStrokes> ParseRadicalStrokes(std::string_view text, std::string* error = nullptr);

// What is known of a character apart from its split.
struct CharacterFacts {
    int strokeCount = 0;         // 0: unknown
    std::optional<Shape> shape;  // the structure, where a note or the decomposition gives it
};

// Every way the split disagrees with the facts: its radicals' strokes do not
// add up to the character's; its identification code names another stroke
// than the last radical's last (辶 and 廴, written last, hand that to the
// radical before them); or another shape than the structure. Empty when the
// split is proven.
std::vector<std::string> ProveStrokes(const Split& split, const RadicalStrokes& strokes, const CharacterFacts& facts);

// How many strokes of the character may belong to no radical: 戈's dot
// wherever its hook and sweep are taken as 乙 and 丿 (成 我 威), and the dot of
// 尤 and 龙, which Wubi-86 leaves out after 𠂇 and 乚 or 匕 (尤 = dnv, 龙 = dxv:
// their codes read 乚 as the last stroke), and the dot of 犮 after 𠂇 and 又
// ending a split (犮 = dcu, 茇 = adcu, 跋 = khdc: no code reads it).
int LooseDots(const std::vector<int>& radicals);
// The radicals such a dot is drawn with: the one after each pair's first (丿
// in 成, 乚 in 尤, 匕 in 龙, 又 in 茇).
std::vector<std::size_t> LooseDotTakers(const std::vector<int>& radicals);

}  // namespace qm::dz
