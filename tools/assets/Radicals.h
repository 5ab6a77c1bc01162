#pragma once
// The radical drills' pictures, drawn from the radical table.
#include <QColor>
#include <QPainter>
#include <QRectF>

#include "Output.h"
#include "core/Radicals.h"

namespace qm::assets {

// Every radical plain, judged right and judged wrong; the key charts and the
// picture of each key; the on-screen keyboard, released and pressed.
void WriteRadicalPictures(Output& out);

// Draws the radical centred in `box` at an em of `em` pixels, smaller where
// its shape would not fit the box. A component the font draws small (a
// character's top, a single dot) is enlarged, by at most half again, towards
// the size of the others, so that every radical reads as a whole of its own.
void DrawRadical(QPainter& p, const Radical& r, const QRectF& box, double em, QColor colour);

}  // namespace qm::assets
