// The radical drills' pictures. Every radical is drawn from its line in the
// radical table: a character of the brush font, a part of one (the boxes of a
// clip), or brush strokes for the few shapes no character carries.
#include "Radicals.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "Draw.h"
#include "core/Radicals.h"
#include "platform/Encoding.h"
#include "platform/Theme.h"
#include "platform/qt/RadicalOutline.h"

namespace qm::assets {

using namespace theme;

namespace {

// Picture sizes: the drills' image controls in pixels.
constexpr int kTileW = 51, kTileH = 34;  // ImageZg: 765 × 510 twips
constexpr int kChart = 97;               // ImageKey: 1455 twips square
constexpr int kKeyW = 21, kKeyH = 19;    // Imageanj: 315 × 285 twips

// Outlines are built once at this em, and DrawRadical divides a requested em by it to get a scale
// factor; for example, em 26 starts from 0.26 before the size correction.
constexpr double kEm = 100;  // radicals are built at this size and scaled

// Both arrays are indexed by zone, which is KeyIndex(key) / 5, so kRadicalKeyOrder must list its
// keys five to a zone in this same order.
const char* const kZoneNames[5] = {"横", "竖", "撇", "点", "折"};
const char32_t kZoneStrokes[5] = {U'一', U'丨', U'丿', U'丶', U'乙'};

// The view is copied into a std::u32string because fromStdU32String takes a string, not a view.
QString Q(std::u32string_view s) { return QString::fromStdU32String(std::u32string(s)); }
// Turns a lowercase key into its capital by offset, so 'c' becomes 'C'; the result only means
// something for 'a' to 'z'.
QString Letter(char key) { return QString(QChar(key - 'a' + 'A')); }
// This is the key's position in kRadicalKeyOrder. Callers divide it by five to get the zone, and
// KeyNameChart takes the remainder as the place within the zone.
int KeyIndex(char key) { return static_cast<int>(kRadicalKeyOrder.find(key)); }

// Blends two 0xRRGGBB colours channel by channel, where t = 0 gives a and t = 1 gives b, and the
// top byte is dropped. For example, a channel of 0xF0 moving toward 0x20 at t = 0.08 becomes
// lround(240 − 16.64) = 223.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int shift) {
        const double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        // For t between 0 and 1 the rounded channel stays within 0..255, so shifting it back
        // cannot spill into the next channel.
        return static_cast<std::uint32_t>(std::lround(x + (y - x) * t)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// ---- radical shapes -------------------------------------------------------

QFont RadicalFont() { return BrushFont(kEm); }

// Outlines are cached by radical number in a function-local map, so each one is built once per
// run. The returned reference stays valid because std::map never moves its nodes on insert. Two
// radicals sharing a number would both get the first one's shape.
const QPainterPath& ShapeOf(const Radical& r) {
    static std::map<int, QPainterPath> shapes;
    auto it = shapes.find(r.number);
    if (it == shapes.end()) {
        try {
            it = shapes.emplace(r.number, RadicalOutline(r.draw, RadicalFont())).first;
        } catch (const std::exception& e) {
            // The error is rethrown with the radical's number, so a failure names the table line
            // that could not be drawn.
            throw std::runtime_error("radical " + std::to_string(r.number) + ": " + e.what());
        }
    }
    return it->second;
}

}  // namespace

// The outline's origin is placed on the box centre, then the outline is filled at a scale derived
// from em and capped by the box.
void DrawRadical(QPainter& p, const Radical& r, const QRectF& box, double em, QColor colour) {
    const QPainterPath& shape = ShapeOf(r);
    const QRectF bounds = shape.boundingRect();
    // extent is the outline's larger side as a fraction of kEm.
    const double extent = std::max(bounds.width(), bounds.height()) / kEm;
    // Small radicals are enlarged by 0.72 / extent, clamped to the range 1 to 1.5. A shape already
    // 72% of the em or larger keeps the plain em size. For example, extent 0.36 gives 2, which
    // clamps to 1.5, and em 26 then scales by 0.39.
    double scale = em / kEm * std::clamp(0.72 / extent, 1.0, 1.5);
    // The scale is then capped so that neither side of the outline's bounds exceeds the box. For
    // example, bounds 60 wide in a box 30 wide limit the scale to 0.5.
    scale = std::min({scale, box.width() / bounds.width(), box.height() / bounds.height()});
    // The save and restore keep this translate, scale, pen and brush from leaking to callers, who
    // go on drawing on the same painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.center());
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(shape);
    p.restore();
}

namespace {

// ---- colours ---------------------------------------------------------------

QColor Right() { return Rgb(kRight); }
QColor Wrong() { return Rgb(kWrong); }

// One palette is shared by every GIF written in WriteRadicalPictures.
Palette RadicalPalette() { return Palette::Of({theme::pictures::kRadical}); }

// ---- the radical tiles ------------------------------------------------------

enum class Judged { No, Right, Wrong };

// An unjudged tile uses the whole card, less its margins, for the glyph. Both judged states narrow
// the glyph box to 30 px on the left, so the tick or cross fits at x 37 to 47.
QImage Tile(const Radical& r, Judged judged) {
    QImage image = Blank(kTileW, kTileH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offset puts the 1-px hairline on pixel centres so it stays sharp.
    const QRectF card(0.5, 0.5, kTileW - 1, kTileH - 1);
    QRectF glyphBox(6, 3, kTileW - 12, kTileH - 6);
    switch (judged) {
        case Judged::No:
            p.setPen(QPen(Rgb(kHairline), 1));
            p.setBrush(Rgb(kSheet));
            p.drawRoundedRect(card, 4, 4);
            break;
        case Judged::Right: {
            // A solid frame and a tick: right reads as a shape, not only a colour.
            p.setPen(QPen(Right(), 2));
            // The fill is the sheet tinted 8% toward the right colour. The frame is inset a
            // further half pixel because its pen is 2 px wide.
            p.setBrush(Rgb(Mix(kSheet, kRight, 0.08)));
            p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            glyphBox = QRectF(4, 3, 30, kTileH - 6);
            QPainterPath tick;
            tick.moveTo(37.5, 17.5);
            tick.lineTo(41.5, 22.5);
            tick.lineTo(47, 10.5);
            p.setPen(QPen(Right(), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
            break;
        }
        case Judged::Wrong: {
            // A broken frame and a cross.
            QPen dashes(Wrong(), 1.5, Qt::CustomDashLine);
            dashes.setDashPattern({3, 2});
            p.setPen(dashes);
            p.setBrush(Rgb(Mix(kSheet, kWrong, 0.07)));
            p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            glyphBox = QRectF(4, 3, 30, kTileH - 6);
            p.setPen(QPen(Wrong(), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(38.5, 11.5), QPointF(46.5, 19.5));
            p.drawLine(QPointF(46.5, 11.5), QPointF(38.5, 19.5));
            break;
        }
    }
    // The glyph is drawn at em 26 in whichever box the judged state chose.
    DrawRadical(p, r, glyphBox, 26, Rgb(kInk));
    p.end();
    return Flatten(image, kSheet);
}

// ---- key pictures and charts -------------------------------------------------

// The card every chart is drawn on; it covers the chart's place on the
// background exactly.
void ChartCard(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kSheet));
    p.drawRoundedRect(QRectF(0.5, 0.5, kChart - 1, kChart - 1), 3, 3);
}

// A small key with its letter, as on the keyboard below.
void SmallKey(QPainter& p, const QRectF& box, char key, bool accent) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Rgb(accent ? kVermilionDeep : kHairline), 1));
    p.setBrush(Rgb(accent ? kVermilion : kSheet));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // The letter size is the box height less 3, capped at 10, so a 17-px key gets 10 and a 12-px
    // key gets 9.
    DrawText(p, box, Letter(key), PlainFont(std::min(box.height() - 3, 10.0), true), Rgb(accent ? kOnVermilion : kInk));
    p.restore();
}

// The chart's title line: a vermilion mark and the title.
void ChartTitle(QPainter& p, const QString& title) {
    p.fillRect(QRectF(7, 8, 4, 9), Rgb(kVermilion));
    DrawText(p, QRectF(14, 4, 78, 17), title, BrushFont(13, true), Rgb(kInk), Qt::AlignLeft | Qt::AlignVCenter, 1);
    p.fillRect(QRectF(6, 22, kChart - 12, 1), Rgb(kHairline));
}

// How many columns lay out n radicals largest in the key picture's body.
int Columns(int n, const QSizeF& body) {
    // Each column count from 1 to 7 is tried, keeping the one whose cell has the largest smaller
    // side. Only a strictly larger side replaces the best, so ties keep fewer columns. For a body
    // of 89 × 66 and n = 5, the sides are 13.2, 22, 29.7, 22.25 and 17.8 for 1 to 5 columns, so 3
    // columns win.
    int best = 1;
    double bestSide = 0;
    for (int c = 1; c <= 7; ++c) {
        const int rows = (n + c - 1) / c;
        const double side = std::min(body.width() / c, body.height() / rows);
        if (side > bestSide) bestSide = side, best = c;
    }
    return best;
}

QImage KeyPicture(const RadicalTable& table, char key) {
    const auto radicals = table.OnKey(key);
    QImage image = Blank(kChart, kChart);
    QPainter p(&image);
    ChartCard(p);
    // Head: the key, its zone and its number.
    SmallKey(p, QRectF(6, 4, 20, 17), key, true);
    const int index = KeyIndex(key);
    // The zone name comes from the key's position divided by five, with 区 appended.
    DrawText(p, QRectF(30, 4, 40, 17), QString::fromUtf8(kZoneNames[index / 5]) + QStringLiteral("区"), BrushFont(12),
             Rgb(kInkSoft), Qt::AlignLeft | Qt::AlignVCenter, 1);
    DrawText(p, QRectF(60, 4, 31, 17), QString::number(RadicalKeyNumber(static_cast<unsigned char>(key))),
             PlainFont(11, true), Rgb(kInkSoft), Qt::AlignRight | Qt::AlignVCenter);
    p.fillRect(QRectF(6, 24, kChart - 12, 1), Rgb(kHairline));

    // The body lies below the rule drawn at y 24.
    const QRectF body(4, 27, kChart - 8, kChart - 31);
    const int n = static_cast<int>(radicals.size());
    const int cols = Columns(n, body.size());
    const int rows = (n + cols - 1) / cols;
    const double cw = body.width() / cols, ch = body.height() / rows;
    // The em is 86% of the cell's smaller side, capped at 30 so that a key with few radicals does
    // not draw them oversized. With 5 radicals, cells are 29.7 × 33, giving an em of 25.5.
    const double em = std::min(std::min(cw, ch) * 0.86, 30.0);
    for (int i = 0; i < n; ++i) {
        const int row = i / cols, col = i % cols;
        // The last row is centred when it is not full.
        const int inRow = row == rows - 1 ? n - row * cols : cols;
        const double left = body.left() + (body.width() - inRow * cw) / 2 + col * cw;
        const QRectF cell(left, body.top() + row * ch, cw, ch);
        // The key-name radical is drawn in vermilion and the others in ink.
        const bool name = radicals[static_cast<std::size_t>(i)]->role == RadicalRole::Name;
        DrawRadical(p, *radicals[static_cast<std::size_t>(i)], cell.adjusted(1, 1, -1, -1), em,
                    Rgb(name ? kVermilion : kInk));
    }
    p.end();
    return Flatten(image, kPaper);
}

// Set 1: the five strokes, their zones and their codes.
QImage StrokeChart(const RadicalTable& table) {
    QImage image = Blank(kChart, kChart);
    QPainter p(&image);
    ChartCard(p);
    ChartTitle(p, QStringLiteral("单笔画"));
    const auto strokes = table.WithRole(RadicalRole::Stroke);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Radical& r = *strokes[i];
        // Rows are 14 px apart from y 26, so five strokes end at y 96, inside the 97-px card.
        const double top = 26 + 14 * static_cast<double>(i);
        DrawRadical(p, r, QRectF(7, top + 1, 13, 12), 13, Rgb(kInk));
        DrawText(p, QRectF(23, top, 14, 14), QString::fromUtf8(kZoneNames[KeyIndex(r.key) / 5]), BrushFont(12),
                 Rgb(kInkSoft));
        SmallKey(p, QRectF(40, top + 1, 14, 12), r.key, false);
        // The stroke's code is shown in capitals beside its key.
        DrawText(p, QRectF(58, top, 34, 14), QString::fromStdString(r.code).toUpper(), PlainFont(10, true), Rgb(kInk),
                 Qt::AlignLeft | Qt::AlignVCenter, 1);
    }
    p.end();
    return Flatten(image, kPaper);
}

// Set 3 and the verses: every key's key-name radical beside its letter, a
// zone to a row.
QImage KeyNameChart(const RadicalTable& table, const QString& title) {
    QImage image = Blank(kChart, kChart);
    QPainter p(&image);
    ChartCard(p);
    ChartTitle(p, title);
    const auto names = table.WithRole(RadicalRole::Name);
    for (const Radical* r : names) {
        const int i = KeyIndex(r->key);
        // Each name radical sits at its key's position: column i % 5 and row i / 5 (its zone). Key
        // index 7 lands at x 40.2, y 39.
        const QRectF cell(5 + (i % 5) * 17.6, 25 + (i / 5) * 14, 17.6, 14);
        DrawRadical(p, *r, QRectF(cell.left() + 0.5, cell.top() + 1, 11, 12), 12, Rgb(kInk));
        DrawText(p, QRectF(cell.left() + 11, cell.top() + 4.5, 6.6, 10), Letter(r->key), PlainFont(9, true),
                 Rgb(kVermilion));
    }
    p.end();
    return Flatten(image, kPaper);
}

// Set 4: how a radical that is a character is coded, by three examples.
QImage CharacterChart(const RadicalTable& table) {
    QImage image = Blank(kChart, kChart);
    QPainter p(&image);
    ChartCard(p);
    ChartTitle(p, QStringLiteral("成字字根"));
    const char* const heads[4] = {"键", "首", "次", "末"};
    for (int k = 0; k < 4; ++k)
        DrawText(p, QRectF(27 + 16 * k, 25, 14, 12), QString::fromUtf8(heads[k]), BrushFont(10), Rgb(kInkSoft));
    const int examples[3] = {10003, 10005, 10007};  // 戋 gggt, 五 gghg, 士 fghg
    for (int e = 0; e < 3; ++e) {
        const Radical* r = table.Find(examples[e]);
        // An example missing from the table is skipped, which leaves its row blank.
        if (!r) continue;
        const double top = 39 + 18 * e;
        DrawRadical(p, *r, QRectF(6, top, 17, 16), 16, Rgb(kInk));
        for (int k = 0; k < 4; ++k)
            SmallKey(p, QRectF(27 + 16 * k, top + 1, 14, 14), r->code[static_cast<std::size_t>(k)], k == 0);
    }
    p.end();
    return Flatten(image, kPaper);
}

// Set 5: the zones and their keys, each row led by the zone's stroke.
QImage ZoneChart(const QString& title, bool ranges) {
    QImage image = Blank(kChart, kChart);
    QPainter p(&image);
    ChartCard(p);
    ChartTitle(p, title);
    for (int z = 0; z < 5; ++z) {
        const double top = 26 + 14 * z;
        DrawText(p, QRectF(5, top, 14, 14), Q(std::u32string(1, kZoneStrokes[z])), BrushFont(13, true),
                 Rgb(kVermilion));
        if (ranges) {
            // The verses' chart: zone, then its first and last key.
            DrawText(p, QRectF(21, top, 26, 14), QString::fromUtf8(kZoneNames[z]) + QStringLiteral("区"), BrushFont(12),
                     Rgb(kInk), Qt::AlignLeft | Qt::AlignVCenter);
            // Only the zone's first and last keys are shown, at z × 5 and z × 5 + 4 in the key
            // order.
            SmallKey(p, QRectF(48, top + 1, 14, 12), kRadicalKeyOrder[static_cast<std::size_t>(z * 5)], false);
            DrawText(p, QRectF(62, top, 12, 14), QStringLiteral("→"), PlainFont(9), Rgb(kInkSoft));
            SmallKey(p, QRectF(75, top + 1, 14, 12), kRadicalKeyOrder[static_cast<std::size_t>(z * 5 + 4)], false);
        } else {
            // The zone's five keys are shown in order, with the first one highlighted.
            for (int k = 0; k < 5; ++k)
                SmallKey(p, QRectF(21 + 14.5 * k, top + 1, 13.5, 12),
                         kRadicalKeyOrder[static_cast<std::size_t>(z * 5 + k)], k == 0);
        }
    }
    p.end();
    return Flatten(image, kPaper);
}

}  // namespace

// Each radical gets three tiles: the plain tile is named by its number, the wrong one by number +
// 10000, and the right one by number + 20000. Radical 5, for example, writes 5.GIF, 10005.GIF and
// 20005.GIF.
void WriteRadicalPictures(Output& out) {
    const RadicalTable& table = BuiltInRadicals();
    const Palette palette = RadicalPalette();
    for (const Radical& r : table.radicals) {
        const std::string n = std::to_string(r.number);
        out.Gif("\\picture\\other\\" + n + ".GIF", Tile(r, Judged::No), palette, true);
        out.Gif("\\picture\\other\\" + std::to_string(r.number + 10000) + ".GIF", Tile(r, Judged::Wrong), palette,
                true);
        out.Gif("\\picture\\other\\" + std::to_string(r.number + 20000) + ".GIF", Tile(r, Judged::Right), palette,
                true);
    }
    for (char key : kRadicalKeyOrder) {
        char name[32];
        // The key number is zero-padded to four digits, so 11 becomes 0011.GIF.
        std::snprintf(name, sizeof name, "\\picture\\key\\%04d.GIF", RadicalKeyNumber(static_cast<unsigned char>(key)));
        out.Gif(name, KeyPicture(table, key), palette, true);
    }
    // The five chart sets are written as keyzg1 to keyzg5. Set 2 is the zone chart with ranges,
    // and set 5 is the zone chart with every key.
    out.Gif("\\picture\\key\\keyzg1.GIF", StrokeChart(table), palette, true);
    out.Gif("\\picture\\key\\keyzg2.GIF", ZoneChart(QStringLiteral("字根口诀"), true), palette, true);
    out.Gif("\\picture\\key\\keyzg3.GIF", KeyNameChart(table, QStringLiteral("键名字根")), palette, true);
    out.Gif("\\picture\\key\\keyzg4.GIF", CharacterChart(table), palette, true);
    out.Gif("\\picture\\key\\keyzg5.GIF", ZoneChart(QStringLiteral("字根键位"), false), palette, true);

    // The on-screen keyboard: "zg-1" is A … "zg-25" is Y.
    for (int i = 0; i < 25; ++i)
        for (bool pressed : {false, true}) {
            // Each keyboard key is 21 × 19. Index i draws the letter 'A' + i into the file zg-(i +
            // 1), and the pressed picture adds "@" before .GIF.
            QImage key = Blank(kKeyW, kKeyH);
            QPainter p(&key);
            DrawKeyCap(p, QRectF(0, 0, kKeyW, kKeyH), QString(QChar('A' + i)), pressed);
            p.end();
            out.Gif("/picture/zg/zg-" + std::to_string(i + 1) + (pressed ? "@" : "") + ".GIF", Flatten(key, kPaper),
                    palette, true);
        }
}

}  // namespace qm::assets
