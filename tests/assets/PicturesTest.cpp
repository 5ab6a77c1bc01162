// The pictures the screens show: present, the size of their controls, in the
// theme's exact colours, and fitting the backgrounds they lie on.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <cmath>
#include <set>
#include <string>

#include "frame/FrameLayout.h"
#include "platform/Controls.h"
#include "platform/Theme.h"
#include "support/InstalledFiles.h"

namespace qm {
namespace {

using testing::InProgramFolder;

QImage Load(const std::string& programPath) { return testing::LoadPicture(programPath); }

QRgb Opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

std::string Hex(QRgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08X", c);
    return buf;
}

TEST(Pictures, MenuDialogAndSharedPicturesHaveTheirControlsSize) {
    struct Case {
        const char* path;
        int width, height;  // twips of the control showing it
    };
    const Case cases[] = {
        {"\\picture\\Login\\Main.GIF", 9600, 7185},
        {"\\picture\\Login\\Lianxi.GIF", 2385, 960},
        {"\\picture\\Login\\Lianxi_down.GIF", 2385, 960},
        {"\\picture\\Login\\Kongjian.GIF", 2385, 960},
        {"\\picture\\Login\\Kongjian_down.GIF", 2385, 960},
        {"\\picture\\Login\\Option.GIF", 1380, 345},
        {"\\picture\\Login\\Option_Down.GIF", 1380, 345},
        {"\\picture\\Login\\Help.GIF", 1380, 345},
        {"\\picture\\Login\\Help_Down.GIF", 1380, 345},
        {"\\picture\\Login\\Exit.GIF", 1380, 345},
        {"\\picture\\Login\\Exit_Down.GIF", 1380, 345},
        {"\\picture\\form\\EndMain.GIF", 4515, 3015},
        {"\\picture\\button\\button.GIF", 750, 750},
        {"\\picture\\button\\button@.GIF", 750, 750},
        {"\\picture\\pointer\\pointer.gif", 615, 375},
        {"\\picture\\other\\check.GIF", kCheckSize, kCheckSize},
        {"\\picture\\other\\check@.GIF", kCheckSize, kCheckSize},
    };
    for (const Case& c : cases) {
        const QImage image = Load(c.path);
        ASSERT_FALSE(image.isNull()) << c.path;
        EXPECT_EQ(image.width(), Px(c.width)) << c.path;
        EXPECT_EQ(image.height(), Px(c.height)) << c.path;
    }
}

TEST(Pictures, IconCarriesThreeSizes) {
    QImageReader reader(InProgramFolder("\\picture\\login\\logo.ico"));
    std::set<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        sides.insert(image.width());
    }
    EXPECT_EQ(sides, (std::set<int>{16, 32, 48}));
}

// Every background and every picture a practice screen's frame names.
TEST(Pictures, EveryFramePictureExistsAndFitsItsControl) {
    for (const FrameSpec& f : AllFrames()) {
        SCOPED_TRACE(f.formName);
        const QImage background = Load(f.background);
        ASSERT_FALSE(background.isNull()) << f.background;
        EXPECT_EQ(background.size(), QSize(640, 480));
        // The program draws its controls over a 24-bit picture.
        const QByteArray bmp = testing::ReadAll(f.background);
        ASSERT_GE(bmp.size(), 30);
        EXPECT_EQ(bmp.left(2), QByteArray("BM"));
        EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24u);

        for (const NavButtonSpec& b : f.nav) {
            const std::string path = f.HighlightOf(b);
            const QImage highlight = Load(path);
            ASSERT_FALSE(highlight.isNull()) << path;
            ASSERT_EQ(highlight.size(), QSize(Px(kNavWidth), Px(kNavHeight))) << path;
            // Opaque, and its outer edge is exactly the background around the button.
            const QPoint at(Px(kNavLeft), Px(b.top));
            for (int y = 0; y < highlight.height(); ++y)
                for (int x = 0; x < highlight.width(); ++x) {
                    ASSERT_EQ(qAlpha(highlight.pixel(x, y)), 255) << path;
                    const bool edge = x == 0 || y == 0 || x == highlight.width() - 1 || y == highlight.height() - 1;
                    if (edge) {
                        ASSERT_EQ(highlight.pixel(x, y), background.pixel(at + QPoint(x, y)))
                            << path << " at " << x << "," << y;
                    }
                }
            // Selected: vermilion where no letter falls.
            EXPECT_EQ(highlight.pixel(highlight.width() - 5, highlight.height() / 2), Opaque(theme::kVermilion))
                << path;
        }

        const int controlWidth = Px(f.bottomWidth);
        std::set<std::string> bottomPictures;
        for (const BottomButtonSpec& b : f.bottom) {
            bottomPictures.insert(b.restPicture);
            if (b.down) bottomPictures.insert(*b.down);
            if (!b.upPicture.empty()) bottomPictures.insert(b.upPicture);
        }
        for (const std::string& path : bottomPictures) {
            const QImage button = Load(path);
            ASSERT_FALSE(button.isNull()) << path;
            EXPECT_EQ(button.size(), QSize(Px(1380), Px(kBottomHeight))) << path;
            // Nothing is drawn beyond the narrowest control that shows it.
            for (int y = 0; y < button.height(); ++y)
                for (int x = controlWidth; x < button.width(); ++x)
                    ASSERT_EQ(qAlpha(button.pixel(x, y)), 0) << path << " at " << x << "," << y;
        }
    }
}

// A button picture at rest must look like the button the background already
// shows beneath it, so showing or emptying it changes nothing visible.
TEST(Pictures, RestingButtonsMatchTheBackgroundBeneathThem) {
    struct Case {
        const char* picture;
        const char* background;
        int left, top;  // twips
    };
    const Case cases[] = {
        {"\\picture\\Login\\Lianxi.GIF", "\\picture\\Login\\Main.GIF", 900, 2550},
        {"\\picture\\Login\\Kongjian.GIF", "\\picture\\Login\\Main.GIF", 900, 3690},
        {"\\picture\\Login\\Zhineng.GIF", "\\picture\\Login\\Main.GIF", 900, 4830},
        {"\\picture\\Login\\Option.GIF", "\\picture\\Login\\Main.GIF", 8040, 6000},
        {"\\picture\\Login\\Exit.GIF", "\\picture\\Login\\Main.GIF", 8040, 6720},
        {"\\picture\\button\\button.GIF", "\\picture\\form\\EndMain.GIF", 330, 1860},
        {"\\picture\\button\\Select.GIF", "\\picture\\form\\formjm.bmp", kBottomLeft, kBottomTops[0]},
        {"\\picture\\button\\Help.GIF", "\\picture\\form\\formzg.bmp", kBottomLeft, kBottomTops[1]},
        {"\\picture\\button\\Exit.GIF", "\\picture\\form\\formwz.bmp", kBottomLeft, kBottomTops[2]},
        {"\\picture\\other\\check.GIF", "\\picture\\form\\formdz.bmp", 8520, kCheckTop},
    };
    for (const Case& c : cases) {
        const QImage picture = Load(c.picture), background = Load(c.background);
        ASSERT_FALSE(picture.isNull() || background.isNull()) << c.picture;
        const QPoint at(Px(c.left), Px(c.top));
        int opaque = 0, far = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                if (qAlpha(p) == 0) continue;
                ++opaque;
                const QRgb b = background.pixel(at + QPoint(x, y));
                const int d =
                    std::abs(qRed(p) - qRed(b)) + std::abs(qGreen(p) - qGreen(b)) + std::abs(qBlue(p) - qBlue(b));
                if (d > 40) ++far;  // colour-table rounding and paper grain stay well below this
            }
        EXPECT_GT(opaque, picture.width() * picture.height() / 2) << c.picture;
        EXPECT_LE(far, opaque / 100) << c.picture << " differs from " << c.background;
    }
}

TEST(Pictures, ThemeColoursAreExactAndOverlaysAreTransparentAtTheirCorners) {
    struct Case {
        const char* path;
        int x, y;
        std::int64_t expected;  // 0xRRGGBB, or -1 for transparent
    };
    const Case cases[] = {
        {"\\picture\\Login\\Main.GIF", 10, 10, theme::kPaper},
        {"\\picture\\Login\\Lianxi.GIF", 0, 0, -1},
        {"\\picture\\Login\\Lianxi.GIF", 150, 32, theme::kSheet},
        {"\\picture\\Login\\Lianxi_down.GIF", 150, 32, theme::kPaperDeep},
        {"\\picture\\Login\\Lianxi.GIF", 14, 32, theme::kVermilion},
        {"\\picture\\button\\Select.GIF", 0, 0, -1},
        {"\\picture\\button\\Select.GIF", 84, 11, theme::kSheet},
        {"\\picture\\button\\Select_Down.GIF", 84, 11, theme::kPaperDeep},
        {"\\picture\\button\\button.GIF", 0, 0, -1},
        {"\\picture\\button\\button.GIF", 2, 25, theme::kVermilion},
        {"\\picture\\button\\button@.GIF", 3, 25, theme::kVermilionDeep},
        {"\\picture\\pointer\\pointer.gif", 0, 0, -1},
        {"\\picture\\pointer\\pointer.gif", 20, 4, theme::kVermilion},
        {"\\picture\\pointer\\pointer.gif", 20, 12, -1},
        {"\\picture\\other\\check.GIF", 6, 6, theme::kSheet},
        {"\\picture\\other\\check@.GIF", 2, 10, theme::kVermilion},
        {"\\picture\\form\\EndMain.GIF", 150, 188, theme::kPaper},
        {"\\picture\\form\\formjm.bmp", 2, 240, theme::kPaperDeep},
        {"\\picture\\form\\formjm.bmp", 160, 300, theme::kSheet},
        {"\\picture\\form\\formwz.bmp", 400, 180, theme::kSheet},
        {"\\picture\\form\\formwz.bmp", 400, 202, theme::kPaperDeep},  // the groove the marker bars lie in
    };
    for (const Case& c : cases) {
        const QImage image = Load(c.path);
        ASSERT_FALSE(image.isNull()) << c.path;
        const QRgb px = image.pixel(c.x, c.y);
        if (c.expected < 0)
            EXPECT_EQ(qAlpha(px), 0) << c.path << " at " << c.x << "," << c.y;
        else
            EXPECT_EQ(Hex(px), Hex(Opaque(static_cast<std::uint32_t>(c.expected))))
                << c.path << " at " << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace qm
