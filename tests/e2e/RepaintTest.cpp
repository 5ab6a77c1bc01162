// What the Qt back end repaints after an event: the controls that changed,
// as regions, and nothing when nothing changed; what it draws piece by piece
// is what a whole repaint draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include "app/App.h"
#include "app/FormMain.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/headless/Headless.h"
#include "support/InstalledFolder.h"

using namespace qm;

namespace {

// The regions a window was asked to paint, one per paint.
class PaintLog final : public QObject {
public:
    explicit PaintLog(QWidget& w) : w_(w) { w_.installEventFilter(this); }
    ~PaintLog() override { w_.removeEventFilter(this); }
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }

private:
    QWidget& w_;
};

QRect RectOf(const Label& l) { return {Px(l.left), Px(l.top), Px(l.width), Px(l.height)}; }

// What the window holds on the screen, painted piece by piece, against a
// whole repaint of it.
void ExpectDrawnAsAWhole(QWidget& w) {
    QApplication::processEvents();
    const QImage onScreen = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), whole.size());
    EXPECT_TRUE(onScreen == whole) << "a piecewise repaint left the window different from a whole one";
}

struct Probe final : Form {
    Probe() : Form("Probe") {
        width = 4800;
        height = 3600;
        picture = "\\picture\\Login\\Main.GIF";
        DeclareImage(button, "button", 300, 300, 1380, 345).picture = "\\picture\\Login\\Option.GIF";
        DeclareLabel(code, "code", 300, 1500, 1500, 375).caption = U"g";
        DeclareLabel(hint, "hint", 300, 2100, 4200, 375);
        hint.transparent = false;
        hint.backColor = Color::Rgb(250, 250, 240);
        DeclareLabel(wide, "wide", 2100, 300, 600, 900).caption = U"一个放不下的很长的标题";
        wide.fontName = "隶书";
        wide.fontSize = 20.25;
        DeclarePlot(chart, "chart", 300, 2700, 3000, 750);
        chart.series = {{U"速度", kRight, false, {10, 30, 20}}};
        chart.leftMax = 30;
        SaveDesign();
    }
    Image button;
    Label code, hint, wide;
    Plot chart;
};

class QtBackendRepaint : public ::testing::Test {
protected:
    AssetResolver assets{qm::testing::InstalledFolder()};
    headless::RecordingReports reports;
    QtBackend backend{assets, reports};
    WindowManager windows{backend};
    Probe probe;
    int firstPaints = 0;

    FormWindow& Shown() {
        backend.onFirstPaint = [this] { ++firstPaints; };
        windows.Show(probe);
        FormWindow& w = *backend.WindowOf(probe);
        QApplication::processEvents();
        return w;
    }
    void TearDown() override {
        windows.End();
        QApplication::processEvents();
    }
};

TEST_F(QtBackendRepaint, OnlyWhatChangedIsRepainted) {
    FormWindow& w = Shown();
    PaintLog log(w);

    struct Case {
        const char* what;
        std::function<void()> change;
        QRegion expected;
    };
    // A picture is drawn at its own size.
    const QSize size = QPixmap(QString::fromStdString(assets.Resolve("\\picture\\Login\\Option.GIF")->string())).size();
    ASSERT_FALSE(size.isEmpty());
    const QRect button(QPoint(Px(300), Px(300)), size);
    const std::vector<Case> cases{
        {"a caption", [&] { probe.code.caption = U"gk"; }, RectOf(probe.code)},
        {"a colour", [&] { probe.code.foreColor = kWrong; }, RectOf(probe.code)},
        {"an opaque label's caption", [&] { probe.hint.caption = U"1. 五 2. 一l"; }, RectOf(probe.hint)},
        {"a picture", [&] { probe.button.Show("\\picture\\Login\\Option_Down.GIF"); }, button},
        {"a moved picture", [&] { probe.button.left = 1500; },
         QRegion(button) + QRect(QPoint(Px(1500), Px(300)), button.size())},
        {"a hidden label", [&] { probe.code.visible = false; }, RectOf(probe.code)},
        {"a chart's values", [&] { probe.chart.series[0].values.push_back(25); }, PlotRect(probe.chart)},
        {"a chart given the values it has", [&] { probe.chart.series[0].values = {10, 30, 20, 25}; }, QRegion()},
        {"nothing", [] {}, QRegion()},
        {"a value that does not show", [&] { probe.code.enabled = false; }, QRegion()},
    };
    for (const Case& c : cases) {
        log.regions.clear();
        c.change();
        backend.SyncAll();
        QApplication::processEvents();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(log.regions.empty()) << c.what << " repainted something";
            continue;
        }
        ASSERT_EQ(log.regions.size(), 1u) << c.what;
        EXPECT_EQ(log.regions[0], c.expected) << c.what;
    }
    ExpectDrawnAsAWhole(w);
    EXPECT_TRUE(reports.missing.empty());
}

TEST_F(QtBackendRepaint, ANewBackgroundRepaintsTheWholeWindow) {
    FormWindow& w = Shown();
    PaintLog log(w);
    probe.picture = "\\picture\\form\\formjm.bmp";
    backend.SyncAll();
    QApplication::processEvents();
    ASSERT_EQ(log.regions.size(), 1u);
    EXPECT_EQ(log.regions[0], QRegion(w.rect()));
    ExpectDrawnAsAWhole(w);
}

// A caption's line break starts a new line: 一 over 二, not 一二 side by side.
TEST_F(QtBackendRepaint, ACaptionBreaksWhereItsTextDoes) {
    FormWindow& w = Shown();
    Label& l = probe.code;
    l.left = 3000, l.top = 300, l.width = 1500, l.height = 1200;  // 100 × 80 pixels, clear of the others
    l.fontSize = 14;
    l.caption.clear();
    backend.SyncAll();
    QApplication::processEvents();
    const QRect area(200, 20, 100, 80);
    const QImage before = w.grab().toImage().copy(area);
    l.caption = U"一\n二";
    backend.SyncAll();
    QApplication::processEvents();
    const QImage after = w.grab().toImage().copy(area);
    QRect written;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) written |= QRect(x, y, 1, 1);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_LT(written.width(), 26) << "the two characters stand side by side";  // one character of 14 points
    EXPECT_GT(written.height(), 24) << "the second line is missing";
}

TEST_F(QtBackendRepaint, TheFirstPaintIsAnnouncedOnceAfterItHappened) {
    backend.onFirstPaint = [this] { ++firstPaints; };
    windows.Show(probe);
    EXPECT_EQ(firstPaints, 0) << "announced before anything was painted";
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(firstPaints, 1);
    probe.code.caption = U"x";
    backend.SyncAll();
    QApplication::processEvents();
    EXPECT_EQ(firstPaints, 1);
}

// The real program: a letter on the short-code screen repaints the code and
// hint fields and nothing else; its release repaints nothing.
TEST(ProgramRepaint, AKeyRepaintsTheFieldsItChangedAndItsReleaseNothing) {
    struct Quiet final : IMedia, ISystem {
        void SendCommand(const std::string&) override {}
        void PlaySound(const std::string&, bool) override {}
        void Beep() override {}
        void ErrorBox(const std::u32string&, const std::u32string&) override {}
    } quiet;
    App app(qm::testing::InstalledFolder(), AppOverrides{nullptr, nullptr, &quiet, &quiet});
    app.Start();
    auto& menu = app.Screens().As<FormMain>(ScreenId::FormMain);
    auto& jm = app.Screens().As<Formjm>(ScreenId::Formjm);
    app.Prog().sv.windows.Show(jm);
    app.Prog().sv.windows.Unload(menu);
    jm.Nav("ImageJm1").Click();
    app.Backend().SyncAll();
    FormWindow& w = *app.Backend().WindowOf(jm);
    QApplication::processEvents();

    PaintLog log(w);
    QTest::keyPress(&w, Qt::Key_G);
    QApplication::processEvents();
    ASSERT_EQ(log.regions.size(), 1u);
    const QRegion fields = QRegion(RectOf(jm.Labelbm)) + RectOf(jm.Labeljm);
    EXPECT_TRUE((log.regions[0] - fields).isEmpty()) << "more than the code and hint fields were repainted";
    EXPECT_FALSE(log.regions[0].intersected(RectOf(jm.Labelbm)).isEmpty());
    log.regions.clear();
    QTest::keyRelease(&w, Qt::Key_G);
    QApplication::processEvents();
    EXPECT_TRUE(log.regions.empty()) << "the release repainted";

    // A whole code handed in: cells, pointer and figures change, drawn as a whole repaint would.
    QTest::keyClicks(&w, "gggg");
    QTest::keyClick(&w, Qt::Key_Space);
    ExpectDrawnAsAWhole(w);
    app.Prog().sv.windows.End();
    QApplication::processEvents();
}

}  // namespace
