// The program at 200 %: the pictures drawn from their sharper twins, not
// blown up from their 1× files. This executable runs with QT_SCALE_FACTOR=2
// on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/FormMain.h"
#include "drills/chars/FormDz.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/headless/FakeMixer.h"
#include "platform/headless/Headless.h"
#include "support/InstalledFolder.h"
#include "support/TempFolder.h"

using namespace qm;

namespace {

QRect RectOf(const Control& c) {
    const auto& g = c.Geometry();
    return {Px(g.left), Px(g.top), Px(g.width), Px(g.height)};
}

double Luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// How much finer than its own 1× version a region of a 2× shot is: the shot
// is brought down to 1× (each 2 × 2 block averaged) and blown up again, both
// ways Qt blows a picture up (pixel doubling, smooth); what stays is the mean
// difference in brightness per device pixel against the closer of the two.
// A region drawn from a 1× picture comes back nearly as it was; one drawn at
// 2× loses its finest edges on the way.
double FinerThan1x(const QImage& shot, const QRect& logical) {
    const QImage region =
        shot.copy(QRect(logical.topLeft() * 2, logical.size() * 2)).convertToFormat(QImage::Format_RGB32);
    QImage down(region.width() / 2, region.height() / 2, QImage::Format_RGB32);
    for (int y = 0; y < down.height(); ++y)
        for (int x = 0; x < down.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy : {0, 1})
                for (int dx : {0, 1}) {
                    const QRgb c = region.pixel(2 * x + dx, 2 * y + dy);
                    r += qRed(c), g += qGreen(c), b += qBlue(c);
                }
            down.setPixel(x, y, qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
        }
    double closest = 1e9;
    for (Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const QImage up = down.scaled(region.size(), Qt::IgnoreAspectRatio, mode).convertToFormat(QImage::Format_RGB32);
        double sum = 0;
        for (int y = 0; y < region.height(); ++y)
            for (int x = 0; x < region.width(); ++x) sum += std::abs(Luma(region.pixel(x, y)) - Luma(up.pixel(x, y)));
        closest = std::min(closest, sum / (region.width() * region.height()));
    }
    return closest;
}

class Sharpness : public ::testing::Test {
protected:
    void SetUp() override {
        AppOverrides o;
        o.mixer = &mixer;
        o.random = &random;  // the same characters, so the same hint pictures, every run
        o.recordFile =
            std::filesystem::temp_directory_path() / ("qm-sharpness-" + std::to_string(::getpid()) + ".sqlite");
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
    headless::FakeRandom random;
    std::filesystem::path recordFile;
    std::unique_ptr<App> app;
};

// What a region drawn at 2× keeps beyond its 1× version (mean brightness
// difference per device pixel, 0 to 255). Drawn from the twins the four
// regions measured 4.9 to 6.4; from the 1× pictures blown up smoothly by the
// program (a folder without twins) 2.1 to 3.8; pixel doubled, 0. Hint
// pictures differ: drawn from their twins the plainer ones of the set keep
// only about 4.0, which is why the draws are fixed and the drill always shows
// the same, finer one.
constexpr double kSharp = 4.3;

TEST_F(Sharpness, TheMenuAndADrillAreDrawnAtTwiceTheirPixels) {
    ASSERT_DOUBLE_EQ(app->Backend().PixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    auto& menu = app->Screens().As<FormMain>(ScreenId::FormMain);
    const QImage menuShot = Shot(menu);
    ASSERT_EQ(menuShot.size(), QSize(Px(menu.width), Px(menu.height)) * 2) << "the window's device pixels";
    struct Region {
        const char* what;
        QRect logical;
    };
    const Region menuRegions[] = {
        {"the practice card (background)", RectOf(menu.ImageLx)},
        {"the exit button (a picture over it)", RectOf(menu.ImageExit)},
    };
    for (const auto& r : menuRegions) {
        EXPECT_GT(FinerThan1x(menuShot, r.logical), kSharp) << r.what;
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
        EXPECT_GT(FinerThan1x(dzShot, r.logical), kSharp) << r.what;
    }
}

// Which file a picture is drawn from at each density: a folder whose picture
// and twins are filled with colours of their own (1× red, 2× green, 3× blue),
// so the decoded image tells its source by its colour and its size.
TEST(TwinChoice, EachDensityTakesTheNextLargerTwinAndScalesItDownSmoothly) {
    qm::testing::TempFolder folder("qm-twin-choice");
    const auto write = [&](const std::string& name, QSize size, Qt::GlobalColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((folder.Path() / name).string()), "PNG"));
    };
    write("tile.png", {20, 10}, Qt::red);
    write("tile@2x.png", {40, 20}, Qt::green);
    write("tile@3x.png", {60, 30}, Qt::blue);
    write("wide.png", {20, 10}, Qt::red);  // a large picture: no 3× twin
    write("wide@2x.png", {40, 20}, Qt::green);
    const AssetResolver assets(folder.Path());
    headless::RecordingReports reports;
    struct Case {
        const char* path;
        double ratio;
        QSize pixels;
        double pictureRatio;
        QColor colour;
    };
    const Case cases[] = {
        {"\\tile.png", 1.0, {20, 10}, 1.0, Qt::red},   {"\\tile.png", 1.25, {25, 13}, 1.25, Qt::green},
        {"\\tile.png", 1.5, {30, 15}, 1.5, Qt::green}, {"\\tile.png", 2.0, {40, 20}, 2.0, Qt::green},
        {"\\tile.png", 2.5, {50, 25}, 2.5, Qt::blue},  {"\\tile.png", 3.0, {60, 30}, 3.0, Qt::blue},
        {"\\tile.png", 4.0, {60, 30}, 3.0, Qt::blue},  {"\\wide.png", 2.5, {40, 20}, 2.0, Qt::green},
        {"\\wide.png", 3.0, {40, 20}, 2.0, Qt::green},
    };
    for (const Case& c : cases) {
        const QImage image = DecodePicture(assets, reports, c.path, c.ratio);
        const std::string what = std::string(c.path) + " at " + std::to_string(c.ratio);
        EXPECT_EQ(image.size(), c.pixels) << what;
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), c.pictureRatio) << what;
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), c.colour) << what;
    }
    EXPECT_TRUE(reports.missing.empty());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
