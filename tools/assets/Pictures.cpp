#include "Pictures.h"

#include <QPainterPath>
#include <cmath>
#include <random>

#include "Draw.h"
#include "frame/FrameLayout.h"
#include "frame/RecordLayout.h"
#include "platform/Controls.h"
#include "platform/Theme.h"

namespace qm::assets {

using namespace theme;

namespace {

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int shift) {
        const double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(x + (y - x) * t)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// Every small picture draws with these colours and the blends between them.
Palette UiPalette() { return Palette::Of({theme::pictures::kUi}); }

// The menu adds the wash of its landscape.
Palette MenuPalette() { return Palette::Of({theme::pictures::kUi, theme::pictures::kMenuWash}); }

// ---- main menu ----------------------------------------------------------

// Value noise in [0, 1], smooth between integer points, always the same.
double Noise(double x, unsigned seed) {
    auto at = [seed](long i) {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ (seed * 40503u + 0x9E3779B9u);
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        return (h & 0xFFFF) / 65535.0;
    };
    const long i = static_cast<long>(std::floor(x));
    const double f = x - static_cast<double>(i), s = f * f * (3 - 2 * f);
    return at(i) * (1 - s) + at(i + 1) * s;
}

double Smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Layered ink-wash hills: each layer an opaque wash from its ridge down into mist.
void DrawHills(QImage& image, QRect area) {
    struct Layer {
        double base, height, tone, scale;
        unsigned seed;
        double fromX;
    };
    const Layer layers[] = {{250, 120, 0.20, 90, 3, 250}, {300, 95, 0.34, 60, 7, 320}, {350, 70, 0.52, 45, 11, 400}};
    const double mistEnd = area.bottom();
    for (const Layer& l : layers) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double u = x / l.scale;
            double ridge = l.base - l.height * (0.55 * Noise(u, l.seed) + 0.3 * Noise(u * 2.3, l.seed + 1) +
                                                0.15 * Noise(u * 5.1, l.seed + 2));
            // Hills rise out of the page from the left, never from an edge.
            const double rise = Smoothstep(l.fromX, l.fromX + 120, x);
            ridge = mistEnd - (mistEnd - ridge) * rise;
            if (ridge > mistEnd - 2) continue;
            const double wash = 0.8 + 0.4 * Noise(x / 7.0, l.seed + 5);  // uneven ink
            // Down the column in device pixels, so the ridge is as sharp as the screen.
            const int k = DrawScale();
            for (int dy = static_cast<int>(std::ceil(ridge * k)); dy < (area.bottom() + 1) * k; ++dy) {
                const double y = static_cast<double>(dy) / k;
                const double depth = Smoothstep(ridge, mistEnd, y);
                const double ink = l.tone * wash * rise * (1 - depth) * (0.75 + 0.25 * Smoothstep(ridge + 6, ridge, y));
                for (int dx = 0; dx < k; ++dx)
                    image.setPixel(x * k + dx, dy, 0xFF000000u | Mix(kPaper, kInk, std::clamp(ink, 0.0, 1.0)));
            }
        }
    }
}

void WriteMainMenu(Output& out) {
    QImage image = Filled(640, 479, kPaper);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // A pale sun behind the far hills.
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(Mix(kPaper, kVermilion, 0.55)));
        p.drawEllipse(QPointF(534, 156), 28, 28);
    }
    DrawHills(image, QRect(250, 120, 390, 262));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Three birds crossing.
        p.setPen(QPen(Rgb(kInkSoft), 1.3, Qt::SolidLine, Qt::RoundCap));
        for (auto [x, y, s] : {std::tuple{430.0, 112.0, 1.0}, {447.0, 102.0, 0.8}, {452.0, 120.0, 0.7}}) {
            QPainterPath bird;
            bird.moveTo(x - 6 * s, y - 2 * s);
            bird.quadTo(x - 2 * s, y - 3 * s, x, y + 1 * s);
            bird.quadTo(x + 2 * s, y - 3 * s, x + 6 * s, y - 3 * s);
            p.drawPath(bird);
        }
        // The title, written large, with a seal for the 86 edition.
        DrawText(p, QRectF(56, 44, 300, 76), QStringLiteral("五笔练习"), BrushFont(64, true), Rgb(kInk),
                 Qt::AlignLeft | Qt::AlignVCenter, 6);
        DrawSeal(p, QRectF(330, 86, 26, 34), QStringLiteral("八六"), Rgb(kVermilion), Rgb(kOnVermilion), true);
        DrawText(p, QRectF(60, 124, 300, 22), QStringLiteral("五笔字型输入法 · 八六版"), BrushFont(15), Rgb(kInkSoft),
                 Qt::AlignLeft | Qt::AlignVCenter, 2);
        p.fillRect(QRectF(60, 154, 36, 2), Rgb(kVermilion));
        DrawMenuButton(p, QRectF(60, 170, 159, 64), QStringLiteral("练"), QStringLiteral("练习"),
                       QStringLiteral("五笔练习"), false);
        DrawMenuButton(p, QRectF(60, 246, 159, 64), QStringLiteral("戏"), QStringLiteral("游戏"),
                       QStringLiteral("打字游戏"), false);
        DrawMenuButton(p, QRectF(60, 322, 159, 64), QStringLiteral("智"), QStringLiteral("智能"),
                       QStringLiteral("按记录选字"), false);
        DrawMenuButton(p, QRectF(60, 398, 159, 64), QStringLiteral("绩"), QStringLiteral("成绩"),
                       QStringLiteral("进步与错字"), false);
        DrawMenuButton(p, QRectF(240, 398, 159, 64), QStringLiteral("查"), QStringLiteral("查码"),
                       QStringLiteral("编码与拆分"), false);
        // The motto, beside the small buttons: the 查码 card takes its old place.
        DrawText(p, QRectF(404, 452, 126, 18), QStringLiteral("一日一练　心手相应"), BrushFont(12), Rgb(kInkSoft),
                 Qt::AlignRight | Qt::AlignVCenter, 1);
        for (int i = 0; i < 3; ++i)
            DrawSmallButton(p, QRectF(536, 400 + 24 * i + 1, 92, 21),
                            QString::fromUtf8(i == 0   ? "选项"
                                              : i == 1 ? "帮助"
                                                       : "退出"),
                            false);
    }
    out.Gif("\\picture\\Login\\Main.GIF", image, MenuPalette(), false);

    struct Big {
        const char* rest;
        const char* down;
        const char* seal;
        const char* title;
        const char* sub;
    };
    for (const Big& b : {Big{"Lianxi", "Lianxi_down", "练", "练习", "五笔练习"},
                         Big{"Kongjian", "Kongjian_down", "戏", "游戏", "打字游戏"},
                         Big{"Zhineng", "Zhineng_down", "智", "智能", "按记录选字"},
                         Big{"Chengji", "Chengji_down", "绩", "成绩", "进步与错字"},
                         Big{"Chama", "Chama_down", "查", "查码", "编码与拆分"}}) {
        for (bool pressed : {false, true}) {
            QImage button = Blank(159, 64);
            QPainter p(&button);
            DrawMenuButton(p, QRectF(0, 0, 159, 64), QString::fromUtf8(b.seal), QString::fromUtf8(b.title),
                           QString::fromUtf8(b.sub), pressed);
            p.end();
            out.Gif(std::string("\\picture\\Login\\") + (pressed ? b.down : b.rest) + ".GIF", Flatten(button, kPaper),
                    UiPalette(), true);
        }
    }
    const char* names[] = {"Option", "Help", "Exit"};
    const char* labels[] = {"选项", "帮助", "退出"};
    for (int i = 0; i < 3; ++i)
        for (bool pressed : {false, true}) {
            QImage button = Blank(92, 23);
            QPainter p(&button);
            DrawSmallButton(p, QRectF(0, 1, 92, 21), QString::fromUtf8(labels[i]), pressed);
            p.end();
            out.Gif(std::string("\\picture\\Login\\") + names[i] + (pressed ? "_Down" : "") + ".GIF",
                    Flatten(button, kPaper), UiPalette(), true);
        }
}

void WriteIcon(Output& out) {
    std::vector<QImage> sizes;
    for (int side : {16, 32, 48}) {
        QImage icon = Blank(side, side);
        QPainter p(&icon);
        DrawSeal(p, QRectF(0, 0, side, side), QStringLiteral("五"), Rgb(kVermilion), Rgb(kOnVermilion), false);
        p.end();
        sizes.push_back(icon.convertToFormat(QImage::Format_ARGB32));
    }
    out.Ico("\\picture\\login\\logo.ico", sizes);
}

void WriteEndDialog(Output& out) {
    QImage image = Filled(301, 201, kPaper);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Mounted like a small scroll: an ink edge and a hairline inside it.
        p.setPen(QPen(Rgb(kInkSoft), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 300, 200));
        p.setPen(QPen(Rgb(kHairline), 1));
        p.drawRect(QRectF(5.5, 5.5, 290, 190));
        DrawSeal(p, QRectF(22, 20, 24, 24), QStringLiteral("止"), Rgb(kVermilion), Rgb(kOnVermilion), true);
        DrawText(p, QRectF(56, 18, 220, 28), QStringLiteral("练习结束"), BrushFont(24, true), Rgb(kInk),
                 Qt::AlignLeft | Qt::AlignVCenter, 4);
        p.fillRect(QRectF(22, 56, 257, 1), Rgb(kHairline));
        DrawText(p, QRectF(22, 66, 260, 22), QStringLiteral("限时测试的时间到了。"), BrushFont(16), Rgb(kInk),
                 Qt::AlignLeft | Qt::AlignVCenter, 1);
        // Under it the dialog writes the test's result (LabelResult).
        DrawText(p, QRectF(84, 134, 200, 18), QStringLiteral("按「确定」"), BrushFont(14), Rgb(kInk),
                 Qt::AlignLeft | Qt::AlignVCenter, 1);
        DrawText(p, QRectF(84, 154, 200, 18), QStringLiteral("成绩归零，再开新篇。"), BrushFont(14), Rgb(kInkSoft),
                 Qt::AlignLeft | Qt::AlignVCenter, 1);
        // The OK button as it rests, so the dialog is whole beneath its picture.
        DrawSeal(p, QRectF(22, 124, 50, 50), QStringLiteral("确定"), Rgb(kVermilion), Rgb(kOnVermilion), false);
    }
    out.Gif("\\picture\\form\\EndMain.GIF", image, MenuPalette(), false);

    for (bool pressed : {false, true}) {
        QImage button = Blank(50, 50);
        QPainter p(&button);
        if (pressed)
            DrawSeal(p, QRectF(1, 1, 48, 48), QStringLiteral("确定"), Rgb(kVermilionDeep), Rgb(kOnVermilion), false);
        else
            DrawSeal(p, QRectF(0, 0, 50, 50), QStringLiteral("确定"), Rgb(kVermilion), Rgb(kOnVermilion), false);
        p.end();
        out.Gif(pressed ? "\\picture\\button\\button@.GIF" : "\\picture\\button\\button.GIF", Flatten(button, kPaper),
                UiPalette(), true);
    }
}

}  // namespace

void WriteMenuPictures(Output& out) {
    WriteMainMenu(out);
    WriteIcon(out);
    WriteEndDialog(out);
}

void WriteSharedPictures(Output& out) {
    const char* names[] = {"Select", "Help", "Exit"};
    const char* labels[] = {"选项", "帮助", "退出"};
    for (int i = 0; i < 3; ++i)
        for (bool pressed : {false, true}) {
            // The face is 89 wide: on the radical screens the control is, so the
            // last 3 columns stay transparent everywhere.
            QImage button = Blank(92, 23);
            QPainter p(&button);
            DrawSmallButton(p, QRectF(0, 1, 89, 21), QString::fromUtf8(labels[i]), pressed);
            p.end();
            out.Gif(std::string("\\picture\\button\\") + names[i] + (pressed ? "_Down" : "") + ".GIF",
                    Flatten(button, kPaperDeep), UiPalette(), true);
        }
    // The frame's lookup and progress buttons, pressed (at rest they are in the backgrounds).
    for (bool lookup : {true, false}) {
        const int w = qm::Px(lookup ? kLookupWidth : kRecordWidth), h = qm::Px(kToolHeight);
        QImage button = Blank(w, h);
        QPainter p(&button);
        DrawSmallButton(p, QRectF(0, 0, w, h), lookup ? QString::fromUtf8(kLookupLabel) : QStringLiteral("成绩"), true);
        p.end();
        out.Gif(lookup ? kLookupDown : kRecordDown, Flatten(button, kPaperDeep), UiPalette(), true);
    }
    for (bool ticked : {false, true}) {
        QImage box = Blank(13, 13);
        QPainter p(&box);
        DrawCheckBox(p, QRectF(0, 0, 13, 13), ticked);
        p.end();
        out.Gif(ticked ? "\\picture\\other\\check@.GIF" : "\\picture\\other\\check.GIF", Flatten(box, kPaper),
                UiPalette(), true);
    }
    {
        // A vermilion dot at the top centre, as a teacher marks a character
        // with a red brush: under a cell it marks the character above it,
        // beside a verse line (to its right) the line.
        QImage pointer = Blank(41, 25);
        QPainter p(&pointer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(kVermilion));
        p.drawEllipse(QPointF(20.5, 5.0), 4.5, 4.5);
        p.end();
        out.Gif("\\picture\\pointer\\pointer.gif", Flatten(pointer, kSheet), UiPalette(), true);
    }
}

// ---- the progress window ----------------------------------------------------

namespace {

enum class RecordPage { Chart, Notebook, Keys, Mastery };

// One page's background: the header, the left column with the page's
// heading, the sheet with the page's rules, the tabs at rest and the buttons
// every page shows (导出, 返回). 错字练习 and the page turners are controls of
// their own, shown only where they apply.
QImage RecordBackground(RecordPage page) {
    using namespace recordlayout;
    QImage image = Filled(640, 480, kPaper);
    PaperGrain(image, QRect(0, 0, 640, 480));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Header: a seal and the title, a vermilion rule under it.
    DrawSeal(p, QRectF(20, 14, 40, 40), QStringLiteral("成绩"), Rgb(kVermilion), Rgb(kOnVermilion), true);
    DrawText(p, QRectF(72, 12, 240, 30), QStringLiteral("练习成绩"), BrushFont(26, true), Rgb(kInk),
             Qt::AlignLeft | Qt::AlignVCenter, 3);
    DrawText(p, QRectF(74, 40, 180, 18), QStringLiteral("速度 · 掌握 · 错字 · 键位"), BrushFont(12),
             Rgb(kInkSoft), Qt::AlignLeft | Qt::AlignVCenter, 1);
    p.fillRect(QRectF(20, 64, 600, 1), Rgb(kHairline));
    p.fillRect(QRectF(20, 64, 40, 2), Rgb(kVermilion));
    // The left column and the sheet.
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kPaperDeep));
    p.drawRoundedRect(QRectF(kColumnLeft + 0.5, kColumnTop + 0.5, kColumnWidth, kColumnHeight), 4, 4);
    p.setBrush(Rgb(kSheet));
    p.drawRoundedRect(QRectF(kSheetLeft + 0.5, kSheetTop + 0.5, kSheetWidth, kSheetHeight), 4, 4);
    // The column's heading: what the column holds on this page.
    const QString heading = page == RecordPage::Chart      ? QStringLiteral("练习项目")
                            : page == RecordPage::Notebook ? QStringLiteral("错字本")
                            : page == RecordPage::Mastery  ? QStringLiteral("常用字掌握")
                                                           : QStringLiteral("键位图");
    p.fillRect(QRectF(kColumnTextLeft, kHeadingTop + 7, 6, 6), Rgb(kVermilion));
    DrawText(p, QRectF(kColumnTextLeft + 12, kHeadingTop, kColumnTextWidth - 12, kHeadingHeight), heading,
             BrushFont(15, true), Rgb(kInk), Qt::AlignLeft | Qt::AlignVCenter, 2);
    p.fillRect(QRectF(kColumnTextLeft, kHeadingTop + kHeadingHeight + 3, kColumnTextWidth, 1), Rgb(kHairline));
    // The sheet's rules.
    p.setPen(QPen(Rgb(kHairline), 1, Qt::DotLine));
    const double right = kSheetLeft + kSheetWidth - 10;
    if (page == RecordPage::Chart) p.drawLine(QPointF(kSheetLeft + 10, kChartRuleY + 0.5), QPointF(right, kChartRuleY + 0.5));
    if (page == RecordPage::Keys) p.drawLine(QPointF(kSheetLeft + 10, kKeysRuleY + 0.5), QPointF(right, kKeysRuleY + 0.5));
    if (page == RecordPage::Mastery)
        p.drawLine(QPointF(kSheetLeft + 10, kMasteryRuleY + 0.5), QPointF(right, kMasteryRuleY + 0.5));
    if (page == RecordPage::Notebook) {
        // Faint lines between the entries, as on a ruled exercise book.
        p.setPen(QPen(Rgb(kGuide), 1));
        for (int c = 0; c < kBookColumns; ++c)
            for (int r = 1; r < kBookRows; ++r) {
                const double x = kBookLeft + c * kBookColumnPitch, y = kBookTop + r * kBookRowPitch - 6.5;
                p.drawLine(QPointF(x + 4, y), QPointF(x + kBookEntryWidth - 4, y));
            }
        const double middle = kBookLeft + kBookEntryWidth + (kBookColumnPitch - kBookEntryWidth) / 2.0;
        p.drawLine(QPointF(middle + 0.5, kBookTop + 4), QPointF(middle + 0.5, kBookTop + kBookRows * kBookRowPitch - 14));
        p.setPen(QPen(Rgb(kHairline), 1, Qt::DotLine));
        p.drawLine(QPointF(kSheetLeft + 10, kBookFootY + 0.5), QPointF(right, kBookFootY + 0.5));
    }
    const char* tabs[3] = {"曲线", "错字本", "键位图"};
    for (int i = 0; i < 3; ++i)
        DrawSmallButton(p, QRectF(kTabLefts[i], kTabTop + 1, kButtonWidth, kButtonHeight - 2), QString::fromUtf8(tabs[i]),
                        false);
    DrawSmallButton(p, QRectF(kMasteryTabLeft, kTabTop + 1, kButtonWidth, kButtonHeight - 2), QStringLiteral("掌握"), false);
    DrawSmallButton(p, QRectF(kExportLeft, kBottomTop + 1, kButtonWidth, kButtonHeight - 2), QStringLiteral("导出"), false);
    DrawSmallButton(p, QRectF(kBackLeft, kBottomTop + 1, kButtonWidth, kButtonHeight - 2), QStringLiteral("返回"), false);
    p.end();
    return image;
}

}  // namespace

void WriteRecordPictures(Output& out) {
    // The notebook's lines are in the guide colour of the writing grids.
    const Palette palette = Palette::Of({theme::pictures::kUi, theme::pictures::kRecordRules});
    out.Gif("\\picture\\record\\record.GIF", RecordBackground(RecordPage::Chart), palette, false);
    out.Gif("\\picture\\record\\record_book.GIF", RecordBackground(RecordPage::Notebook), palette, false);
    out.Gif("\\picture\\record\\record_keys.GIF", RecordBackground(RecordPage::Keys), palette, false);
    out.Gif("\\picture\\record\\record_mastery.GIF", RecordBackground(RecordPage::Mastery), palette, false);

    // Tabs (the page shown is pressed), the buttons at the bottom and the
    // notebook's page turners (on the sheet).
    struct Button {
        const char* rest;
        const char* down;
        const char* label;
        std::uint32_t under;
    };
    for (const Button& b :
         {Button{"chart", "chart_on", "曲线", kPaper}, Button{"book", "book_on", "错字本", kPaper},
          Button{"keys", "keys_on", "键位图", kPaper}, Button{"export", "export_down", "导出", kPaper},
          Button{"practise", "practise_down", recordlayout::kPractiseLabel, kPaper},
          Button{"adaptive", "adaptive_down", "智能练习", kPaper}, Button{"mastery", "mastery_on", "掌握", kPaper},
          Button{"back", "back_down", "返回", kPaper}, Button{"prev", "prev_down", "上一页", kSheet},
          Button{"next", "next_down", "下一页", kSheet}})
        for (bool pressed : {false, true}) {
            QImage button = Blank(92, 23);
            QPainter p(&button);
            DrawSmallButton(p, QRectF(0, 1, 92, 21), QString::fromUtf8(b.label), pressed);
            p.end();
            out.Gif(std::string("\\picture\\record\\") + (pressed ? b.down : b.rest) + ".GIF",
                    Flatten(button, b.under), UiPalette(), true);
        }
}

}  // namespace qm::assets
