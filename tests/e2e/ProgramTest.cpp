// The real program: Qt back end, real files of the generated program folder,
// real media commands (silent without a sound card), driven with Qt input.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>

#include "app/App.h"
#include "app/FormEnd.h"
#include "app/FormMain.h"
#include "drills/words/Formjm.h"
#include "platform/Encoding.h"

using namespace qm;

namespace {

// Records the media commands on their way to the real media layer.
class TappedMedia final : public IMedia {
public:
    IMedia* inner = nullptr;
    std::vector<std::string> commands;
    int sounds = 0;
    void SendCommand(const std::string& c) override {
        commands.push_back(c);
        if (inner) inner->SendCommand(c);
    }
    void PlaySound(const std::string& path, bool async) override {
        ++sounds;
        if (inner) inner->PlaySound(path, async);
    }
};

class QuietSystem final : public ISystem {
public:
    int beeps = 0;
    std::vector<std::u32string> errors;
    void Beep() override { ++beeps; }
    void ErrorBox(const std::u32string& text, const std::u32string&) override { errors.push_back(text); }
};

std::string ProgramFolder() {
    const char* dir = std::getenv("QM_DIR");
    return dir ? dir : "";
}

QPoint CentreOf(const Control& c) {
    const auto& g = c.Geometry();
    return {(g.left + g.width / 2) / kTwipsPerPixel, (g.top + g.height / 2) / kTwipsPerPixel};
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppOverrides o;
        o.media = &media;
        o.system = &system;
        app = std::make_unique<App>(ProgramFolder(), o);
        media.inner = &app->RealMedia();
        app->Start();
        QApplication::processEvents();
    }
    void TearDown() override {
        app.reset();
        QApplication::processEvents();
    }
    FormWindow& WindowOf(Form& f) {
        FormWindow* w = app->Backend().WindowOf(f);
        EXPECT_NE(w, nullptr) << f.Name();
        return *w;
    }
    void Click(Form& f, const Control& c) { QTest::mouseClick(&WindowOf(f), Qt::LeftButton, {}, CentreOf(c)); }
    template <class T>
    T& Screen(ScreenId id) {
        return app->Screens().As<T>(id);
    }

    TappedMedia media;
    QuietSystem system;
    std::unique_ptr<App> app;
};

// Share of the window's pixels that differ from the colour drawn when no
// background picture could be loaded.
double PaintedShare(QWidget& w) {
    const QImage img = w.grab().toImage();
    const QColor blank(0xf4, 0xee, 0xe0);
    long painted = 0;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4)
            if (img.pixelColor(x, y) != blank) ++painted;
    return painted / static_cast<double>(((img.height() + 3) / 4) * ((img.width() + 3) / 4));
}

TEST_F(ProgramTest, TheMenuAppearsWithItsPicturesAndItsButtonsAnswer) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    FormWindow& w = WindowOf(menu);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(640, 479));
    EXPECT_GT(PaintedShare(w), 0.9) << "the menu background is not drawn";
    const std::string p = app->Prog().MusicPath();
    EXPECT_EQ(media.commands, (std::vector<std::string>{"close " + p, "open " + p + " alias Mainmidi", "play " + p}));
    EXPECT_TRUE(app->RealMedia().IsOpen("Mainmidi"));

    // Press and release the options button: its pictures change, the menu stays.
    const QImage before = w.grab().toImage();
    QTest::mousePress(&w, Qt::LeftButton, {}, CentreOf(menu.ImageOption));
    EXPECT_EQ(menu.ImageOption.picture, "\\picture\\Login\\Option_Down.GIF");
    QApplication::processEvents();
    EXPECT_NE(w.grab().toImage(), before) << "the pressed picture is not drawn";
    QTest::mouseRelease(&w, Qt::LeftButton, {}, CentreOf(menu.ImageOption));
    EXPECT_EQ(menu.ImageOption.picture, "\\picture\\Login\\Option.GIF");
    EXPECT_TRUE(menu.Loaded());
    EXPECT_EQ(media.sounds, 1);
    EXPECT_TRUE(system.errors.empty());
}

TEST_F(ProgramTest, TheEndDialogIsConfirmedWithItsButton) {
    auto& end = Screen<formend>(ScreenId::formend);
    app->Prog().sv.windows.Show(end);
    FormWindow& w = WindowOf(end);
    ASSERT_TRUE(w.isVisible());
    EXPECT_GT(PaintedShare(w), 0.9);
    Click(end, end.ImageOk);
    EXPECT_FALSE(end.Loaded());
    EXPECT_EQ(app->Prog().opts.EndAcknowledged, 1);
}

TEST_F(ProgramTest, ExitClosesTheMusicAndEndsTheProgram) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    FormWindow& w = WindowOf(menu);
    media.commands.clear();
    Click(menu, menu.ImageExit);
    const std::string p = app->Prog().MusicPath();
    EXPECT_EQ(media.commands, (std::vector<std::string>{"close " + p, "close Mainmidi"}));
    EXPECT_TRUE(app->Backend().HasEnded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(app->RealMedia().IsOpen("Mainmidi"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qa(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
