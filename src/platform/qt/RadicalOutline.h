#pragma once
// The outline of a radical as the radical table's draw column describes it: a
// character of the brush font, the part of one inside some boxes or polygons
// (a clip), or brush strokes through points. Shared by the picture generator
// and the run-time drawings.
#include <QFont>
#include <QPainterPath>
#include <string>

namespace qm {

// The outline with the font at `em` pixels, its bounding box centred on
// (0, 0). Throws std::runtime_error for a draw column it cannot draw or a
// character the font lacks.
QPainterPath RadicalOutline(const std::u32string& draw, const QFont& font);

// The same, made once per draw column and font size and kept.
const QPainterPath& CachedRadicalOutline(const std::u32string& draw, const QFont& font);

}  // namespace qm
