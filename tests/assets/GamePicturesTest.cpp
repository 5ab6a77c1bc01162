// The game's pictures: the sky lets the orange character and the white
// figures read, the buttons' pictures fit the background they lie on, the
// figure stands on the ground line in all four of its pictures, and the
// explosion is cut out.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "frame/GameLayout.h"
#include "platform/Controls.h"
#include "platform/Theme.h"
#include "support/InstalledFiles.h"

namespace qm {
namespace {

QRect PxBox(const TwipBox& b) { return QRect(Px(b.left), Px(b.top), Px(b.width), Px(b.height)); }

QImage Load(const std::string& programPath) { return testing::LoadPicture(programPath); }

double Luminance(QRgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Share of the pixels of `box` against which `colour` has less than `ratio`.
double ShareBelow(const QImage& image, const QRect& box, QRgb colour, double ratio) {
    int below = 0, all = 0;
    for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x, ++all)
            if (Contrast(image.pixel(x, y), colour) < ratio) ++below;
    return all ? static_cast<double>(below) / all : 0;
}

class GamePictures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(background.size(), QSize(Px(game::kWidth), Px(game::kHeight))); }
    const QImage background = Load(game::kBackground);
};

TEST_F(GamePictures, TheOrangeCharacterAndTheWhiteFiguresReadAgainstTheSky) {
    // Every place the flying character takes: x from -299 by 20, y = x² / 512 + kPathTop,
    // drawn from the window's origin (-300, -480). Large text wants 3 : 1; a star may fall
    // short. The path stays below the row of figures.
    const QRect flying = PxBox(game::kFlyingChar);
    for (int x = -299; x < 300; x += 20) {
        const double y = x * x / 512.0 + game::kPathTop;
        QRect box(x + 300, static_cast<int>(std::lround(y + 480)), flying.width(), flying.height());
        EXPECT_LT(ShareBelow(background, box, qRgb(255, 128, 0), 3.0), 0.01) << "x = " << x;
    }
    for (const TwipBox& b : {game::kTime, game::kCount, game::kCorrect})
        EXPECT_LT(ShareBelow(background, PxBox(b), qRgb(255, 255, 255), 7.0), 0.01) << b.left;
    // The target at the bottom left stands on the ground.
    EXPECT_LT(ShareBelow(background, PxBox(game::kTargetChar), qRgb(255, 128, 0), 4.5), 0.01);
}

TEST_F(GamePictures, TheCodeAndHintLinesLieOnLightFields) {
    for (const TwipBox& b : {game::kCodeLine, game::kHintLine}) {
        const QRect text = PxBox(b).adjusted(0, 0, 0, -(PxBox(b).height() - 17));  // where a line of text stands
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                ASSERT_EQ(background.pixel(x, y), 0xFF000000u | theme::kSheet) << x << "," << y;
    }
}

TEST_F(GamePictures, ButtonsAreTheBackgroundAtRestAndChangeWhenPressed) {
    for (const game::GameButton& b : {game::kPlay, game::kOption, game::kExit}) {
        SCOPED_TRACE(b.name);
        const QRect box = PxBox(b.box);
        const QImage released = Load(b.released), pressed = Load(b.pressed);
        ASSERT_EQ(released.size(), box.size());
        ASSERT_EQ(pressed.size(), box.size());
        EXPECT_EQ(released, background.copy(box)) << "the released picture must not show where it lies";
        int changed = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) changed += pressed.pixel(x, y) != released.pixel(x, y);
        EXPECT_GT(changed, box.width() * box.height() / 20) << "the press must show";
        EXPECT_EQ(pressed.pixel(0, 0), released.pixel(0, 0)) << "the corners lie outside the button";
    }
}

// The ground line: the first row below `from` of the light line across the whole width.
int GroundLine(const QImage& background, int from) {
    for (int y = from; y < background.height(); ++y) {
        bool line = true;
        for (int x = 0; x < background.width() && line; x += 7)
            line = background.pixel(x, y) == (0xFF000000u | theme::kHairline);
        if (line) return y;
    }
    return -1;
}

// The 开始 stamp, at rest and pressed, lies whole inside its button and
// stands clear of the ground line: no edge of it lost in the ground.
TEST_F(GamePictures, TheStartStampIsDrawnWholeAboveTheGround) {
    const QRect box = PxBox(game::kPlay.box);
    const int ground = GroundLine(background, box.top());
    ASSERT_GT(ground, box.top());
    for (const char* path : {game::kPlay.released, game::kPlay.pressed}) {
        SCOPED_TRACE(path);
        const QImage stamp = Load(path);
        QRect seal;  // the stamp's own ink: the theme's vermilions
        for (int y = 0; y < stamp.height(); ++y)
            for (int x = 0; x < stamp.width(); ++x) {
                const QRgb c = stamp.pixel(x, y) & 0xFFFFFFu;
                if (c == theme::kVermilion || c == theme::kVermilionDeep) seal |= QRect(x, y, 1, 1);
            }
        ASSERT_GT(seal.width(), 60);
        EXPECT_NEAR(seal.width(), seal.height(), 2);  // square: nothing cut off
        EXPECT_GE(seal.left(), 2);
        EXPECT_GE(seal.top(), 0);
        EXPECT_LE(seal.right(), stamp.width() - 3);
        EXPECT_LE(box.top() + seal.bottom(), ground - 3) << "the stamp stands on the ground, not in it";
    }
}

TEST_F(GamePictures, TheFigureStandsOnTheGroundLineInEachOfItsPictures) {
    const QRect box = PxBox(game::kFigure);
    const int ground = GroundLine(background, box.top());
    ASSERT_GT(ground, box.top());
    std::vector<QImage> pictures;
    for (const char* path :
         {game::kFigureAtRest, game::kFigureAimingLeft, game::kFigureAimingUp, game::kFigureAimingRight}) {
        SCOPED_TRACE(path);
        const QImage figure = Load(path);
        ASSERT_EQ(figure.size(), box.size());
        const QImage under = background.copy(box);
        int lowest = -1, drawn = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                if (figure.pixel(x, y) != under.pixel(x, y)) lowest = std::max(lowest, y), ++drawn;
        EXPECT_EQ(lowest + box.top(), ground - 1) << "the feet end on the ground line";
        EXPECT_GT(drawn, 2000);
        for (const QImage& other : pictures) EXPECT_NE(figure, other);
        pictures.push_back(figure);
    }
}

TEST_F(GamePictures, TheExplosionIsCutOutAndBurnsInTheThemesVermilion) {
    const QImage yan = Load(game::kExplosionPicture);
    const QRect box = PxBox(game::kExplosion);
    ASSERT_EQ(yan.size(), box.size());
    for (QPoint corner : {QPoint(0, 0), QPoint(box.width() - 1, 0), QPoint(0, box.height() - 1),
                          QPoint(box.width() - 1, box.height() - 1)})
        EXPECT_EQ(qAlpha(yan.pixel(corner)), 0);
    int vermilion = 0, opaque = 0;
    for (int y = 0; y < yan.height(); ++y)
        for (int x = 0; x < yan.width(); ++x) {
            opaque += qAlpha(yan.pixel(x, y)) == 255;
            vermilion += yan.pixel(x, y) == (0xFF000000u | theme::kVermilion);
        }
    EXPECT_GT(opaque, box.width() * box.height() / 4);
    EXPECT_GT(vermilion, 100);
}

}  // namespace
}  // namespace qm
