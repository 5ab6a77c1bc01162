// Shapes drawn at run time, at the painter's scale: radicals from their
// outlines, the brush's centre lines, texts laid out in their boxes.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtBackend.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RadicalOutline.h"

namespace qm {

namespace {

QColor ToColor(const Color& c) { return c.kind == Color::Kind::Rgb ? QColor(c.r, c.g, c.b) : ThemeButtonText(); }

// Radical outlines are made at this size and scaled into their boxes.
constexpr int kOutlineEm = 100;

}  // namespace

void PaintSketch(QPainter& painter, const Sketch& sketch, QPointF origin) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    for (const SketchBox& b : sketch.boxes) {
        painter.setPen(b.edged ? QPen(ToColor(b.edge), 1) : QPen(Qt::NoPen));
        painter.setBrush(b.filled ? QBrush(ToColor(b.fill)) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(QRectF(b.x, b.y, b.w, b.h), b.radius, b.radius);
    }
    painter.setBrush(Qt::NoBrush);
    for (const SketchLine& l : sketch.lines) {
        if (l.points.empty()) continue;
        QPainterPath path(QPointF(l.points[0].first, l.points[0].second));
        for (std::size_t i = 1; i < l.points.size(); ++i) path.lineTo(l.points[i].first, l.points[i].second);
        painter.setPen(QPen(ToColor(l.color), l.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    const QFont outlineFont = [] {
        QFont f(FontFamilyFor("隶书"));
        f.setPixelSize(kOutlineEm);
        return f;
    }();
    painter.setPen(Qt::NoPen);
    for (const SketchRadical& r : sketch.radicals) {
        QPainterPath shape;
        try {
            shape = CachedRadicalOutline(r.draw, outlineFont);
        } catch (const std::exception&) {
            continue;  // a radical the font cannot draw leaves its box empty
        }
        const QRectF bounds = shape.boundingRect();
        // As large as a character of the same box, never larger than the box.
        const double extent = std::max(bounds.width(), bounds.height()) / kOutlineEm;
        double scale = std::min(r.w, r.h) / kOutlineEm * std::clamp(0.78 / extent, 1.0, 1.4);
        scale = std::min({scale, r.w / std::max(1.0, bounds.width()), r.h / std::max(1.0, bounds.height())});
        painter.save();
        painter.translate(r.x + r.w / 2, r.y + r.h / 2);
        painter.scale(scale, scale);
        painter.setBrush(ToColor(r.color));
        painter.drawPath(shape);
        painter.restore();
    }
    for (const SketchText& t : sketch.texts) {
        painter.setFont(PixelFont(t.brush ? "隶书" : "MS Sans Serif", t.px, t.bold));
        painter.setPen(ToColor(t.color));
        painter.drawText(QRectF(t.x, t.y, t.w, t.h), Qt::AlignCenter, ToQString(t.text));
    }
    painter.restore();
}

}  // namespace qm
