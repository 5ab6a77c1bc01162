#pragma once
// Candidate splits from character-structure data: each character taken
// apart, component by component, down to parts that are radicals of the
// keyboard, keeping only the ways whose keys can spell the character's code
// and whose strokes can add up to its count. A candidate still has to pass
// every check before it is taken.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DzData.h"
#include "SplitProof.h"
#include "core/Radicals.h"
#include "core/Splits.h"

namespace qm::dz {

// One way a component is put together: how its parts stand (the data's type,
// "a" side by side, "d" one above the other, others enclosing, crossing or
// repeating), how they meet (the suffix of "d/t": t touching, m crossing, o
// and s overlapping), and the parts: characters, or numbers for components
// that have no character.
struct Decomposition {
    std::string type;
    std::string joint;
    std::vector<std::string> parts;  // UTF-8
};

class Decompositions {
public:
    // Lines "X:type(part,part)" or "X:type/suffix(part,...)"; anything else is
    // skipped (the file is a JavaScript module around such lines).
    static Decompositions Parse(std::string_view text);
    const Decomposition* Find(std::string_view component) const;
    // 左右 or 上下 for parts side by side or one above the other that do not
    // cross, 杂合 for crossing parts and for parts enclosed on three or four
    // sides or under 辶; nothing where the data leaves it open.
    std::optional<Shape> ShapeOf(char32_t character) const;
    std::size_t Size() const { return map_.size(); }

private:
    std::unordered_map<std::string, Decomposition> map_;
};

// The radicals a component is written with, where it is one radical or a
// fixed run of them: from the radical table's drawn characters and the hand-
// kept list data/dz/components.tsv ("X<tab>numbers[|numbers]").
class ComponentRadicals {
public:
    static std::optional<ComponentRadicals> Make(const RadicalTable& radicals, std::string_view componentsText,
                                                 std::string* error = nullptr);
    const std::vector<std::vector<int>>* Find(std::string_view component) const;
    // Adds a way of writing a component (a character whose split is proven
    // stands for that split wherever it is a component), after the others.
    void Add(std::string_view component, const std::vector<int>& run);

private:
    std::unordered_map<std::string, std::vector<std::vector<int>>> ways_;
};

struct SearchLimits {
    int steps = 20000;     // nodes visited for one character and code
    std::size_t radicals = kMaxSplitRadicals;  // what lib/splits.txt can hold
    int depth = 10;
};

// The radical runs found for `character`, fewest radicals first and, among
// equals, in the order found (a component's own radicals before its parts):
// each run's first three keys agree with `code` and its strokes add up to
// `strokeCount`.
std::vector<std::vector<int>> CandidateRuns(char32_t character, std::string_view code, int strokeCount,
                                            const Decompositions& decompositions, const ComponentRadicals& components,
                                            const RadicalTable& radicals, const RadicalStrokes& strokes,
                                            const SearchLimits& limits = {});

}  // namespace qm::dz
