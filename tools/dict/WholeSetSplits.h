#pragma once
// Split data for every character of the code dictionary's set: the splits
// written by hand (data/dz/splits.tsv) and, for every other character, the
// first candidate from the character-structure data that passes every check.
// What no candidate passes is listed with the reason.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DzData.h"
#include "SplitProof.h"
#include "SplitSearch.h"
#include "core/Radicals.h"
#include "core/Splits.h"

namespace qm::dict {

// A character's strokes as the stroke data draws them: the centre line of
// each, in writing order, on a 1024 em square (x across, y down).
struct StrokeRecord {
    std::vector<std::vector<StrokePoint>> medians;
};

// Reads one character's record of the stroke data (JSON with "strokes" and
// "medians", y upwards from 124 below the baseline); nothing when the text
// holds no medians or a stroke count that disagrees with them.
std::optional<StrokeRecord> ParseStrokeRecord(std::string_view json);

struct SplitSources {
    const RadicalTable& radicals;
    const dz::RadicalStrokes& strokes;
    const dz::Decompositions& decompositions;
    const dz::ComponentRadicals& components;
    // The character's codes in 86dz, short ones too; empty when it has none.
    std::function<std::vector<std::string>(char32_t)> codesOf;
    // The character's strokes; nothing without stroke data.
    std::function<const StrokeRecord*(char32_t)> strokesOf;
};

// Every fault of one split: the code it spells is not the character's full
// code, or it disagrees with the stroke count, the last stroke or the shape
// (the note in the split, else the decomposition's). Empty: proven.
std::vector<std::string> ProveSplit(const dz::Split& split, const SplitSources& sources);

struct WholeSet {
    std::vector<CharacterSplit> splits;  // the hand-written ones first, then in code point order
    std::size_t handWritten = 0, generated = 0;
    std::vector<std::string> unproven;  // "字<tab>why", one a character
};

// Proves the hand-written splits (their faults go to `faults`, naming the
// line, and the split to the unproven list) and generates the rest of
// `characters`.
WholeSet BuildWholeSet(const std::vector<char32_t>& characters, const dz::SplitTable& handWritten,
                       const SplitSources& sources, std::vector<std::string>& faults);

}  // namespace qm::dict
