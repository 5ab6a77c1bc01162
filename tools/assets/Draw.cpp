/*
 * Draws the theme's interface pictures with QPainter: text on a shared baseline, carved seals,
 * side-column buttons, cards, check boxes and key caps, plus the images they are drawn into. Every
 * public Draw function saves and restores the painter, so callers keep their own state. The one
 * piece of shared state is gScale, which SetDrawScale sets and Blank, Filled and DevicePixels read
 * when they are called. Set the scale before making images, and call RequireFonts before drawing
 * so text is not rendered in a substituted font. Flatten is the last step: it turns an antialiased
 * drawing into opaque-or-transparent pixels over a known background.
 */
#include "Draw.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>
#include <random>
#include <stdexcept>

#include "platform/Theme.h"

namespace qm::assets {

// ORing in 0xFF000000 makes the colour opaque whatever the top byte held, so 0x123456 and
// 0x80123456 both give 0xFF123456.
QColor Rgb(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u)); }

namespace {

QFont MakeFont(const char* family, double px, bool bold) {
    QFont f(QString::fromUtf8(family));
    // Pixel sizes are whole numbers: a request of 14.5 becomes 15 and 14.4 becomes 14.
    f.setPixelSize(static_cast<int>(std::lround(px)));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferVerticalHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QPainterPath RoundRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

}  // namespace

QFont BrushFont(double px, bool bold) { return MakeFont(theme::kBrushFont, px, bold); }
QFont PlainFont(double px, bool bold) { return MakeFont(theme::kPlainFont, px, bold); }

// Qt falls back to another family when the requested one is missing, so only the resolved family
// name shows a substitution; the first mismatch throws and names both families.
void RequireFonts() {
    for (const char* family : {theme::kBrushFont, theme::kPlainFont}) {
        const QFontInfo info(QFont(QString::fromUtf8(family)));
        if (info.family() != QString::fromUtf8(family))
            throw std::runtime_error(std::string("font not installed: ") + family + " (got " +
                                     info.family().toStdString() + ")");
    }
}

void DrawText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, QColor color, Qt::Alignment align,
              double letterSpacing) {
    QFont f = font;
    if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    const QFontMetricsF fm(f);
    // The ideograph 国 fills the em box: centring on it keeps every label on one baseline.
    const QRectF em = fm.tightBoundingRect(QStringLiteral("国"));
    // Centring on the ideograph's tight box ignores the text's own ascent: with the box centre at
    // y 11.5 and 国 spanning -12 to 1, the baseline is 11.5 + 5.5 = 17.
    const double baseline = box.center().y() - (em.top() + em.bottom()) / 2;
    double width = fm.horizontalAdvance(text);
    if (letterSpacing != 0) width -= letterSpacing;  // no spacing after the last character
    double x = box.left();
    // AlignHCenter wins over AlignRight and anything else draws from the left edge; vertical flags
    // have no effect because the baseline is always centred. A 40-wide text centred in a box whose
    // centre is x 50 starts at x 30.
    if (align & Qt::AlignHCenter)
        x = box.center().x() - width / 2;
    else if (align & Qt::AlignRight)
        x = box.right() - width;
    p.save();
    p.setFont(f);
    p.setPen(color);
    p.drawText(QPointF(x, baseline), text);
    p.restore();
}

void DrawSeal(QPainter& p, const QRectF& box, const QString& chars, QColor fill, QColor cut, bool worn) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Sizes come from the shorter side, so a non-square box gets proportions from its smaller
    // dimension.
    const double side = std::min(box.width(), box.height());
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(RoundRect(box, side * 0.08));
    // The cut border of a carved seal.
    const double inset = side * 0.09;
    QPen frame(cut, std::max(1.0, side * 0.035));
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    // Below 24 pixels the frame is skipped and the characters get a plainer 8% margin instead. For
    // a 39 seal, the inset is 3.51, the frame is 1.365 wide and the inner box is inset 6.67.
    if (side >= 24) p.drawRect(box.adjusted(inset, inset, -inset, -inset));

    const QRectF inner = side >= 24 ? box.adjusted(inset * 1.9, inset * 1.9, -inset * 1.9, -inset * 1.9)
                                    : box.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08);
    const int n = static_cast<int>(chars.size());
    // Each glyph is scaled on both axes by different factors, so its inked bounds map exactly onto
    // the cell. The translation moves the tight box's top-left corner onto the cell's top-left
    // corner.
    auto glyph = [&](const QRectF& cell, QChar c) {
        QFont f = BrushFont(cell.height() * 1.08, true);
        const QFontMetricsF fm(f);
        const QRectF tight = fm.tightBoundingRect(QString(c));
        // Stretch each character to fill its cell, as seal carvers square their script.
        const double sx = cell.width() / tight.width(), sy = cell.height() / tight.height();
        p.save();
        p.translate(cell.left() - tight.left() * sx, cell.top() - tight.top() * sy);
        p.scale(sx, sy);
        QPainterPath path;
        path.addText(0, 0, f, QString(c));
        p.setPen(Qt::NoPen);
        p.setBrush(cut);
        p.drawPath(path);
        p.restore();
    };
    // The same gap, 8% of the inner width, separates rows and columns.
    const double gap = inner.width() * 0.08;
    // Only one, two or four characters are drawn; any other count leaves the square and frame
    // empty.
    if (n == 1) {
        glyph(inner, chars[0]);
    } else if (n == 2) {
        const double h = (inner.height() - gap) / 2;
        glyph(QRectF(inner.left(), inner.top(), inner.width(), h), chars[0]);
        glyph(QRectF(inner.left(), inner.top() + h + gap, inner.width(), h), chars[1]);
    } else if (n == 4) {
        const double w = (inner.width() - gap) / 2, h = (inner.height() - gap) / 2;
        // The first two characters fill the right column from top to bottom, and the last two fill
        // the left column.
        glyph(QRectF(inner.left() + w + gap, inner.top(), w, h), chars[0]);
        glyph(QRectF(inner.left() + w + gap, inner.top() + h + gap, w, h), chars[1]);
        glyph(QRectF(inner.left(), inner.top(), w, h), chars[2]);
        glyph(QRectF(inner.left(), inner.top() + h + gap, w, h), chars[3]);
    }
    if (worn) {
        // A few specks where the paste did not take, always the same ones.
        std::mt19937 rng(static_cast<unsigned>(side * 97 + n));
        std::uniform_real_distribution<double> u(0, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(cut);
        for (int i = 0; i < static_cast<int>(side / 10); ++i) {
            // A draw in [0,4) picks an edge: top, bottom, left, then right. Each speck sits up to
            // 2% of the side inward, with a radius between 0.8% and 2.2% of the side.
            const double edge = u(rng) * 4;
            const double t = u(rng);
            QPointF at;
            const double off = u(rng) * side * 0.02;
            if (edge < 1)
                at = {box.left() + t * box.width(), box.top() + off};
            else if (edge < 2)
                at = {box.left() + t * box.width(), box.bottom() - off};
            else if (edge < 3)
                at = {box.left() + off, box.top() + t * box.height()};
            else
                at = {box.right() - off, box.top() + t * box.height()};
            const double r = side * (0.008 + u(rng) * 0.014);
            p.drawEllipse(at, r, r);
        }
    }
    p.restore();
}

void DrawNavButton(QPainter& p, const QRect& slot, const QString& label, NavLook look, bool group) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 1.5-pixel inset keeps the 1-pixel border inside the slot.
    const QRectF face = QRectF(slot).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor fill, border, text;
    switch (look) {
        case NavLook::Rest: fill = Rgb(theme::kSheet), border = Rgb(theme::kHairline), text = Rgb(theme::kInk); break;
        case NavLook::Selected:
            fill = Rgb(theme::kVermilion), border = Rgb(theme::kVermilionDeep), text = Rgb(theme::kOnVermilion);
            break;
        case NavLook::Title: fill = Rgb(theme::kInk), border = Rgb(theme::kInk), text = Rgb(theme::kOnVermilion); break;
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawPath(RoundRect(face, 3));
    QRectF textBox = face;
    if (look == NavLook::Title) {
        // "You are here": the section's own name on ink, marked with a vermilion square.
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(theme::kVermilion));
        p.drawRect(QRectF(face.left() + 7, face.center().y() - 3, 6, 6));
        textBox.adjust(8, 0, 0, 0);
        DrawText(p, textBox, label, BrushFont(14, true), text);
    } else {
        if (group) {
            // The screen's own choices sit under its title, marked with a dot.
            p.setPen(Qt::NoPen);
            // On a selected button the dot takes the text colour so it stays visible on vermilion.
            p.setBrush(look == NavLook::Selected ? text : Rgb(theme::kVermilion));
            p.drawEllipse(QPointF(face.left() + 9, face.center().y()), 1.8, 1.8);
            textBox.adjust(12, 0, -2, 0);
        }
        DrawText(p, textBox, label, BrushFont(14), text);
    }
    p.restore();
}

// The card every button stands on: hairline at rest, vermilion when pressed.
// Returns the card's outline, set half a pixel in for crisp lines.
static QRectF DrawCard(QPainter& p, const QRectF& box, double radius, bool pressed) {
    // DrawCard changes the painter's pen, brush and hints without saving them, so every caller
    // wraps it in its own save and restore.
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = box.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Rgb(pressed ? theme::kVermilion : theme::kHairline), 1));
    p.setBrush(Rgb(pressed ? theme::kPaperDeep : theme::kSheet));
    p.drawPath(RoundRect(r, radius));
    return r;
}

void DrawSmallButton(QPainter& p, const QRectF& face, const QString& label, bool pressed) {
    p.save();
    const QRectF r = DrawCard(p, face, 4, pressed);
    // Pressed content drops one pixel so the button reads as pushed in.
    const double shift = pressed ? 1 : 0;
    DrawText(p, r.translated(0, shift), label, BrushFont(14), Rgb(pressed ? theme::kVermilionDeep : theme::kInk),
             Qt::AlignCenter, 3);
    p.restore();
}

void DrawMenuButton(QPainter& p, const QRectF& box, const QString& seal, const QString& title, const QString& sub,
                    bool pressed) {
    p.save();
    const QRectF r = DrawCard(p, box, 6, pressed);
    const double shift = pressed ? 1 : 0;
    // The seal is a fixed 39 square, 12 pixels in from the card outline. With the outline at left
    // 0.5, the seal spans 12.5 to 51.5 and the text starts at 65.5.
    const QRectF sealBox(r.left() + 12, r.top() + 12 + shift, 39, 39);
    DrawSeal(p, sealBox, seal, Rgb(pressed ? theme::kVermilionDeep : theme::kVermilion), Rgb(theme::kOnVermilion),
             false);
    const double textLeft = sealBox.right() + 14;
    // Title and subtitle both shift with the press, but only the title changes colour.
    DrawText(p, QRectF(textLeft, r.top() + 9 + shift, r.right() - textLeft - 8, 30), title, BrushFont(25, true),
             Rgb(pressed ? theme::kVermilionDeep : theme::kInk), Qt::AlignLeft | Qt::AlignVCenter, 4);
    DrawText(p, QRectF(textLeft + 1, r.top() + 40 + shift, r.right() - textLeft - 8, 14), sub, BrushFont(12),
             Rgb(theme::kInkSoft), Qt::AlignLeft | Qt::AlignVCenter, 1.5);
    p.restore();
}

void DrawCheckBox(QPainter& p, const QRectF& box, bool ticked) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = box.adjusted(0.5, 0.5, -0.5, -0.5);
    if (ticked) {
        p.setPen(QPen(Rgb(theme::kVermilionDeep), 1));
        p.setBrush(Rgb(theme::kVermilion));
        p.drawPath(RoundRect(r, 2));
        QPen tick(Rgb(theme::kOnVermilion), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        QPainterPath path;
        // The tick's points are fixed offsets from the box corner and do not scale with the box
        // size.
        path.moveTo(box.left() + 3.2, box.top() + 6.6);
        path.lineTo(box.left() + 5.6, box.top() + 9.2);
        path.lineTo(box.left() + 10.0, box.top() + 3.8);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    } else {
        p.setPen(QPen(Rgb(theme::kInkSoft), 1));
        p.setBrush(Rgb(theme::kSheet));
        p.drawPath(RoundRect(r, 2));
    }
    p.restore();
}

void DrawKeyCap(QPainter& p, const QRectF& box, const QString& letter, bool pressed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF key = box.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Rgb(pressed ? theme::kVermilion : theme::kHairline), 1));
    p.setBrush(Rgb(pressed ? theme::kPaperDeep : theme::kSheet));
    // This uses the same colours as DrawCard with a 3-pixel radius, and the letter turns bold
    // while held.
    p.drawRoundedRect(key, 3, 3);
    DrawText(p, key.translated(0, pressed ? 1 : 0), letter, PlainFont(10, pressed),
             Rgb(pressed ? theme::kVermilionDeep : theme::kInkSoft));
    p.restore();
}

namespace {
// The scale stays at 1 until SetDrawScale changes it. Images already made keep the scale they were
// made at.
int gScale = 1;

QImage AtScale(int w, int h) {
    QImage image(w * gScale, h * gScale, QImage::Format_ARGB32_Premultiplied);
    // The device pixel ratio lets painters use logical coordinates while the buffer holds scale
    // times as many pixels on each axis.
    image.setDevicePixelRatio(gScale);
    return image;
}
}  // namespace

int DrawScale() { return gScale; }
void SetDrawScale(int scale) { gScale = scale; }

QRect DevicePixels(const QRect& r) {
    // At scale 2, the rectangle (10,5,20,8) becomes (20,10,40,16).
    return QRect(r.left() * gScale, r.top() * gScale, r.width() * gScale, r.height() * gScale);
}

QImage Cut(const QImage& image, const QRect& logical) {
    // Cut uses the image's own ratio, not gScale, so it works on a picture made at any scale.
    const auto ratio = static_cast<int>(image.devicePixelRatio());
    QImage part = image.copy(QRect(logical.left() * ratio, logical.top() * ratio, logical.width() * ratio,
                                   logical.height() * ratio));
    part.setDevicePixelRatio(ratio);
    return part;
}

QImage Blank(int w, int h) {
    QImage image = AtScale(w, h);
    image.fill(Qt::transparent);
    return image;
}

QImage Filled(int w, int h, std::uint32_t rgb) {
    QImage image = AtScale(w, h);
    image.fill(Rgb(rgb));
    return image;
}

QImage Flatten(const QImage& drawing, std::uint32_t under) {
    QImage out(drawing.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(drawing.devicePixelRatio());
    out.fill(Rgb(under));
    {
        QPainter p(&out);
        p.drawImage(0, 0, drawing);
    }
    // Converting to plain ARGB un-premultiplies the pixels so they can be zeroed one by one. The
    // alpha test reads the original drawing, because every pixel of out is already opaque.
    out = out.convertToFormat(QImage::Format_ARGB32);
    const QImage alpha = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* a = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(a[x]) < 128) row[x] = 0;
    }
    return out;
}

}  // namespace qm::assets
