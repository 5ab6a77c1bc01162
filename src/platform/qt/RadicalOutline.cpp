#include "platform/qt/RadicalOutline.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QRawFont>
#include <map>
#include <stdexcept>
#include <utility>

namespace qm {

namespace {

QString Q(const std::u32string& s) { return QString::fromStdU32String(s); }

QPainterPath GlyphPath(char32_t c, const QFont& font, double em) {
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.supportsCharacter(static_cast<uint>(c)))
        throw std::runtime_error("the brush font has no glyph for U+" + QString::number(c, 16).toUpper().toStdString());
    QPainterPath path;
    const QString text = Q(std::u32string(1, c));
    path.addText(0, 0, font, text);
    // Centre on the advance, as text is laid out.
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    return path.translated((em - advance) / 2, 0);
}

std::vector<double> Numbers(const QString& text) {
    std::vector<double> out;
    for (const QString& n : text.split(QLatin1Char(','))) out.push_back(n.toDouble());
    return out;
}

}  // namespace

QPainterPath RadicalOutline(const std::u32string& draw, const QFont& font) {
    const double em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    // The em square is centred vertically on 国, as every label of the program is.
    const QRectF guide = QFontMetricsF(font).tightBoundingRect(QStringLiteral("国"));
    const double top = (guide.top() + guide.bottom()) / 2 - em / 2;
    auto emPoint = [&](double x, double y) { return QPointF(x * em, top + y * em); };
    QPainterPath shape;
    const QString text = Q(draw);
    if (draw.size() == 1) {
        shape = GlyphPath(draw[0], font, em);
    } else if (text.startsWith(QStringLiteral("clip "))) {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 3 || parts[1].size() != 1) throw std::runtime_error("a clip names one character and its boxes");
        QPainterPath boxes;
        for (const QString& box : parts[2].split(QLatin1Char('+'))) {
            const auto v = Numbers(box);
            if (v.size() == 4) {
                boxes.addRect(QRectF(emPoint(v[0], v[1]), emPoint(v[2], v[3])));
            } else {
                QPolygonF polygon;
                for (std::size_t k = 0; k + 1 < v.size(); k += 2) polygon << emPoint(v[k], v[k + 1]);
                QPainterPath area;
                area.addPolygon(polygon);
                area.closeSubpath();
                boxes = boxes.united(area);
            }
        }
        shape = GlyphPath(parts[1].toStdU32String()[0], font, em).intersected(boxes);
    } else if (text.startsWith(QStringLiteral("strokes "))) {
        // Brush strokes as thick as the font's own, with soft ends.
        QPainterPathStroker stroker;
        stroker.setWidth(em * 0.068);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        QPainterPath lines;
        bool start = true;
        for (const QString& word : text.mid(8).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word == QLatin1String("|")) {
                start = true;
                continue;
            }
            const auto v = Numbers(word);
            if (v.size() != 2) throw std::runtime_error("a stroke point is x,y");
            if (start)
                lines.moveTo(emPoint(v[0], v[1]));
            else
                lines.lineTo(emPoint(v[0], v[1]));
            start = false;
        }
        shape = stroker.createStroke(lines).simplified();
    } else {
        throw std::runtime_error("cannot draw \"" + text.toStdString() + "\"");
    }
    if (shape.isEmpty()) throw std::runtime_error("\"" + text.toStdString() + "\" draws nothing");
    return shape.translated(-shape.boundingRect().center());
}

const QPainterPath& CachedRadicalOutline(const std::u32string& draw, const QFont& font) {
    static std::map<std::pair<std::u32string, QString>, QPainterPath> outlines;
    const auto key = std::make_pair(draw, font.key());
    auto it = outlines.find(key);
    if (it == outlines.end()) it = outlines.emplace(key, RadicalOutline(draw, font)).first;
    return it->second;
}

}  // namespace qm
