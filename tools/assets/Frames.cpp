// The practice screens' backgrounds, drawn from the frame data the screens
// themselves are built from, and the highlight of every side-column button.
#include <QPainterPath>
#include <cmath>
#include <map>
#include <random>
#include <stdexcept>

#include "Draw.h"
#include "Pictures.h"
#include "frame/FrameLayout.h"
#include "platform/Controls.h"
#include "platform/Theme.h"
#include "platform/qt/QtText.h"

namespace qm::assets {

using namespace theme;

namespace {

// Rounded as the screens place their controls.
QRect PxRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

QRect PxRect(const FieldSpec& f) { return PxRect(f.left, f.top, f.width, f.height); }

// What each background shows beyond the shared frame (its code and hint
// fields come from the frame data, where the screens' labels stand).
struct Content {
    QChar seal;                 // the screen's mark in the header
    bool writingGrid = false;   // faint grids where the 24 character cells stand
    bool keyboard = false;      // the 25 keys of the radical screens and the key chart's place
    bool articleRules = false;  // a ruled groove where each row's marker bars lie
};

const std::map<std::string, Content>& Contents() {
    static const std::map<std::string, Content> contents = {
        {"\\picture\\form\\formzg.bmp", {QChar(0x6839), false, true}},         // 根
        {"\\picture\\form\\formdz.bmp", {QChar(0x5B57), false, false}},        // 字
        {"\\picture\\form\\formjm.bmp", {QChar(0x7B80), true, false}},         // 简
        {"\\picture\\form\\formci.bmp", {QChar(0x8BCD), false, false}},        // 词
        {"\\picture\\form\\formwz.bmp", {QChar(0x6587), false, false, true}},  // 文
    };
    return contents;
}

constexpr int kColumnRight = 120;           // the side column, flat so highlights fit exactly
const QRect kSheetRect(140, 54, 490, 268);  // where cells and texts appear
const char* const kStatCaptions[4] = {"速度", "总数", "错误", "正确率"};

}  // namespace

void PaperGrain(QImage& image, const QRect& area) {
    std::mt19937 rng(86);
    std::uniform_real_distribution<double> u(0, 1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const int d = static_cast<int>(std::lround((u(rng) - 0.5) * 3));
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                          std::clamp(qBlue(c) + d, 0, 255));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    for (int i = 0; i < 90; ++i) {
        const QPointF a(area.left() + u(rng) * area.width(), area.top() + u(rng) * area.height());
        const double angle = u(rng) * 6.283, length = 6 + u(rng) * 18;
        const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * length;
        const QPointF c = (a + b) / 2 + QPointF(u(rng) - 0.5, u(rng) - 0.5) * 6;
        QPainterPath fibre(a);
        fibre.quadTo(c, b);
        QColor colour = Rgb(i % 3 ? kHairline : kSheet);
        colour.setAlphaF(0.16);
        p.setPen(QPen(colour, 0.5));
        p.drawPath(fibre);
    }
}

namespace {

void DrawField(QPainter& p, const QRect& label, const QString& caption) {
    const QRectF field(label.left() - 6, label.center().y() - 12.5, label.width() + 12, 26);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kSheet));
    p.drawRoundedRect(field.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    DrawText(p, QRectF(field.left() - 40, field.top(), 34, field.height()), caption, BrushFont(13), Rgb(kInkSoft),
             Qt::AlignRight | Qt::AlignVCenter, 1);
}

// A 田 grid under each character cell, as on a calligraphy practice sheet.
void DrawWritingGrid(QPainter& p) {
    const int tops[3] = {930, 2190, 3510};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col) {
            const QRect cell = PxRect(2490 + 840 * col, tops[row], 765, 495);
            const double side = cell.height() - 1;
            const QRectF square(cell.center().x() + 0.5 - side / 2, cell.top() + 0.5, side, side);
            p.setPen(QPen(Rgb(kGuide), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(square);
            QPen dash(Rgb(kGuide), 1, Qt::CustomDashLine);
            dash.setDashPattern({2, 2});
            p.setPen(dash);
            p.drawLine(QPointF(square.left(), square.center().y()), QPointF(square.right(), square.center().y()));
            p.drawLine(QPointF(square.center().x(), square.top()), QPointF(square.center().x(), square.bottom()));
        }
}

// Under each typing row of the article page, the line its marker bars lie
// on: a groove a little larger than the bars, so that the white bars show as
// slots and the blue one as the cursor, in either layout.
void DrawArticleRules(QPainter& p) {
    const ArticlePageSpec& a = kArticlePage;
    const int right = a.left + a.cellPitch * (a.cells - 1) + a.cellWidth;
    for (int r = 0; r < a.rows; ++r) {
        const QRect bars = PxRect(a.left, a.barTop + a.rowPitch * r, right - a.left, a.barHeight);
        p.setPen(QPen(Rgb(kHairline), 1));
        p.setBrush(Rgb(kPaperDeep));
        p.drawRoundedRect(QRectF(bars).adjusted(-2.5, -1.5, 1.5, 1.5), 2, 2);
    }
}

// The sheet, tall enough for the article page's last row of bars.
QRect SheetRect(const Content& content) {
    if (!content.articleRules) return kSheetRect;
    const ArticlePageSpec& a = kArticlePage;
    const int barsBottom = Px(a.barTop + a.rowPitch * (a.rows - 1) + a.barHeight);
    return QRect(kSheetRect.left(), kSheetRect.top(), kSheetRect.width(), barsBottom + 10 - kSheetRect.top());
}

void DrawKeyboard(QPainter& p) {
    const auto keys = RadicalKeyboard();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ControlPlace& k = keys[i];
        DrawKeyCap(p, QRectF(PxRect(k.left, k.top, k.width, k.height)), QString(QChar('A' + static_cast<int>(i))),
                   false);
    }
    // The key chart's place.
    const QRectF chart =
        QRectF(PxRect(kKeyChart.left, kKeyChart.top, kKeyChart.width, kKeyChart.height)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kSheet));
    p.drawRoundedRect(chart, 3, 3);
}

QImage DrawBackground(const FrameSpec& f) {
    const Content& content = Contents().at(f.background);
    QImage image = Filled(640, 480, kPaper);
    PaperGrain(image, QRect(kColumnRight + 1, 0, 640 - kColumnRight - 1, 480));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The side column: brand, navigation, the three small buttons.
    p.fillRect(QRect(0, 0, kColumnRight, 480), Rgb(kPaperDeep));
    p.fillRect(QRect(kColumnRight, 0, 1, 480), Rgb(kHairline));
    DrawSeal(p, QRectF(Px(kSealLeft), Px(kSealTop), Px(kSealSize), Px(kSealSize)), QStringLiteral("五笔"), Rgb(kVermilion), Rgb(kOnVermilion), true);
    DrawText(p, QRectF(0, 56, kColumnRight, 20), QStringLiteral("五笔练习"), BrushFont(16, true), Rgb(kInk),
             Qt::AlignCenter, 2);
    DrawText(p, QRectF(0, 76, kColumnRight, 14), QStringLiteral("八六版"), BrushFont(11), Rgb(kInkSoft),
             Qt::AlignCenter, 3);
    const QRect titleSlot(Px(kNavLeft), Px(f.titleTop), Px(kNavWidth), Px(kNavHeight));
    DrawNavButton(p, titleSlot, ToQString(f.title), NavLook::Title, false);
    for (const NavButtonSpec& b : f.nav)
        DrawNavButton(p, QRect(Px(kNavLeft), Px(b.top), Px(kNavWidth), Px(kNavHeight)), ToQString(b.label),
                      NavLook::Rest, b.group);
    const char* bottomLabels[3] = {"选项", "帮助", "退出"};
    p.fillRect(QRectF(16, 386, kColumnRight - 32, 1), Rgb(kHairline));
    for (int i = 0; i < 3; ++i)
        DrawSmallButton(p, QRectF(Px(kBottomLeft), Px(kBottomTops[i]) + 1, 89, 21), QString::fromUtf8(bottomLabels[i]),
                        false);

    // Header: the screen's mark, the four figures, the timed-test switch.
    DrawSeal(p, QRectF(142, 13, 28, 28), QString(content.seal), Rgb(kVermilion), Rgb(kOnVermilion), true);
    for (int i = 0; i < 4; ++i) {
        const QRect label = PxRect(kStatLefts[i], f.statsTop, kStatWidth, kStatHeight);
        DrawText(p, QRectF(label.left() - 44, label.top(), 40, label.height()), QString::fromUtf8(kStatCaptions[i]),
                 PlainFont(11), Rgb(kInkSoft), Qt::AlignRight | Qt::AlignVCenter);
        p.fillRect(QRectF(label.left(), label.bottom() + 2, label.width(), 1), Rgb(kHairline));
    }
    const QRectF check(Px(f.checkLeft), Px(kCheckTop), Px(kCheckSize), Px(kCheckSize));
    DrawCheckBox(p, check, false);
    DrawText(p, QRectF(check.right() + 4, check.top() - 2, 60, check.height() + 4), QStringLiteral("限时测试"),
             BrushFont(12), Rgb(f.checkEnabled ? kInkSoft : kHairline), Qt::AlignLeft | Qt::AlignVCenter);

    // The practice sheet, lying a little above the page.
    QColor shadow = Rgb(kHairline);
    shadow.setAlphaF(0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    const QRect sheet = SheetRect(content);
    p.drawRoundedRect(QRectF(sheet).translated(1, 2), 4, 4);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kSheet));
    p.drawRoundedRect(QRectF(sheet).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    if (content.writingGrid) DrawWritingGrid(p);
    if (content.articleRules) DrawArticleRules(p);

    // Below the sheet: the code and hint lines, or the keyboard.
    if (f.codeField) DrawField(p, PxRect(*f.codeField), QStringLiteral("编码"));
    if (f.hintField) DrawField(p, PxRect(*f.hintField), QStringLiteral("提示"));
    if (content.keyboard) DrawKeyboard(p);
    return image;
}

// Screens that share a background must share the frame it draws (their code
// and hint labels may stand a little apart inside the fields it draws).
void RequireSameFrame(const FrameSpec& a, const FrameSpec& b) {
    bool same = a.title == b.title && a.titleTop == b.titleTop && a.nav.size() == b.nav.size() &&
                a.checkLeft == b.checkLeft && a.checkEnabled == b.checkEnabled && a.bottomWidth == b.bottomWidth;
    for (std::size_t i = 0; same && i < a.nav.size(); ++i)
        same = a.nav[i].label == b.nav[i].label && a.nav[i].top == b.nav[i].top && a.nav[i].group == b.nav[i].group;
    if (!same) throw std::runtime_error(a.formName + " and " + b.formName + " share a background but not a frame");
}

Palette HighlightPalette() {
    Palette p;
    for (auto c : {kPaperDeep, kVermilion, kVermilionDeep, kOnVermilion}) p.Add(c);
    p.Ramp(kPaperDeep, kVermilionDeep, 12).Ramp(kPaperDeep, kVermilion, 12).Ramp(kVermilion, kOnVermilion, 24);
    p.Ramp(kVermilion, kVermilionDeep, 6).Ramp(kVermilionDeep, kOnVermilion, 12);
    return p;
}

}  // namespace

void WriteFramePictures(Output& out) {
    std::map<std::string, const FrameSpec*> drawn;
    for (const FrameSpec& f : AllFrames()) {
        if (auto it = drawn.find(f.background); it != drawn.end()) {
            RequireSameFrame(*it->second, f);
            continue;
        }
        drawn[f.background] = &f;
        const QImage background = DrawBackground(f);
        out.Bmp(f.background, background);
        for (const NavButtonSpec& b : f.nav) {
            // The button as it stands on this background, then selected over it.
            const QRect slot(Px(kNavLeft), Px(b.top), Px(kNavWidth), Px(kNavHeight));
            QImage highlight = background.copy(slot).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter p(&highlight);
            DrawNavButton(p, QRect(0, 0, slot.width(), slot.height()), ToQString(b.label), NavLook::Selected, b.group);
            p.end();
            out.Gif(f.HighlightOf(b), highlight, HighlightPalette(), false);
        }
    }
}

}  // namespace qm::assets
