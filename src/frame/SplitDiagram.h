#pragma once
// A character's split drawn at run time from the split data, as shapes that
// stay sharp at any scale: the notebook, a hint after a miss, a lookup window.
#include <memory>

#include "core/Radicals.h"
#include "core/Splits.h"
#include "platform/Sketch.h"

namespace qm {

// The colour of the i-th radical of a split (in writing order): calm inks
// that stay apart from the vermilion of the identification code and from the
// judging colours.
Color SplitRadicalColor(std::size_t index);

// The split in a box of `width` × `height` logical pixels. Where the split has
// the character's strokes, the character stands in a square at the left with
// each radical's strokes in that radical's colour; then come the radicals in
// writing order, each in its colour over its key letter (the keys that spell
// the code in ink, the others soft); last, where the code needs one, the
// identification code in vermilion over the stroke and shape it names
// (点 · 杂合).
std::shared_ptr<const Sketch> SplitDiagram(const CharacterSplit& split, const RadicalTable& radicals, double width,
                                           double height);

}  // namespace qm
