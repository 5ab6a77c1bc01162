// The program at 200 %: the pictures drawn from their sharper twins, not
// blown up. A picture blown up from its 1× file is made of 2 × 2 blocks of one
// colour each; a picture drawn at 2× has edges that fall inside such blocks.
// This executable runs with QT_SCALE_FACTOR=2 on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/App.h"
#include "app/FormMain.h"
#include "drills/chars/FormDz.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/headless/FakeMixer.h"
#include "support/InstalledFolder.h"

using namespace qm;

namespace {

QRect RectOf(const Control& c) {
    const auto& g = c.Geometry();
    return {Px(g.left), Px(g.top), Px(g.width), Px(g.height)};
}

// Of the aligned 2 × 2 blocks of device pixels inside `logical`, the share
// that hold more than one colour.
double MixedBlocks(const QImage& shot, const QRect& logical) {
    const QImage img = shot.convertToFormat(QImage::Format_RGB32);
    long mixed = 0, blocks = 0;
    for (int y = logical.top() * 2; y + 1 < (logical.bottom() + 1) * 2; y += 2)
        for (int x = logical.left() * 2; x + 1 < (logical.right() + 1) * 2; x += 2) {
            const QRgb a = img.pixel(x, y);
            ++blocks;
            if (img.pixel(x + 1, y) != a || img.pixel(x, y + 1) != a || img.pixel(x + 1, y + 1) != a) ++mixed;
        }
    return blocks ? static_cast<double>(mixed) / blocks : 0;
}

// The same measure on the 1× picture doubled: none, whatever the picture.
// (A check that the measure tells the two apart.)
QImage Doubled(const QImage& shot) {
    QImage oneX = shot.scaled(shot.width() / 2, shot.height() / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return oneX.scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

class Sharpness : public ::testing::Test {
protected:
    void SetUp() override {
        AppOverrides o;
        o.mixer = &mixer;
        o.recordFile = std::filesystem::temp_directory_path() / ("qm-sharpness-" + std::to_string(::getpid()) + ".sqlite");
        recordFile = o.recordFile;
        app = std::make_unique<App>(qm::testing::InstalledFolder(), o);
        app->Start();
        QApplication::processEvents();
    }
    void TearDown() override {
        app.reset();
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(recordFile.string() + end);
    }
    QImage Shot(Form& f) {
        QApplication::processEvents();
        FormWindow* w = app->Backend().WindowOf(f);
        EXPECT_NE(w, nullptr);
        return w ? w->grab().toImage() : QImage();
    }
    void Click(Form& f, const Control& c) {
        QTest::mouseClick(app->Backend().WindowOf(f), Qt::LeftButton, {}, RectOf(c).center());
        QApplication::processEvents();
    }

    headless::FakeMixer mixer;
    std::filesystem::path recordFile;
    std::unique_ptr<App> app;
};

// The share of mixed blocks a picture's drawn region must reach: captions,
// seals and rounded edges give well above it at 2×; the doubled picture has none.
constexpr double kSharp = 0.04;

TEST_F(Sharpness, TheMenuAndADrillAreDrawnAtTwiceTheirPixels) {
    ASSERT_DOUBLE_EQ(app->Backend().PixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    auto& menu = app->Screens().As<FormMain>(ScreenId::FormMain);
    const QImage menuShot = Shot(menu);
    ASSERT_EQ(menuShot.size(), QSize(1280, 960)) << "the window's device pixels";
    struct Region {
        const char* what;
        QRect logical;
    };
    const Region menuRegions[] = {
        {"the practice card (background)", RectOf(menu.ImageLx)},
        {"the exit button (a picture over it)", RectOf(menu.ImageExit)},
    };
    for (const auto& r : menuRegions) {
        EXPECT_GT(MixedBlocks(menuShot, r.logical), kSharp) << r.what;
        EXPECT_EQ(MixedBlocks(Doubled(menuShot), r.logical), 0) << r.what;
    }

    // The single-character drill with its split hint pictures.
    Click(menu, menu.ImageLx);
    auto& jm = app->Screens().As<Formjm>(ScreenId::Formjm);
    ASSERT_TRUE(jm.Loaded());
    Click(jm, jm.Nav("ImageDz"));
    auto& dz = app->Screens().As<FormDz>(ScreenId::FormDz);
    ASSERT_TRUE(dz.Loaded());
    Click(dz, dz.Nav("ImageDz2"));  // 拆分提示
    ASSERT_FALSE(dz.ImageTs.picture.empty());
    const QImage dzShot = Shot(dz);
    const Region dzRegions[] = {
        {"the navigation column (background)", QRect(0, 60, 120, 300)},
        {"the split hint picture", RectOf(dz.ImageTs)},
    };
    for (const auto& r : dzRegions) {
        EXPECT_GT(MixedBlocks(dzShot, r.logical), kSharp) << r.what;
        EXPECT_EQ(MixedBlocks(Doubled(dzShot), r.logical), 0) << r.what;
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
