// The game screen: an evening sky over ink mountains, where the orange
// character flies and the figures above read in white; the ground line the
// figure stands on; the three buttons as the background shows them at rest;
// the figure drawn four ways and the explosion.
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Draw.h"
#include "Pictures.h"
#include "frame/GameLayout.h"
#include "platform/Controls.h"
#include "platform/Theme.h"

namespace qm::assets {

using namespace theme;

namespace {

QRect PxBox(const TwipBox& b) { return QRect(Px(b.left), Px(b.top), Px(b.width), Px(b.height)); }

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int shift) {
        const double x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(x + (y - x) * t)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// The sky from the top down to the horizon: night ink, dusk violet, a warm
// glow behind the mountains. The orange character (255, 128, 0) flies in
// the upper two thirds, where the sky is darkest.
struct SkyStop {
    int y;
    std::uint32_t rgb;
};
constexpr std::array<SkyStop, 4> kSky = {{{0, 0x151A29}, {210, 0x26304A}, {330, 0x4A4660}, {431, 0x94696A}}};
constexpr int kSkySteps = 16;  // palette steps between two stops

// The ground line: the figure's feet and the buttons stand on it; the
// target character at the bottom left lies below it.
constexpr int kGroundY = 431;
constexpr std::uint32_t kGround = 0x1B1B23;  // the earth below it
constexpr std::uint32_t kFarHills = 0x3A3A52;
constexpr std::uint32_t kNearHills = 0x272839;
constexpr std::uint32_t kMoon = 0xF1E6CF;
constexpr std::uint32_t kGold = 0xF6C04A;          // the flash of a shot and the heart of the explosion
constexpr std::uint32_t kOrange = kGameCharacter;  // the flying character's own colour

// A point of the figure's pictures: the box of the figure on screen and
// where its feet stand in it.
const QRect kFigureBox = PxBox(game::kFigure);
const int kFeetY = kGroundY - kFigureBox.top();

Palette GamePalette() {
    Palette p;
    for (auto c : {kPaper, kSheet, kPaperDeep, kHairline, kInk, kInkSoft, kVermilion, kVermilionDeep, kOnVermilion,
                   kGround, kFarHills, kNearHills, kMoon, kGold, kOrange, kWhite})
        p.Add(c);
    for (std::size_t i = 0; i + 1 < kSky.size(); ++i) p.Ramp(kSky[i].rgb, kSky[i + 1].rgb, kSkySteps);
    // Hills and their ridges against the sky.
    p.Ramp(kSky[2].rgb, kFarHills, 4).Ramp(kSky[3].rgb, kFarHills, 4).Ramp(kFarHills, kNearHills, 4);
    p.Ramp(kNearHills, kGround, 3).Ramp(kSky[2].rgb, kMoon, 8).Ramp(kSky[1].rgb, kMoon, 6);
    // Captions and figures over the sky and the ground, fields on the ground.
    p.Ramp(kSky[0].rgb, kHairline, 6).Ramp(kSky[0].rgb, kWhite, 6).Ramp(kGround, kHairline, 6);
    p.Ramp(kGround, kSheet, 4).Ramp(kSky[0].rgb, kVermilion, 4);
    // Buttons: cards and seals, at rest and pressed, and their edges over the hills.
    p.Ramp(kSheet, kInk, 10).Ramp(kSheet, kInkSoft, 6).Ramp(kSheet, kHairline, 3).Ramp(kSheet, kVermilion, 6);
    p.Ramp(kVermilion, kOnVermilion, 10).Ramp(kVermilionDeep, kOnVermilion, 8).Ramp(kPaperDeep, kVermilionDeep, 8);
    p.Ramp(kPaperDeep, kVermilion, 4).Ramp(kNearHills, kHairline, 4).Ramp(kNearHills, kVermilion, 4);
    p.Ramp(kSky[0].rgb, kSheet, 4);
    // The figure: straw hat, robe, lance and their edges over the sky.
    p.Ramp(kHairline, kInk, 6).Ramp(kSky[2].rgb, kSheet, 5).Ramp(kSky[2].rgb, kInk, 3).Ramp(kFarHills, kSheet, 4);
    p.Ramp(kSky[1].rgb, kSheet, 4).Ramp(kSky[1].rgb, kHairline, 4).Ramp(kPaper, kInk, 6);
    // Flashes: vermilion to gold to white.
    p.Ramp(kVermilion, kGold, 6).Ramp(kGold, kOnVermilion, 4).Ramp(kOrange, kGold, 3).Ramp(kSky[1].rgb, kGold, 5);
    p.Ramp(kSky[1].rgb, kVermilion, 5).Ramp(kSky[1].rgb, kOrange, 4).Ramp(kSky[2].rgb, kGold, 4);
    return p;
}

// A 4 × 4 ordered threshold in [0, 1): the sky takes the palette's steps in
// a fine pattern instead of bands.
double Bayer(int x, int y) {
    static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

std::uint32_t SkyAt(int x, int y) {
    for (std::size_t i = 0; i + 1 < kSky.size(); ++i) {
        const SkyStop a = kSky[i], b = kSky[i + 1];
        if (y > b.y && i + 2 < kSky.size()) continue;
        const double t = std::clamp((y - a.y) / static_cast<double>(b.y - a.y), 0.0, 1.0);
        const int step = std::min(kSkySteps, static_cast<int>(std::floor(t * kSkySteps + Bayer(x, y))));
        return Mix(a.rgb, b.rgb, step / static_cast<double>(kSkySteps));
    }
    return kSky.back().rgb;
}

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

// One range of hills: a ridge from noise, filled down to the ground.
QPainterPath Ridge(double base, double height, double scale, unsigned seed, double lowLeft) {
    QPainterPath path;
    path.moveTo(0, kGroundY + 1);
    for (int x = 0; x <= 640; x += 2) {
        const double u = x / scale;
        double y =
            base - height * (0.6 * Noise(u, seed) + 0.3 * Noise(u * 2.7, seed + 1) + 0.1 * Noise(u * 6.3, seed + 2));
        // Lower towards the left, so the figure stands against the open sky.
        const double open = std::clamp((x - lowLeft) / 160.0, 0.0, 1.0);
        y = kGroundY - (kGroundY - y) * (0.35 + 0.65 * open);
        path.lineTo(x, y);
    }
    path.lineTo(640, kGroundY + 1);
    path.closeSubpath();
    return path;
}

// Captions of the figures at the top, the code and hint fields at the bottom.
void DrawFields(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    DrawSeal(p, QRectF(16, 17, 28, 28), QStringLiteral("戏"), Rgb(kVermilion), Rgb(kOnVermilion), true);
    struct Caption {
        const char* text;
        TwipBox box;
    };
    for (const Caption& c :
         {Caption{"时间", game::kTime}, Caption{"总数", game::kCount}, Caption{"正确率%", game::kCorrect}}) {
        const QRect r = PxBox(c.box);
        DrawText(p, QRectF(r.left() - 72, r.top(), 68, r.height()), QString::fromUtf8(c.text), BrushFont(13),
                 Rgb(kHairline), Qt::AlignRight | Qt::AlignVCenter);
        p.fillRect(QRectF(r.left() - 2, r.bottom() + 2, r.width() + 2, 1), Rgb(Mix(kSky[0].rgb, kHairline, 0.5)));
    }
    // The fields stand on the earth: light sheets with a hairline, where the code and hint appear.
    for (auto [box, caption] : {std::pair{game::kCodeLine, "编码"}, std::pair{game::kHintLine, "提示"}}) {
        const QRect r = PxBox(box);
        const QRectF field(r.left() - 5.5, kGroundY + 12.5, r.width() + 10, 33);
        p.setPen(QPen(Rgb(kHairline), 1));
        p.setBrush(Rgb(kSheet));
        p.drawRoundedRect(field, 3, 3);
        DrawText(p, QRectF(field.left() - 46, field.top(), 40, field.height()), QString::fromUtf8(caption),
                 BrushFont(14), Rgb(kHairline), Qt::AlignRight | Qt::AlignVCenter);
    }
    p.restore();
}

// The sky, the moon, the hills, the ground and the fields, without the buttons.
QImage Scene() {
    QImage image(640, 479, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] = 0xFF000000u | (y < kGroundY ? SkyAt(x, y) : kGround);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A few stars, faint, always the same.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const double x = 8 + u(rng) * 624, y = 8 + u(rng) * u(rng) * 300;
        const double bright = 0.35 + 0.5 * u(rng);
        p.setBrush(Rgb(Mix(SkyAt(static_cast<int>(x), static_cast<int>(y)), kMoon, bright)));
        const double r = u(rng) < 0.15 ? 1.1 : 0.7;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // The moon rising over the hills, below the character's path.
    const QPointF moon(392, 238);
    QPainterPath disc, shade;
    disc.addEllipse(moon, 17, 17);
    shade.addEllipse(moon + QPointF(7, -5), 15, 15);
    p.setBrush(Rgb(kMoon));
    p.drawPath(disc.subtracted(shade));
    // Two ranges of ink hills, the nearer darker.
    p.setBrush(Rgb(kFarHills));
    p.drawPath(Ridge(360, 70, 70, 21, 120));
    p.setBrush(Rgb(kNearHills));
    p.drawPath(Ridge(405, 46, 46, 33, 160));
    p.setBrush(Rgb(kGround));
    p.drawRect(QRectF(0, kGroundY, 640, 479 - kGroundY));
    // The ground line.
    p.fillRect(QRectF(0, kGroundY, 640, 1), Rgb(kHairline));
    p.fillRect(QRectF(0, kGroundY - 1, 640, 1), Rgb(Mix(kNearHills, kHairline, 0.25)));
    DrawFields(p);
    return image;
}

// The three buttons, at rest or pressed.
void DrawPlay(QPainter& p, bool pressed) {
    // The stamp whole: clear of the ground line and inside its button, its
    // edges clean (no worn specks that read as a cut).
    const QRect b = PxBox(game::kPlay.box);
    const QRectF seal(b.left() + 7.5, kGroundY - 5 - 70, 70, 70);
    if (pressed)
        DrawSeal(p, seal.adjusted(1, 1, -1, -1), QStringLiteral("开始"), Rgb(kVermilionDeep), Rgb(kOnVermilion), false);
    else
        DrawSeal(p, seal, QStringLiteral("开始"), Rgb(kVermilion), Rgb(kOnVermilion), false);
}

void DrawExit(QPainter& p, bool pressed) {
    const QRect b = PxBox(game::kExit.box);
    DrawMenuButton(p, QRectF(b.left() + 1, kGroundY - 64, 159, 64), QStringLiteral("返"), QStringLiteral("返回"),
                   QStringLiteral("回到主菜单"), pressed);
}

void DrawOption(QPainter& p, bool pressed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect b = PxBox(game::kOption.box);
    const QRectF card(b.left() + 2.5, b.top() + 7.5, b.width() - 5, 41);
    p.setPen(QPen(Rgb(pressed ? kVermilion : kHairline), 1));
    p.setBrush(Rgb(pressed ? kPaperDeep : kSheet));
    p.drawRoundedRect(card, 5, 5);
    const double shift = pressed ? 1 : 0;
    DrawSeal(p, QRectF(card.left() + 9, card.top() + 8 + shift, 25, 25), QStringLiteral("选"),
             Rgb(pressed ? kVermilionDeep : kVermilion), Rgb(kOnVermilion), false);
    DrawText(p, QRectF(card.left() + 42, card.top() + shift, card.width() - 48, card.height()), QStringLiteral("选项"),
             BrushFont(20, true), Rgb(pressed ? kVermilionDeep : kInk), Qt::AlignLeft | Qt::AlignVCenter, 4);
    p.restore();
}

void DrawButtons(QPainter& p, bool pressed) {
    DrawPlay(p, pressed);
    DrawExit(p, pressed);
    DrawOption(p, pressed);
}

// ---- the figure ---------------------------------------------------------------

enum class Pose { Rest, Left, Up, Right };

// The figure in a straw hat and a light robe with a vermilion sash, holding
// a bamboo fire lance: upright at his side at rest, raised towards the
// target when he fires, with the flash at its mouth. Drawn in the picture's
// own coordinates (100 × 200), feet on the ground line.
void DrawFigure(QPainter& p, Pose pose) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = 36, feet = kFeetY;
    const QColor ink = Rgb(kInk), robe = Rgb(kSheet), skin = Rgb(kPaper), straw = Rgb(kHairline);
    const QPen outline(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // How he holds the lance: its direction (degrees from the right, upwards)
    // and the hand nearer its butt. Aiming left he holds it beside his hat.
    struct Hold {
        double angle;
        QPointF rearHand;
    };
    const Hold hold = pose == Pose::Left    ? Hold{100, {cx - 17, feet - 72}}
                      : pose == Pose::Up    ? Hold{60, {cx + 10, feet - 78}}
                      : pose == Pose::Right ? Hold{27, {cx + 12, feet - 80}}
                                            : Hold{90, {cx + 27, feet - 62}};
    const double rad = hold.angle * std::numbers::pi / 180;
    const QPointF dir(std::cos(rad), -std::sin(rad));
    const QPointF rearHand = hold.rearHand;
    const QPointF butt = pose == Pose::Rest ? QPointF(rearHand.x(), feet - 1) : rearHand - dir * 12;
    const QPointF mouth = pose == Pose::Rest ? QPointF(rearHand.x(), feet - 98) : rearHand + dir * 40;
    const QPointF frontHand = rearHand + dir * 17;

    // Legs and shoes under the robe.
    p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 7, feet - 30), QPointF(cx - 9, feet - 4));
    p.drawLine(QPointF(cx + 7, feet - 30), QPointF(cx + 9, feet - 4));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(cx - 16, feet - 5, 11, 5), 2, 2);
    p.drawRoundedRect(QRectF(cx + 5, feet - 5, 11, 5), 2, 2);

    // The robe: wide at the hem, a vermilion sash at the waist.
    QPainterPath body;
    body.moveTo(cx - 11, feet - 96);
    body.cubicTo(cx - 16, feet - 80, cx - 19, feet - 50, cx - 21, feet - 26);
    body.lineTo(cx + 21, feet - 26);
    body.cubicTo(cx + 19, feet - 50, cx + 16, feet - 80, cx + 11, feet - 96);
    body.closeSubpath();
    p.setPen(outline);
    p.setBrush(robe);
    p.drawPath(body);
    p.setPen(QPen(Rgb(kInkSoft), 1));
    p.drawLine(QPointF(cx, feet - 92), QPointF(cx + 3, feet - 62));  // the robe's fold
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(kVermilion));
    p.drawRect(QRectF(cx - 17, feet - 64, 34, 5));
    QPainterPath tail;  // the sash's loose end
    tail.moveTo(cx - 12, feet - 60);
    tail.quadTo(cx - 17, feet - 50, cx - 15, feet - 40);
    tail.lineTo(cx - 11, feet - 41);
    tail.quadTo(cx - 12, feet - 50, cx - 8, feet - 60);
    tail.closeSubpath();
    p.drawPath(tail);

    // The head and the straw hat.
    p.setPen(outline);
    p.setBrush(skin);
    p.drawEllipse(QPointF(cx, feet - 106), 8, 9);
    QPainterPath hat;
    hat.moveTo(cx - 20, feet - 105);
    hat.quadTo(cx - 8, feet - 117, cx, feet - 126);
    hat.quadTo(cx + 8, feet - 117, cx + 20, feet - 105);
    hat.quadTo(cx, feet - 109, cx - 20, feet - 105);
    hat.closeSubpath();
    p.setBrush(straw);
    p.drawPath(hat);
    p.setPen(QPen(Rgb(Mix(kHairline, kInk, 0.45)), 0.8));
    for (double dx : {-9.0, 0.0, 9.0}) p.drawLine(QPointF(cx, feet - 124), QPointF(cx + dx, feet - 108));

    // The lance: bamboo joints and a vermilion band near the mouth.
    const QPointF along = (mouth - butt) / std::hypot(mouth.x() - butt.x(), mouth.y() - butt.y());
    const QPointF across(-along.y(), along.x());
    p.setPen(QPen(ink, 5.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(butt, mouth);
    p.setPen(QPen(Rgb(kInkSoft), 1));
    for (double t : {0.3, 0.55})
        p.drawLine(butt + (mouth - butt) * t - across * 2.4, butt + (mouth - butt) * t + across * 2.4);
    p.setPen(QPen(Rgb(kVermilion), 5.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(mouth - along * 9, mouth - along * 5);

    // Sleeves to the hands: at rest one hand on the lance, the other at his side.
    auto sleeve = [&](QPointF from, QPointF to) {
        p.setPen(QPen(ink, 8.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(from, to);
        p.setPen(QPen(robe, 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(from, to);
    };
    const QPointF leftShoulder(cx - 8, feet - 90), rightShoulder(cx + 8, feet - 90);
    std::vector<QPointF> hands;
    if (pose == Pose::Rest) {
        sleeve(rightShoulder, rearHand - QPointF(3, 0));
        sleeve(leftShoulder, QPointF(cx - 14, feet - 62));
        hands = {rearHand - QPointF(1, 0), QPointF(cx - 14, feet - 61)};
    } else if (pose == Pose::Left) {
        sleeve(rightShoulder, rearHand);
        sleeve(leftShoulder, frontHand);
        hands = {rearHand, frontHand};
    } else {
        sleeve(leftShoulder, rearHand);
        sleeve(rightShoulder, frontHand);
        hands = {rearHand, frontHand};
    }
    p.setPen(QPen(ink, 1));
    p.setBrush(skin);
    for (QPointF hand : hands) p.drawEllipse(hand, 3, 3);

    if (pose != Pose::Rest) {
        // The flash of the shot at the lance's mouth.
        const QPointF tip = mouth + dir * 4;
        QPainterPath flash;
        for (int i = 0; i < 10; ++i) {
            const double a = rad + (i - 4.5) * 0.32;
            const double r = i % 2 == 0 ? 11.0 : 5.0;
            const QPointF pt = tip + QPointF(std::cos(a), -std::sin(a)) * r;
            if (i == 0)
                flash.moveTo(pt);
            else
                flash.lineTo(pt);
        }
        flash.lineTo(tip);
        flash.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(kVermilion));
        p.drawPath(flash);
        p.setBrush(Rgb(kGold));
        p.drawEllipse(tip + dir * 2, 3.4, 3.4);
    }
    p.restore();
}

// ---- the explosion ------------------------------------------------------------

// A burst like a firework: a jagged vermilion star around an orange one and
// a gold heart, a few sparks and wisps of smoke. Transparent around it.
QImage Explosion() {
    const QRect box = PxBox(game::kExplosion);
    QImage image = Blank(box.width(), box.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(box.width() / 2.0, box.height() / 2.0 - 2);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    auto at = [&](double a, double r) { return c + QPointF(std::cos(a), std::sin(a)) * r; };
    auto star = [&](int spikes, double outer, double inner, double turn, QColor colour) {
        QPainterPath path;
        for (int i = 0; i < 2 * spikes; ++i) {
            const double a = turn + i * std::numbers::pi / spikes;
            const double r = i % 2 == 0 ? outer * (0.8 + 0.2 * u(rng)) : inner;
            if (i == 0)
                path.moveTo(at(a, r));
            else
                path.lineTo(at(a, r));
        }
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
    };
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(Mix(kSky[1].rgb, kHairline, 0.3)));
    for (int i = 0; i < 4; ++i) p.drawEllipse(at(i * std::numbers::pi / 2 + 0.5, 15), 8, 7);
    star(11, 29, 12, 0.1, Rgb(kVermilion));
    star(9, 21, 9, 0.4, Rgb(kOrange));
    p.setBrush(Rgb(kGold));
    p.drawEllipse(c, 9, 9);
    p.setBrush(Rgb(kOnVermilion));
    p.drawEllipse(c, 4.5, 4.5);
    p.setBrush(Rgb(kGold));
    for (int i = 0; i < 10; ++i) p.drawEllipse(at(u(rng) * 2 * std::numbers::pi, 22 + 6 * u(rng)), 1.4, 1.4);
    p.end();
    return image;
}

}  // namespace

void WriteGamePictures(Output& out) {
    const Palette palette = GamePalette();
    const QImage scene = Scene();
    QImage background = scene;
    {
        QPainter p(&background);
        DrawButtons(p, false);
    }
    out.Gif(game::kBackground, background, palette, false);

    // A button's pictures are cut from the screen: released as the background
    // shows it, pressed drawn over the scene without it.
    for (auto [b, draw] : {std::pair{game::kPlay, &DrawPlay}, std::pair{game::kOption, &DrawOption},
                           std::pair{game::kExit, &DrawExit}}) {
        const QRect box = PxBox(b.box);
        out.Gif(b.released, background.copy(box), palette, false);
        QImage pressed = scene.copy(box);
        QPainter p(&pressed);
        p.translate(-box.topLeft());
        draw(p, true);
        p.end();
        out.Gif(b.pressed, pressed, palette, false);
    }

    // The figure over the very pixels it covers, so its edges blend with them.
    for (auto [path, pose] :
         {std::pair{game::kFigureAtRest, Pose::Rest}, std::pair{game::kFigureAimingLeft, Pose::Left},
          std::pair{game::kFigureAimingUp, Pose::Up}, std::pair{game::kFigureAimingRight, Pose::Right}}) {
        QImage figure = background.copy(kFigureBox);
        QPainter p(&figure);
        DrawFigure(p, pose);
        p.end();
        out.Gif(path, figure, palette, false);
    }

    // The explosion lies anywhere in the sky: its edges blend with the sky where the character flies.
    out.Gif(game::kExplosionPicture, Flatten(Explosion(), kSky[1].rgb), palette, true);
}

}  // namespace qm::assets
