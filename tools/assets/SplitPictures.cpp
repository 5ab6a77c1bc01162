// The single-character drills' hint pictures. Every radical is drawn as the
// radical drills draw it; beneath each radical lies its key, and beneath the
// radicals the code they spell, the identification code in vermilion with
// the last stroke and shape that give it.
#include "SplitPictures.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "Draw.h"
#include "DzData.h"
#include "Radicals.h"
#include "core/Radicals.h"
#include "core/SplitPicture.h"
#include "platform/Encoding.h"
#include "platform/Theme.h"

namespace qm::assets {

using namespace theme;
using namespace dzlayout;

namespace {

QString Q(std::u32string_view s) { return QString::fromStdU32String(std::u32string(s)); }
QString Upper(char key) { return QString(QChar(key - 'a' + 'A')); }

const Radical& RadicalOf(int number) {
    const Radical* r = BuiltInRadicals().Find(number);
    if (!r) throw std::runtime_error("split data names radical " + std::to_string(number) + ", not in the table");
    return *r;
}

const dz::Split& SplitOf(const dz::DzData& data, char32_t c) {
    const dz::Split* s = data.splits.Find(c);
    if (!s) throw std::runtime_error("no split for " + U32ToUtf8(std::u32string(1, c)));
    return *s;
}

Palette SplitPalette() { return Palette::Of({theme::pictures::kSplit}); }

// A key cap with its letter; the identification code is a vermilion one.
void KeyCap(QPainter& p, const QRectF& box, char key, bool identification, double letterPx = 0) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Rgb(identification ? kVermilionDeep : kHairline), 1));
    p.setBrush(Rgb(identification ? kVermilion : kPaperDeep));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    DrawText(p, box, Upper(key), PlainFont(letterPx > 0 ? letterPx : std::min(box.height() - 4, 10.0), true),
             Rgb(identification ? kOnVermilion : kInk));
    p.restore();
}

// What the code is made of, in a few characters: the identification code's
// last stroke and shape, or how a radical that is a character is typed.
QString CodeNote(const dz::Split& s) {
    if (s.radicals.size() == 1) {
        switch (RadicalOf(s.radicals[0]).role) {
            case RadicalRole::Name: return QStringLiteral("键名");
            case RadicalRole::Stroke: return QStringLiteral("单笔画");
            default: return QStringLiteral("成字字根");
        }
    }
    if (s.idCode) return Q(dz::LastStrokeOf(s.idCode)) + QStringLiteral("·") + Q(dz::ShapeOf(s.idCode));
    if (s.radicals.size() > 4) return QStringLiteral("一二三末");
    return QString();
}

// The radicals of a split in a row (or two rows of up to four), each with
// its key letter beneath. Radicals the code skips (the middle ones of five or
// more) are pale; `marked` ones are vermilion.
void RadicalRows(QPainter& p, const dz::Split& s, const QRectF& area, double em, double letterPx,
                 const std::vector<bool>& marked, int perRow) {
    const std::size_t n = s.radicals.size();
    const int rows = static_cast<int>((n + perRow - 1) / perRow);
    const double rowH = area.height() / rows;
    const double cellW = std::min(area.width() / std::min<std::size_t>(n, perRow), em * 1.12);
    for (std::size_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i) / perRow;
        const std::size_t inRow = row == rows - 1 ? n - static_cast<std::size_t>(row * perRow) : perRow;
        const double left = area.left() + (area.width() - inRow * cellW) / 2 + (i % perRow) * cellW;
        const QRectF cell(left, area.top() + row * rowH, cellW, rowH);
        const bool spells = dz::SpellsCode(i, n);
        const Radical& r = RadicalOf(s.radicals[i]);
        const QColor ink = marked.size() > i && marked[i] ? Rgb(kVermilion) : Rgb(spells ? kInk : kHairline);
        const QRectF glyph(cell.left() + 0.5, cell.top(), cell.width() - 1, rowH - letterPx - 1);
        DrawRadical(p, r, glyph, em, ink);
        DrawText(p, QRectF(cell.left(), glyph.bottom(), cell.width(), letterPx + 1), Upper(r.key),
                 PlainFont(letterPx, spells), Rgb(spells ? kInkSoft : kHairline));
    }
}

// The code as key caps, centred on `centreX`.
void CodeCaps(QPainter& p, const dz::Split& s, double centreX, double top, double cap, double gap) {
    const std::string code = dz::SpellCode(s, BuiltInRadicals());
    const double width = code.size() * cap + (code.size() - 1) * gap;
    for (std::size_t k = 0; k < code.size(); ++k) {
        const bool id = s.idCode && k + 1 == code.size();
        KeyCap(p, QRectF(centreX - width / 2 + k * (cap + gap), top, cap, cap), code[k], id);
    }
}

// ---- 001: the shared radical and its key -------------------------------------

QImage SharedRadicalHint(int number) {
    const Radical& r = RadicalOf(number);
    constexpr int kW = 168, kH = 76;
    QImage image = Blank(kW, kH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The radical large on a writing square with its 田 guide.
    const QRectF square(1.5, 1.5, 72, 72);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kSheet));
    p.drawRoundedRect(square, 3, 3);
    QPen guide(Rgb(kGuide), 1, Qt::DashLine);
    p.setPen(guide);
    p.drawLine(QPointF(square.center().x(), square.top() + 3), QPointF(square.center().x(), square.bottom() - 3));
    p.drawLine(QPointF(square.left() + 3, square.center().y()), QPointF(square.right() - 3, square.center().y()));
    DrawRadical(p, r, square.adjusted(7, 7, -7, -7), 54, Rgb(kInk));
    // Its key with the key's zone and number, and what teachers call it.
    const QRectF key(84, 4, 34, 32);
    KeyCap(p, key, r.key, false, 18);
    const int index = static_cast<int>(kRadicalKeyOrder.find(r.key));
    static const char* const zones[5] = {"横区", "竖区", "撇区", "点区", "折区"};
    DrawText(p, QRectF(123, 4, 45, 16), QString::fromUtf8(zones[index / 5]), BrushFont(13), Rgb(kInkSoft),
             Qt::AlignLeft | Qt::AlignVCenter);
    DrawText(p, QRectF(123, 20, 45, 16), QString::number(RadicalKeyNumber(static_cast<unsigned char>(r.key))),
             PlainFont(11, true), Rgb(kVermilion), Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(84, 42, 82, 1), Rgb(kHairline));
    // A radical that is a character is named by its kind, the others by name.
    QString name = Q(r.name);
    if (r.draw == r.name) {
        switch (r.role) {
            case RadicalRole::Name: name = QStringLiteral("键名字根"); break;
            case RadicalRole::Stroke: name = QStringLiteral("单笔画"); break;
            case RadicalRole::Char: name = QStringLiteral("成字字根"); break;
            case RadicalRole::Part: name = QStringLiteral("字根"); break;
        }
    }
    DrawText(p, QRectF(84, 46, 84, 28), name, BrushFont(name.size() > 5 ? 13 : 16, true), Rgb(kInk),
             Qt::AlignLeft | Qt::AlignVCenter);
    p.end();
    return Flatten(image, kSheet);
}

// ---- 003 and 004: five splits over the five cells -----------------------------

QImage SplitSetHint(const dz::DzData& data, const std::u32string& set, bool markDifferences) {
    // Each column centred over its cell.
    constexpr double kColumn = 74;
    const double lastCentre = kCellLefts[4] + kCellWidth / 2.0 - kSplitHintLeft;
    const int width = static_cast<int>(std::ceil(lastCentre + kColumn / 2));
    constexpr int kH = 128;
    QImage image = Blank(width, kH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // How many characters of the set hold each radical: those most of them
    // lack are marked.
    std::map<int, int> holders;
    if (markDifferences)
        for (char32_t c : set) {
            const auto& parts = SplitOf(data, c).radicals;
            for (int n : std::set<int>(parts.begin(), parts.end())) ++holders[n];
        }
    for (std::size_t i = 0; i < set.size() && i < 5; ++i) {
        const dz::Split& s = SplitOf(data, set[i]);
        const double centre = kCellLefts[i] + kCellWidth / 2.0 - kSplitHintLeft;
        const QRectF column(centre - kColumn / 2, 0, kColumn, kH);
        // The character, then a rule.
        DrawText(p, QRectF(column.left(), 0, kColumn, 24), Q(std::u32string(1, s.character)), BrushFont(20, true),
                 Rgb(kInk));
        p.fillRect(QRectF(centre - 22, 25.5, 44, 1), Rgb(kHairline));
        std::vector<bool> marked;
        if (markDifferences)
            for (int n : s.radicals) marked.push_back(holders[n] * 2 < static_cast<int>(set.size()));
        // Fewer radicals are drawn larger; five or more take two rows.
        const std::size_t n = s.radicals.size();
        const bool twoRows = n > 4;
        const double em = twoRows ? 16 : n <= 2 ? 26 : n == 3 ? 20 : 15;
        const double rowsH = twoRows ? 60 : em + 14;
        RadicalRows(p, s, QRectF(column.left() + 1, 30, kColumn - 2, rowsH), em, 9, marked, 4);
        const double codeTop = 32 + rowsH;
        CodeCaps(p, s, centre, codeTop, 14, 2);
        const QString note = CodeNote(s);
        if (!note.isEmpty())
            DrawText(p, QRectF(column.left(), codeTop + 16, kColumn, 15), note, PlainFont(11),
                     Rgb(s.idCode ? kVermilion : kInkSoft));
    }
    p.end();
    return Flatten(image, kSheet);
}

// ---- 002: one difficult character, and every character's own picture ------------

static_assert(kDifficultW == kCharacterSplitWidth && kDifficultH == kCharacterSplitHeight,
              "the notebook shows a character's split as the difficult-character cells do");

QImage DifficultHint(const dz::DzData& data, char32_t character) {
    const dz::Split& s = SplitOf(data, character);
    QImage image = Blank(kDifficultW, kDifficultH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, kDifficultW - 1, kDifficultH - 1), 3, 3);
    const std::size_t n = s.radicals.size();
    const double em = n <= 4 ? 20 : n <= 6 ? 17 : 14;
    RadicalRows(p, s, QRectF(3, 2, kDifficultW - 6, 29), em, 8, {}, 8);
    // The code at the left, what gives it at the right.
    const std::string code = dz::SpellCode(s, BuiltInRadicals());
    const QString note = CodeNote(s);
    const double capsWidth = code.size() * 13 + (code.size() - 1) * 2.0;
    const double noteWidth = note.isEmpty() ? 0 : QFontMetricsF(PlainFont(10.5)).horizontalAdvance(note) + 4;
    const double left = (kDifficultW - capsWidth - noteWidth) / 2;
    CodeCaps(p, s, left + capsWidth / 2, 33.5, 13, 2);
    if (!note.isEmpty())
        DrawText(p, QRectF(left + capsWidth + 4, 32, noteWidth, 15), note, PlainFont(10.5),
                 Rgb(s.idCode ? kVermilion : kInkSoft), Qt::AlignLeft | Qt::AlignVCenter);
    p.end();
    return Flatten(image, kSheet);
}

std::string Folder(const char* programFolder) { return programFolder; }

}  // namespace

void WriteSplitPictures(Output& out) {
    const dz::DzData& data = dz::BuiltInDzData();
    const Palette palette = SplitPalette();
    std::set<int> radicalsDone;
    for (const dz::SharedRadicalSet& s : data.sharedRadical)
        if (radicalsDone.insert(s.radical).second)
            out.Gif(Folder(dz::kSharedRadicalFolder) + dz::SharedRadicalPicture(s.radical),
                    SharedRadicalHint(s.radical), palette, true);
    for (std::size_t i = 0; i < data.splitSets.size(); ++i)
        out.Gif(Folder(dz::kSplitSetFolder) + dz::SplitSetPicture(i), SplitSetHint(data, data.splitSets[i], false),
                palette, true);
    for (std::size_t i = 0; i < data.confusableSets.size(); ++i)
        out.Gif(Folder(dz::kConfusableFolder) + dz::ConfusablePicture(i),
                SplitSetHint(data, data.confusableSets[i], true), palette, true);
    for (std::size_t i = 0; i < data.difficult.size(); ++i)
        out.Gif(Folder(dz::kDifficultFolder) + dz::DifficultPicture(i), DifficultHint(data, data.difficult[i]), palette,
                true);
    // One picture for every character the split data covers, named by its
    // code point, for the mistakes notebook.
    for (const dz::Split& s : data.splits.entries)
        out.Gif(CharacterSplitPicture(s.character), DifficultHint(data, s.character), palette, true);
}

}  // namespace qm::assets
