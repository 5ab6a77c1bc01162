#pragma once
// The single-character drills' hint pictures, drawn from the split data
// (tools/dz): picture/dz/001 a shared radical and its key, 003 five
// characters split into radicals with their codes, 004 the same for
// confusable characters with the radicals they do not share marked, 002 one
// difficult character's split; picture/dz/char the same picture for every
// character of the split data, for the mistakes notebook.
#include "Output.h"

namespace qm::assets {

// Where the pictures lie on the screens, in pixels: the practice sheet's
// hint row, the five cells under it, the difficult-character cells.
namespace dzlayout {
// FormDz: ImageTs's top and its left edge for the split hints and for the
// radical hint; the character cells' lefts, top and width.
inline constexpr int kHintTop = 90;         // 1350 twips
inline constexpr int kSplitHintLeft = 190;  // 2850 twips
inline constexpr int kRadicalHintLeft = 370;
inline constexpr int kCellLefts[5] = {210, 286, 364, 440, 518};  // 3150 … 7770 twips
inline constexpr int kCellTop = 232;                             // 3480 twips
inline constexpr int kCellWidth = 51;                            // 765 twips
inline constexpr int kSheetRight = 629;                          // the practice sheet's right edge on formdz.bmp
// FormDznan: each cell's hint picture, 1800 × 750 twips.
inline constexpr int kDifficultW = 120, kDifficultH = 50;
}  // namespace dzlayout

void WriteSplitPictures(Output& out);

}  // namespace qm::assets
