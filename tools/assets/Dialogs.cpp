// The options window and the help window: their backgrounds, and the pictures
// their controls show over them, cut from the same drawing so they fit it
// pixel for pixel.
#include <QPainterPath>
#include <cmath>

#include "Draw.h"
#include "Pictures.h"
#include "frame/DialogLayout.h"
#include "platform/Controls.h"
#include "platform/Theme.h"

namespace qm::assets {

using namespace theme;

namespace {

QRect PxBox(const TwipBox& b) { return QRect(Px(b.left), Px(b.top), Px(b.width), Px(b.height)); }

Palette DialogPalette() { return Palette::Of({theme::pictures::kDialog}); }

// A window's edge: mounted like a small scroll, an ink line and a hairline inside it.
void DrawMount(QPainter& p, const QSize& size) {
    p.setPen(QPen(Rgb(kInkSoft), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    p.setPen(QPen(Rgb(kHairline), 1));
    p.drawRect(QRectF(4.5, 4.5, size.width() - 9, size.height() - 9));
}

// One choice of the options window: at rest it is part of the background,
// chosen it is its picture.
void DrawChoice(QPainter& p, const QRect& box, const QString& label, bool chosen, double fontPx, double inset,
                double spacing) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(box).adjusted(0.5, inset + 0.5, -0.5, -inset - 0.5);
    p.setPen(QPen(Rgb(chosen ? kVermilionDeep : kHairline), 1));
    p.setBrush(Rgb(chosen ? kVermilion : kSheet));
    p.drawRoundedRect(face, 3, 3);
    DrawText(p, face, label, BrushFont(fontPx, chosen), Rgb(chosen ? kOnVermilion : kInk), Qt::AlignCenter, spacing);
    p.restore();
}

// The music switch: a small pill, vermilion with the knob at the right while
// the music plays, grey with the knob at the left when it is off.
void DrawMusicSwitch(QPainter& p, const QRect& box, bool on) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill(box.left() + 5.5, box.center().y() - 6, 24, 12);
    p.setPen(QPen(Rgb(on ? kVermilionDeep : kHairline), 1));
    p.setBrush(Rgb(on ? kVermilion : kPaperDeep));
    p.drawRoundedRect(pill, 6, 6);
    const double r = 4.2;
    const QPointF knob(on ? pill.right() - 6 : pill.left() + 6, pill.center().y());
    p.setPen(QPen(Rgb(on ? kVermilionDeep : kInkSoft), 0.8));
    p.setBrush(Rgb(on ? kOnVermilion : kSheet));
    p.drawEllipse(knob, r, r);
    DrawText(p, QRectF(pill.right() + 5, box.top(), 24, box.height()), on ? QStringLiteral("开") : QStringLiteral("关"),
             BrushFont(14, on), Rgb(on ? kInk : kInkSoft), Qt::AlignLeft | Qt::AlignVCenter);
    p.restore();
}

// The close mark at the top right: an ink cross, or cut out of a vermilion
// disc while pressed.
void DrawCloseMark(QPainter& p, const QRect& box, bool pressed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(box).center();
    if (pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(kVermilion));
        p.drawEllipse(c, 5, 5);
    }
    p.setPen(QPen(Rgb(pressed ? kOnVermilion : kInkSoft), 1.3, Qt::SolidLine, Qt::RoundCap));
    const double d = pressed ? 2.3 : 3.2;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    p.restore();
}

// The volume knob, 44 × 8: a sheet-coloured bar with a grip, vermilion while held.
void DrawKnob(QPainter& p, const QRectF& box, bool held) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = box.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Rgb(held ? kVermilionDeep : kInkSoft), 1));
    p.setBrush(Rgb(held ? kVermilion : kSheet));
    p.drawRoundedRect(r, 3.5, 3.5);
    p.setPen(QPen(Rgb(held ? kOnVermilion : kInkSoft), 1));
    for (int dx : {-4, 0, 4})
        p.drawLine(QPointF(r.center().x() + dx, r.top() + 2), QPointF(r.center().x() + dx, r.bottom() - 2));
    p.restore();
}

// Rice paper of a window's size in its mount.
QImage MountedPaper(QSize size) {
    QImage image = Filled(size.width(), size.height(), kPaper);
    PaperGrain(image, QRect(QPoint(0, 0), size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMount(p, size);
    p.end();
    return image;
}

// `musicOn`: the music switch as the window opens (on), or as its picture shows it.
QImage OptionBackground(bool musicOn) {
    using namespace option;
    const QSize size(Px(kWidth), Px(kHeight));
    QImage image = MountedPaper(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Header.
    DrawSeal(p, QRectF(16, 13, 22, 22), QStringLiteral("选"), Rgb(kVermilion), Rgb(kOnVermilion), true);
    DrawText(p, QRectF(46, 10, 120, 28), QStringLiteral("选项"), BrushFont(20, true), Rgb(kInk),
             Qt::AlignLeft | Qt::AlignVCenter, 4);
    p.fillRect(QRectF(16, 44, size.width() - 32, 1), Rgb(kHairline));
    DrawCloseMark(p, PxBox(kExit), false);

    // The length of a timed test.
    const QRect time0 = PxBox(kTime[0]);
    DrawText(p, QRectF(10, time0.top(), time0.left() - 16, time0.height()), QStringLiteral("限时测试"), BrushFont(13),
             Rgb(kInkSoft), Qt::AlignRight | Qt::AlignVCenter);
    const char* minutes[3] = {"3分钟", "8分钟", "15分钟"};
    for (int i = 0; i < 3; ++i) DrawChoice(p, PxBox(kTime[i]), QString::fromUtf8(minutes[i]), false, 12, 0, 0);

    // The level, one under the other: the speed of the game, so it says so.
    const QRect level0 = PxBox(kLevel[0]);
    DrawText(p, QRectF(level0.left() - 30, level0.top() - 21, 160, 18), QStringLiteral("游戏速度（难度）"),
             BrushFont(13), Rgb(kInkSoft), Qt::AlignLeft | Qt::AlignVCenter);
    const char* levels[3] = {"初级", "中级", "高级"};
    for (int i = 0; i < 3; ++i) DrawChoice(p, PxBox(kLevel[i]), QString::fromUtf8(levels[i]), false, 14, 1, 2);

    // The volume slider: a groove between two end stops, ticks at the knob's
    // stopping places, and a wedge that grows towards loud.
    const QRect begin = PxBox(kTrackBegin), end = PxBox(kTrackEnd), knob = PxBox(kKnob);
    const double grooveY = knob.top() + knob.height() / 2.0;
    DrawText(p, QRectF(begin.left(), begin.top() - 24, 60, 18), QStringLiteral("音量"), BrushFont(13), Rgb(kInkSoft),
             Qt::AlignLeft | Qt::AlignVCenter);
    QPainterPath wedge;
    wedge.moveTo(begin.center().x() + 52, begin.top() - 5);
    wedge.lineTo(end.center().x(), begin.top() - 5);
    wedge.lineTo(end.center().x(), begin.top() - 14);
    wedge.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(kPaperDeep));
    p.drawPath(wedge);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kPaperDeep));
    p.drawRoundedRect(QRectF(begin.center().x(), grooveY - 1.5, end.center().x() - begin.center().x(), 3), 1.5, 1.5);
    const double firstStop = begin.left() + knob.width() / 2.0, lastStop = end.left() - knob.width() / 2.0;
    p.setPen(QPen(Rgb(kHairline), 1));
    for (int k = 0; k <= 4; ++k) {
        const double x = std::round(firstStop + (lastStop - firstStop) * k / 4) + 0.5;
        p.drawLine(QPointF(x, grooveY + 5), QPointF(x, grooveY + 8));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(kInkSoft));
    for (const QRect& stop : {begin, end})
        p.drawRoundedRect(QRectF(stop.center().x() - 1, stop.top() + 1, 3, stop.height() - 2), 1.5, 1.5);

    // The background music.
    const QRect sound = PxBox(kSound);
    DrawText(p, QRectF(sound.left() - 70, sound.top(), 64, sound.height()), QStringLiteral("背景音乐"), BrushFont(13),
             Rgb(kInkSoft), Qt::AlignRight | Qt::AlignVCenter);
    DrawMusicSwitch(p, sound, musicOn);

    // 界面大小, under a hairline.
    const QRect scale0 = PxBox(kScale[0]);
    p.fillRect(QRectF(16, scale0.top() - 6, size.width() - 32, 1), Rgb(kHairline));
    DrawText(p, QRectF(10, scale0.top(), scale0.left() - 16, scale0.height()), QStringLiteral("界面大小"),
             BrushFont(13), Rgb(kInkSoft), Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 5; ++i) DrawChoice(p, PxBox(kScale[i]), QString::fromUtf8(kScaleLabels[i]), false, 12, 0, 0);
    return image;
}

void WriteOptionWindow(Output& out) {
    using namespace option;
    const QImage background = OptionBackground(true);
    out.Bmp(kBackground, background);
    auto over = [&](const QRect& box, auto draw) {
        QImage picture = Cut(background, box).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&picture);
        p.translate(-box.topLeft());
        draw(p);
        return picture;
    };
    const char* minutes[3] = {"3分钟", "8分钟", "15分钟"};
    const char* levels[3] = {"初级", "中级", "高级"};
    for (int i = 0; i < 3; ++i) {
        const QRect t = PxBox(kTime[i]), l = PxBox(kLevel[i]);
        out.Gif(kTimePictures[i],
                over(t, [&](QPainter& p) { DrawChoice(p, t, QString::fromUtf8(minutes[i]), true, 12, 0, 0); }),
                DialogPalette(), false);
        out.Gif(kLevelPictures[i],
                over(l, [&](QPainter& p) { DrawChoice(p, l, QString::fromUtf8(levels[i]), true, 14, 1, 2); }),
                DialogPalette(), false);
    }
    for (int i = 0; i < 5; ++i) {
        const QRect b = PxBox(kScale[i]);
        out.Gif(kScalePictures[i],
                over(b, [&](QPainter& p) { DrawChoice(p, b, QString::fromUtf8(kScaleLabels[i]), true, 12, 0, 0); }),
                DialogPalette(), false);
    }
    const QRect sound = PxBox(kSound), exit = PxBox(kExit);
    out.Gif(kSoundOffPicture, Cut(OptionBackground(false), sound), DialogPalette(), false);
    out.Gif(kExitDownPicture, over(exit, [&](QPainter& p) { DrawCloseMark(p, exit, true); }), DialogPalette(), false);
    // The knob travels along the groove, so it is cut out, not cut from the background.
    for (bool held : {false, true}) {
        const QRect knob = PxBox(kKnob);
        QImage picture = Blank(knob.width(), knob.height());
        QPainter p(&picture);
        DrawKnob(p, QRectF(0, 0, knob.width(), knob.height()), held);
        p.end();
        out.Gif(held ? kKnobHeldPicture : kKnobPicture, Flatten(picture, kPaperDeep), DialogPalette(), true);
    }
}

// The two page buttons lie one above the other, their controls 5 px apart
// sideways; their faces share the columns both controls cover, so they stand
// in line and each still lies wholly inside its own control.
QRectF ButtonFace(const TwipBox* b) {
    using namespace help;
    if (b == &kReturn) return QRectF(PxBox(*b)).adjusted(0, 1, 0, -1);
    const QRect prev = PxBox(kPreviousPage), next = PxBox(kNextPage), own = PxBox(*b);
    const int left = std::max(prev.left(), next.left()), right = std::min(prev.right(), next.right());
    return QRectF(left, own.top() + 1, right - left + 1, own.height() - 2);
}

const char* ButtonLabel(const TwipBox* b) {
    using namespace help;
    return b == &kPreviousPage ? "上一页" : b == &kNextPage ? "下一页" : "返回";
}

// The header every window over the screens has: its seal, its name, a note at the right.
void DrawDialogHeader(QPainter& p, const QString& seal, const QString& title, const QString& note) {
    DrawSeal(p, QRectF(50, 16, 30, 30), seal, Rgb(kVermilion), Rgb(kOnVermilion), true);
    DrawText(p, QRectF(90, 14, 160, 34), title, BrushFont(24, true), Rgb(kInk), Qt::AlignLeft | Qt::AlignVCenter, 6);
    DrawText(p, QRectF(300, 18, 326, 28), note, BrushFont(14), Rgb(kInkSoft), Qt::AlignRight | Qt::AlignVCenter, 2);
}

// A sheet of paper lying a little above the page, its shadow under it.
void DrawLyingSheet(QPainter& p, const QRectF& sheet) {
    QColor shadow = Rgb(kHairline);
    shadow.setAlphaF(0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(sheet.translated(1, 2), 4, 4);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kSheet));
    p.drawRoundedRect(sheet.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// `pressed`: the button drawn pressed, for the picture cut from it; none for the background.
QImage HelpBackground(const TwipBox* pressed) {
    using namespace help;
    const QSize size(Px(kWidth), Px(kHeight));
    QImage image = MountedPaper(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    DrawDialogHeader(p, QStringLiteral("助"), QStringLiteral("帮助"), QStringLiteral("用法说明 · 五笔入门"));

    // The letter sheet the nine lines are written on, ruled under each line.
    const int labelLeft = Px(kLabelLeft), labelRight = labelLeft + Px(kLabelWidth);
    const QRectF sheet(labelLeft - 20, Px(kLabelTops[0]) - 12, labelRight - labelLeft + 26,
                       Px(kLabelTops[kLinesPerPage - 1]) + Px(kLabelHeight) - Px(kLabelTops[0]) + 22);
    DrawLyingSheet(p, sheet);
    p.setPen(QPen(Rgb(kGuide), 1));
    for (int top : kLabelTops) {
        const double y = Px(top) + Px(kLabelHeight) + 0.5;
        p.drawLine(QPointF(labelLeft - 4, y), QPointF(sheet.right() - 10, y));
    }
    // A vermilion margin, as on letter paper.
    p.drawLine(QPointF(labelLeft - 9.5, sheet.top() + 8), QPointF(labelLeft - 9.5, sheet.bottom() - 8));
    p.drawLine(QPointF(labelLeft - 12.5, sheet.top() + 8), QPointF(labelLeft - 12.5, sheet.bottom() - 8));

    // Under the sheet: the page buttons and the way back; the window writes
    // which page is shown (LabelPage) at the left.
    for (const TwipBox* b : {&kPreviousPage, &kNextPage, &kReturn})
        DrawSmallButton(p, ButtonFace(b), QString::fromUtf8(ButtonLabel(b)), b == pressed);
    return image;
}

void WriteHelpWindow(Output& out) {
    using namespace help;
    out.Bmp(kBackground, HelpBackground(nullptr));
    const std::pair<const TwipBox*, const char*> buttons[] = {
        {&kPreviousPage, kPreviousPageDown}, {&kNextPage, kNextPageDown}, {&kReturn, kReturnDown}};
    for (const auto& [box, picture] : buttons) out.Bmp(picture, Cut(HelpBackground(box), PxBox(*box)));
}

QRectF LookupFace(const TwipBox& b) { return QRectF(PxBox(b)).adjusted(0, 1, 0, -1); }

// `pressedMode`: the tab drawn chosen (-1 none); `returnPressed`: the way back pressed.
QImage LookupBackground(int pressedMode, bool returnPressed) {
    using namespace lookup;
    const QSize size(Px(kWidth), Px(kHeight));
    QImage image = MountedPaper(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    DrawDialogHeader(p, QStringLiteral("查"), QStringLiteral("查码"), QStringLiteral("编码 · 简码 · 拆分"));

    for (int i = 0; i < kModes; ++i)
        DrawSmallButton(p, LookupFace(kMode[i]), QString::fromUtf8(kModeNames[i]), i == pressedMode);
    // The field the query is written in.
    const QRectF field = QRectF(PxBox(kQuery)).adjusted(-6, 0.5, 0, -0.5);
    p.setPen(QPen(Rgb(kHairline), 1));
    p.setBrush(Rgb(kSheet));
    p.drawRoundedRect(field, 3, 3);

    // The sheet of the result.
    const QRectF sheet = QRectF(PxBox(kResultSheet));
    DrawLyingSheet(p, sheet);
    // A faint rule under the candidates' row, and one over the words.
    p.setPen(QPen(Rgb(kGuide), 1));
    const double under = Px(kPicksTop + kPicksHeight) + 2.5;
    p.drawLine(QPointF(Px(kPicksLeft), under), QPointF(Px(kPicksRight), under));
    const double overWords = Px(kWords.top) - 3.5;
    p.drawLine(QPointF(sheet.left() + 12, overWords), QPointF(sheet.right() - 12, overWords));

    DrawSmallButton(p, LookupFace(kReturn), QStringLiteral("返回"), returnPressed);
    return image;
}

void WriteLookupWindow(Output& out) {
    using namespace lookup;
    out.Bmp(kBackground, LookupBackground(-1, false));
    for (int i = 0; i < kModes; ++i) out.Bmp(kModePictures[i], Cut(LookupBackground(i, false), PxBox(kMode[i])));
    out.Bmp(kReturnDown, Cut(LookupBackground(-1, true), PxBox(kReturn)));
}

// The own-text window. `result`: the background of a sitting's end, else the
// chooser's; `pressed`: the button drawn pressed, for the picture cut from it.
QImage OwnBackground(bool result, const TwipBox* pressed) {
    using namespace own;
    const QSize size(Px(kWidth), Px(kHeight));
    QImage image = MountedPaper(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The window writes the note right of the title itself (LabelHeading).
    DrawDialogHeader(p, QStringLiteral("文"), QStringLiteral("自选文章"), QString());
    DrawSmallButton(p, LookupFace(kReturn), QStringLiteral("返回"), pressed == &kReturn);
    const QRectF sheet(PxBox(kReportSheet));
    DrawLyingSheet(p, sheet);
    if (result) {
        // A heading over a faint rule, the result line, what its figures mean;
        // the copy button under the sheet.
        const QRect line = PxBox(kResult);
        DrawText(p, QRectF(line.left(), sheet.top() + 10, line.width(), 22), QStringLiteral("这一篇的成绩"),
                 BrushFont(14), Rgb(kInkSoft), Qt::AlignCenter, 2);
        p.setPen(QPen(Rgb(kGuide), 1));
        p.drawLine(QPointF(sheet.left() + 40, line.top() - 10.5), QPointF(sheet.right() - 40, line.top() - 10.5));
        const char* legend[] = {"速度 每分钟字数", "击键 每秒按键", "码长 每字按键", "回改 退格改掉的字",
                                "键准 没被退格的键"};
        const double step = (sheet.width() - 40) / 5;
        for (int i = 0; i < 5; ++i)
            DrawText(p, QRectF(sheet.left() + 20 + i * step, sheet.bottom() - 34, step, 20),
                     QString::fromUtf8(legend[i]), PlainFont(11), Rgb(kInkSoft), Qt::AlignCenter, 0);
        DrawSmallButton(p, LookupFace(kCopy), QStringLiteral("复制成绩"), pressed == &kCopy);
        return image;
    }
    DrawSmallButton(p, LookupFace(kPaste), QStringLiteral("粘贴文字"), pressed == &kPaste);
    DrawSmallButton(p, LookupFace(kOpen), QStringLiteral("打开文件"), pressed == &kOpen);

    // The shelf: a heading with a vermilion square, two columns ruled in Guide.
    const QRectF shelf(PxBox(kShelfSheet));
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(kVermilion));
    p.drawRect(QRectF(shelf.left() + 2, shelf.top() - 16, 7, 7));
    DrawText(p, QRectF(shelf.left() + 14, shelf.top() - 22, 200, 18), QStringLiteral("最近练过的文章"), BrushFont(13),
             Rgb(kInkSoft), Qt::AlignLeft | Qt::AlignVCenter, 1);
    DrawLyingSheet(p, shelf);
    p.setPen(QPen(Rgb(kGuide), 1));
    for (int column = 0; column < 2; ++column) {
        const double left = Px(kShelfLeft + column * kShelfColumn), right = left + Px(kShelfWidth);
        for (int row = 1; row < 5; ++row) {
            const double y = Px(kShelfTop + row * kShelfStep) + 0.5;
            p.drawLine(QPointF(left, y), QPointF(right, y));
        }
    }
    const double middle = Px(kShelfLeft + kShelfColumn) - 8.5;
    p.drawLine(QPointF(middle, shelf.top() + 8), QPointF(middle, shelf.bottom() - 8));
    return image;
}

void WriteOwnWindow(Output& out) {
    using namespace own;
    const QImage chooser = OwnBackground(false, nullptr);
    out.Bmp(kChooserBackground, chooser);
    out.Bmp(kResultBackground, OwnBackground(true, nullptr));
    const std::pair<const TwipBox*, const char*> drawn[] = {
        {&kPaste, kPasteDown}, {&kOpen, kOpenDown}, {&kReturn, kReturnDown}};
    for (const auto& [box, picture] : drawn) out.Bmp(picture, Cut(OwnBackground(false, box), PxBox(*box)));
    out.Bmp(kCopyDown, Cut(OwnBackground(true, &kCopy), PxBox(kCopy)));
    // The buttons offered only at times are drawn over the part of the background they cover.
    const auto over = [&](const TwipBox& b, auto draw) {
        const QRect box = PxBox(b);
        QImage picture = Cut(chooser, box).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-box.topLeft());
        draw(p, box);
        return picture;
    };
    for (int chosen = 0; chosen < 2; ++chosen) {
        out.Bmp(kDropPictures[chosen], over(kDrop, [&](QPainter& p, const QRect& box) {
                    DrawChoice(p, box, QString::fromUtf8(kDropLabel), chosen == 1, 13, 1, 1);
                }));
        out.Bmp(kKeepPictures[chosen], over(kKeep, [&](QPainter& p, const QRect& box) {
                    DrawChoice(p, box, QString::fromUtf8(kKeepLabel), chosen == 1, 13, 1, 1);
                }));
        const bool pressed = chosen == 1;
        out.Bmp(kStartPictures[chosen], over(kStart, [&](QPainter& p, const QRect& box) {
                    DrawSmallButton(p, QRectF(box).adjusted(0, 1, 0, -1), QString::fromUtf8(kStartLabel), pressed);
                }));
        out.Bmp(kResumePictures[chosen], over(kResume, [&](QPainter& p, const QRect& box) {
                    DrawSmallButton(p, QRectF(box).adjusted(0, 1, 0, -1), QString::fromUtf8(kResumeLabel), pressed);
                }));
    }
}

}  // namespace

void WriteDialogPictures(Output& out) {
    WriteOptionWindow(out);
    WriteHelpWindow(out);
    WriteLookupWindow(out);
    WriteOwnWindow(out);
}

}  // namespace qm::assets
