// The real program: Qt back end, real files of the generated program folder,
// real media commands (silent without a sound card), driven with Qt input.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QElapsedTimer>
#include <QTest>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/App.h"
#include "app/FormEnd.h"
#include "app/FormMain.h"
#include "core/Radicals.h"
#include "drills/articles/Formwz.h"
#include "drills/chars/FormDz.h"
#include "drills/chars/FormDznan.h"
#include "drills/game/FormGame.h"
#include "drills/radicals/FormZg.h"
#include "drills/radicals/FormZgge.h"
#include "drills/shortcodes/Formjm.h"
#include "drills/words/FormCi.h"
#include "drills/words/FormCiMore.h"
#include "platform/Encoding.h"
#include "platform/headless/FakeMixer.h"
#include "platform/headless/Headless.h"
#include "support/HandInKeys.h"
#include "windows/FormHelp.h"
#include "windows/FormLookup.h"
#include "windows/FormOption.h"
#include "windows/FormOwn.h"
#include "windows/FormRecord.h"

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
        o.random = random;
        o.mixer = &mixer;
        o.recordFile = recordFile;
        app = std::make_unique<App>(ProgramFolder(), o);
        media.inner = &app->RealMedia();
        app->Start();
        QApplication::processEvents();
    }
    void TearDown() override {
        app.reset();
        QApplication::processEvents();
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(recordFile.string() + end);
    }
    // The shown total of the last sitting the record closed, -1 when none is.
    int LastShownTotal() {
        sqlite3* db = nullptr;
        int total = -1;
        if (sqlite3_open_v2(recordFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "SELECT shown_total FROM sitting WHERE shown_total IS NOT NULL ORDER BY id DESC",
                               -1, &q, nullptr);
            if (sqlite3_step(q) == SQLITE_ROW) total = sqlite3_column_int(q, 0);
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return total;
    }
    const std::filesystem::path recordFile =
        std::filesystem::temp_directory_path() / ("qm-program-test-" + std::to_string(::getpid()) + ".sqlite");
    FormWindow& WindowOf(Form& f) {
        FormWindow* w = app->Backend().WindowOf(f);
        EXPECT_NE(w, nullptr) << f.Name();
        return *w;
    }
    void Click(Form& f, const Control& c) { QTest::mouseClick(&WindowOf(f), Qt::LeftButton, {}, CentreOf(c)); }
    // Counts the ticks of a screen's timer from now on. The real timers fire
    // from the event loop, and on a busy machine later than their interval.
    static std::shared_ptr<int> CountTicks(Timer& t) {
        auto ticks = std::make_shared<int>(0);
        t.Tick = [ticks, tick = t.Tick] {
            if (tick) tick();
            ++*ticks;
        };
        return ticks;
    }
    // Runs the event loop until the counted timer has ticked once more; false
    // when it has not within 5 seconds.
    static bool WaitForTick(const std::shared_ptr<int>& ticks) {
        const int before = *ticks;
        return QTest::qWaitFor([&] { return *ticks > before; }, 5000);
    }
    template <class T>
    T& Screen(ScreenId id) {
        return app->Screens().As<T>(id);
    }

    TappedMedia media;
    QuietSystem system;
    IRandom* random = nullptr;  // the system's draws unless a test fixes them
    headless::FakeMixer mixer;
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

// Pixels of exactly the colour `c` where `label` stands in the window: the
// solid part of its caption's strokes, without their blended edges. How many
// there are depends on the text alone (a word cell of 以及 or 武汉 has 14, of
// 一个 22), so a caption drawn from a practice file is compared with itself
// as it was drawn before, in the untyped colour.
long PixelsOf(FormWindow& w, const Label& label, QColor c) {
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    long n = 0;
    for (int y = label.top / 15; y < (label.top + label.height) / 15; ++y)
        for (int x = label.left / 15; x < (label.left + label.width) / 15; ++x)
            if (shot.pixelColor(x, y) == c) ++n;
    return n;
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

// SIGTERM, SIGINT and SIGHUP (the terminal closed) once the sound library
// has started in the audio module (the one copy of it in the process, which
// this test links too; it takes SIGTERM and SIGINT for itself unless told
// not to): the program ends as its exit button does, with the dictionary and
// the music closed and the sitting written.
class QuitOnSignal : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitOnSignal, AfterASoundTheProgramEndsAsItsExitButtonDoes) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    Click(menu, menu.ImageLx);
    ASSERT_TRUE(jm.Loaded());
    ASSERT_EQ(media.sounds, 1);
    ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the sound library did not start";
    ASSERT_TRUE(app->Prog().dict.CodeDb.IsOpen());
    FormWindow& w = WindowOf(jm);
    QTest::keyClick(&w, Qt::Key_G);
    QTest::keyClick(&w, Qt::Key_Space);
    ASSERT_EQ(app->Prog().stats.figures.Total, 1);
    media.commands.clear();

    ASSERT_EQ(::kill(::getpid(), GetParam()), 0);
    QElapsedTimer waited;
    waited.start();
    while (!app->Backend().HasEnded() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(app->Backend().HasEnded()) << "the signal did not end the program";
    const std::string p = app->Prog().MusicPath();
    EXPECT_EQ(media.commands, (std::vector<std::string>{"close " + p, "close Mainmidi"}));
    EXPECT_FALSE(app->Prog().dict.CodeDb.IsOpen());
    EXPECT_FALSE(app->RealMedia().IsOpen("Mainmidi"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(LastShownTotal(), 1) << "the sitting was not ended and written before the program ended";
}

INSTANTIATE_TEST_SUITE_P(ProgramTest, QuitOnSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP), [](const auto& info) {
    return std::string(info.param == SIGTERM ? "Sigterm" : info.param == SIGINT ? "Sigint" : "Sighup");
});

// The longest code the dictionary of the program folder has for a character.
std::string FullCodeOf(const std::u32string& ch) {
    sqlite3* db = nullptr;
    std::string code;
    const std::string path = ProgramFolder() + "/lib/qm86.mdb";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT QM FROM \"86dz\" WHERE HZ = ?1 ORDER BY length(QM) DESC LIMIT 1", -1, &q,
                           nullptr);
        const std::string text = U32ToUtf8(ch);
        sqlite3_bind_text(q, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW) code = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return code;
}

TEST_F(ProgramTest, ALearnerTypesShortCodesFromTheMenu) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    Click(menu, menu.ImageLx);
    QApplication::processEvents();
    ASSERT_TRUE(jm.Loaded());
    EXPECT_FALSE(menu.Loaded());
    FormWindow& w = WindowOf(jm);
    EXPECT_TRUE(w.isVisible());
    EXPECT_GT(PaintedShare(w), 0.9) << "the short-code background is not drawn";

    Click(jm, jm.Nav("ImageJm1"));
    ASSERT_FALSE(jm.LabelDz[0].caption.empty());
    EXPECT_EQ(jm.Nav("ImageJm1").picture, "\\picture\\003\\select_005.GIF");

    // The first two cells, typed by their full codes: both turn green.
    const long firstInk = PixelsOf(w, jm.LabelDz[0], ThemeButtonText());
    ASSERT_GT(firstInk, 0) << "the first character is not drawn";
    for (int cell = 0; cell < 2; ++cell) {
        const std::u32string ch = jm.LabelDz[cell].caption;
        const std::string code = FullCodeOf(ch);
        ASSERT_FALSE(code.empty()) << U32ToUtf8(ch) << " has no code";
        QTest::keyClicks(&w, QString::fromStdString(code));
        if (!jm.Labelbm.caption.empty()) {
            // Several candidates: choose this character's number.
            int k = 0;
            const Matches last = LookupChars(app->Prog(), Utf8ToU32(code));
            for (int i = 0; i < last.MatchCount && i < 4; ++i)
                if (last.MatchText[static_cast<std::size_t>(i)] == ch) k = i + 1;
            ASSERT_GT(k, 0) << code;
            QTest::keyClick(&w, static_cast<char>('0' + k));
        }
        EXPECT_EQ(jm.LabelDz[cell].foreColor, kRight) << U32ToUtf8(ch) << " " << code;
    }
    // A wrong hand-in: the code of the first cell's character once more.
    const std::u32string third = jm.LabelDz[2].caption;
    const std::string wrong = FullCodeOf(jm.LabelDz[0].caption);
    if (jm.LabelDz[0].caption != third) {
        QTest::keyClicks(&w, QString::fromStdString(wrong));
        if (!jm.Labelbm.caption.empty()) QTest::keyClick(&w, Qt::Key_Space);
        EXPECT_EQ(jm.LabelDz[2].foreColor, kWrong);
        EXPECT_EQ(jm.LabelCount.caption, U"3");
        EXPECT_EQ(jm.LabelErr.caption, U"1");
        EXPECT_EQ(jm.LabelPercent.caption, U"66%");
    }
    EXPECT_TRUE(system.errors.empty());

    // The cells are drawn in their judging colours.
    EXPECT_EQ(PixelsOf(w, jm.LabelDz[0], QColor(0, 192, 0)), firstInk) << U32ToUtf8(jm.LabelDz[0].caption);

    Click(jm, jm.ImageExit);
    EXPECT_TRUE(app->Backend().HasEnded());
    EXPECT_FALSE(app->Prog().dict.CodeDb.IsOpen());
}

TEST_F(ProgramTest, ALearnerTypesALineOfWordsThenASayingAndComesBackForLongerWords) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    auto& ci = Screen<FormCi>(ScreenId::FormCi);
    auto& more = Screen<FormCiMore>(ScreenId::FormCiMore);
    const auto codes = qm::testing::CodesByText(ProgramFolder() + "/lib/qm86.mdb", "86cz");
    ASSERT_FALSE(codes.empty());
    auto keysFor = [&](const std::u32string& entry, int shown) {
        auto it = codes.find(entry);
        return it == codes.end() ? std::string()
                                 : qm::testing::HandInKeys(app->Prog(), CodeTable::Words, entry, it->second, shown);
    };

    Click(menu, menu.ImageLx);
    QApplication::processEvents();
    Click(jm, jm.Nav("ImageCi"));  // 五笔词汇
    QApplication::processEvents();
    ASSERT_TRUE(ci.Loaded());
    EXPECT_FALSE(jm.Loaded());
    FormWindow& w = WindowOf(ci);
    EXPECT_TRUE(w.isVisible());
    EXPECT_GT(PaintedShare(w), 0.9) << "the word screen's background is not drawn";
    EXPECT_TRUE(ci.LabelCi[0].caption.empty()) << "idle until a word length is chosen";

    Click(ci, ci.Nav("ImageCi2"));
    std::u32string line;
    for (int cell = 0; cell < 20; ++cell) line += ci.LabelCi[cell].caption;
    ASSERT_EQ(line.size(), 40u);
    bool spaceAfterFourth = false;
    for (int cell = 0; cell < 20; ++cell) {
        const std::u32string word = ci.LabelCi[cell].caption;
        std::string keys = keysFor(word, 3);
        ASSERT_FALSE(keys.empty()) << U32ToUtf8(word);
        // The first word whose four letters leave it alone is typed by them.
        bool byFourth = false;
        if (!spaceAfterFourth && cell < 19)
            for (const std::string& code : codes.at(word))
                if (code.size() == 4 && LookupWords(app->Prog(), Utf8ToU32(code)).MatchCount == 1) {
                    keys = code;
                    byFourth = true;
                    break;
                }
        const long ink = cell == 0 ? PixelsOf(w, ci.LabelCi[0], ThemeButtonText()) : 0;
        QTest::keyClicks(&w, QString::fromStdString(keys));
        if (byFourth) {
            // Handed in by its fourth letter; the space typed out of habit
            // leaves the next word waiting, not passed over.
            spaceAfterFourth = true;
            QTest::keyClick(&w, Qt::Key_Space);
            EXPECT_EQ(ci.Cells().Index(), cell + 1) << U32ToUtf8(word) << " " << keys;
            EXPECT_EQ(ci.LabelCi[cell + 1].foreColor, kUntyped);
            EXPECT_EQ(ci.LabelCount.caption, NumberText(cell + 1));
        }
        if (cell == 0) {
            EXPECT_EQ(ci.LabelCi[0].foreColor, kRight) << U32ToUtf8(word) << " " << keys;
            EXPECT_GT(ink, 0) << U32ToUtf8(word) << " is not drawn";
            EXPECT_EQ(PixelsOf(w, ci.LabelCi[0], QColor(0, 192, 0)), ink)
                << "the right word " << U32ToUtf8(word) << " is not drawn green";
        }
    }
    EXPECT_TRUE(spaceAfterFourth) << "no word of the line is handed in by its fourth letter";
    // The twentieth word brought the next line.
    EXPECT_EQ(ci.LabelCount.caption, U"20");
    EXPECT_EQ(ci.LabelErr.caption, U"0");
    EXPECT_EQ(ci.LabelPercent.caption, U"100%");
    EXPECT_EQ(ci.Cells().Index(), 0);
    EXPECT_EQ(ci.LabelCi[0].foreColor, kUntyped);
    EXPECT_EQ(ci.LabelCi[0].caption.size(), 2u);

    Click(ci, ci.Nav("ImageCimore"));
    QApplication::processEvents();
    ASSERT_TRUE(more.Loaded());
    EXPECT_FALSE(ci.Loaded());
    FormWindow& mw = WindowOf(more);
    EXPECT_TRUE(mw.isVisible());
    const std::u32string saying = more.LabelCi[0].caption;
    const std::string keys = keysFor(saying, 2);
    ASSERT_FALSE(keys.empty()) << U32ToUtf8(saying);
    const long sayingInk = PixelsOf(mw, more.LabelCi[0], ThemeButtonText());
    ASSERT_GT(sayingInk, 0) << U32ToUtf8(saying) << " is not drawn";
    QTest::keyClicks(&mw, QString::fromStdString(keys));
    EXPECT_EQ(more.LabelCi[0].foreColor, kRight) << U32ToUtf8(saying) << " " << keys;
    EXPECT_EQ(more.LabelCount.caption, U"21") << "the word screen's counts go on";
    EXPECT_EQ(PixelsOf(mw, more.LabelCi[0], QColor(0, 192, 0)), sayingInk) << "the right line is not drawn green";

    Click(more, more.Nav("ImageCi4"));
    QApplication::processEvents();
    ASSERT_TRUE(ci.Loaded());
    EXPECT_FALSE(more.Loaded());
    EXPECT_TRUE(WindowOf(ci).isVisible());
    EXPECT_EQ(ci.Nav("ImageCi4").picture, "\\picture\\004\\Select_008.GIF");
    EXPECT_EQ(ci.LabelCi[0].caption.size(), 4u);
    EXPECT_EQ(ci.LabelCi[19].fontSize, 14);
    EXPECT_TRUE(ci.TimerGetTime.enabled);
    EXPECT_EQ(app->Prog().handover.WordStartLength, 0);
    EXPECT_TRUE(app->Prog().dict.CodeDb.IsOpen());
    EXPECT_EQ(system.beeps, 0);
    EXPECT_TRUE(system.errors.empty());
}

TEST_F(ProgramTest, ALearnerTypesPoemLinesWithTheirPunctuation) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    auto& wz = Screen<Formwz>(ScreenId::Formwz);
    Click(menu, menu.ImageLx);
    QApplication::processEvents();
    Click(jm, jm.Nav("ImageWz"));
    QApplication::processEvents();
    ASSERT_TRUE(wz.Loaded());
    FormWindow& w = WindowOf(wz);
    EXPECT_GT(PaintedShare(w), 0.9) << "the article background is not drawn";

    Click(wz, wz.Nav("ImageTs"));
    ASSERT_FALSE(wz.LabelTitle.caption.empty());
    ASSERT_EQ(wz.CellsPerRow, 8);

    const auto codes = qm::testing::CodesByText(ProgramFolder() + "/lib/qm86.mdb", "86zk");
    ASSERT_FALSE(codes.empty());
    // Types the line of the current row: each character by a code that
    // offers it, with the space or its digit; the punctuation by its key.
    // Returns the characters typed, or -1 when one could not be typed.
    const std::map<char32_t, char> marks = {{U'，', ','}, {U'。', '.'}, {U'？', '?'}, {U'！', '!'},
                                            {U'；', ';'}, {U'：', ':'}, {U'、', '\\'}};
    auto typeRow = [&] {
        const int row = wz.CurRow;
        const std::u32string line = wz.LabelContent[row].caption;
        int characters = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::u32string ch = line.substr(i, 1);
            if (auto m = marks.find(ch[0]); m != marks.end()) {
                QTest::keyClick(&w, m->second);
            } else {
                ++characters;
                auto it = codes.find(ch);
                const std::string keys = it == codes.end()
                                             ? std::string()
                                             : qm::testing::HandInKeys(app->Prog(), CodeTable::All, ch, it->second, 3);
                if (keys.empty()) {
                    ADD_FAILURE() << U32ToUtf8(ch) << " is offered by none of its codes";
                    return -1;
                }
                QTest::keyClicks(&w, QString::fromStdString(keys));
            }
            if (wz.CurRow != row && wz.CurRow != row + 1) continue;  // a new page or article
            EXPECT_EQ(wz.CellsOf(row)[static_cast<int>(i)].caption, ch);
            EXPECT_EQ(wz.CellsOf(row)[static_cast<int>(i)].foreColor, kRight) << U32ToUtf8(ch);
        }
        return characters;
    };

    // The first line of the first poem, under its title.
    QTest::keyClick(&w, Qt::Key_Return);
    ASSERT_EQ(wz.CurRow, 1);
    const std::u32string first = wz.LabelContent[1].caption;
    const int typed = typeRow();
    ASSERT_GT(typed, 0);
    EXPECT_EQ(wz.LabelCount.caption, NumberText(typed));
    EXPECT_EQ(wz.LabelErr.caption, U"0");
    // The row ends with its line, however short, without Enter.
    EXPECT_LE(first.size(), 8u) << "a poem line wider than its row";
    EXPECT_EQ(wz.CurRow, 2);
    EXPECT_EQ(wz.CurCell, 0);

    // Drawn: the typed cells in green, the blue bar under the next row's first cell.
    EXPECT_GT(PixelsOf(w, wz.LabelC2[0], QColor(0, 192, 0)), 10);
    EXPECT_GT(PixelsOf(w, wz.LabelC3p[0], QColor(0, 0, 255)), 40);
    EXPECT_EQ(PixelsOf(w, wz.LabelC2p[0], QColor(0, 0, 255)), 0);

    // A line of seven fills its eight cells and moves on by itself.
    auto sevenHere = [&] { return wz.CurRow < 3 && wz.LabelContent[wz.CurRow].caption.size() == 8; };
    for (int passed = 0; !sevenHere() && passed < 300; ++passed) QTest::keyClick(&w, Qt::Key_Return);
    ASSERT_TRUE(sevenHere()) << "no seven-character line in the poem set";
    const int row = wz.CurRow;
    const std::u32string seven = wz.LabelContent[row].caption;
    const std::u32string errorsBefore = wz.LabelErr.caption;
    ASSERT_EQ(typeRow(), 7);
    EXPECT_EQ(wz.CurRow, row + 1);
    EXPECT_EQ(wz.CurCell, 0);
    EXPECT_EQ(wz.CellsOf(row)[7].caption, seven.substr(7));
    EXPECT_EQ(wz.LabelErr.caption, errorsBefore);
    EXPECT_TRUE(system.errors.empty());
}

// Pixels of exactly `colour` inside the place of a control (a label or a picture) in a shot.
long PixelsWithin(const QImage& shot, const Control& c, QColor colour) {
    const auto& g = c.Geometry();
    long n = 0;
    for (int y = g.top / kTwipsPerPixel; y < (g.top + g.height) / kTwipsPerPixel && y < shot.height(); ++y)
        for (int x = g.left / kTwipsPerPixel; x < (g.left + g.width) / kTwipsPerPixel && x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == colour) ++n;
    return n;
}

// The progress window as it is painted: the notebook's split pictures, and
// 错字练习 on the notebook page and on no other.
TEST_F(ProgramTest, TheNotebookIsPaintedWithItsSplitPicturesAndItsOwnButton) {
    for (const char32_t* t : {U"舞", U"舞", U"同"}) app->Record().Item({"FormDznan", "Dznan.txt", t, U"一", "g", false});
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& record = Screen<FormRecord>(ScreenId::FormRecord);
    Click(menu, menu.ImageRecord);
    QApplication::processEvents();
    ASSERT_TRUE(record.Loaded());
    FormWindow& w = WindowOf(record);
    const auto ink = [&](const Control& c) {
        const QImage shot = w.grab().toImage();
        const auto& g = c.Geometry();
        long n = 0;
        for (int y = Px(g.top); y < Px(g.top + g.height); ++y)
            for (int x = Px(g.left); x < Px(g.left + g.width); ++x) n += qGray(shot.pixel(x, y)) < 120;
        return n;
    };
    EXPECT_EQ(ink(record.ImagePractise), 0) << "错字练习 shows on the chart page";
    Click(record, record.ImageNotebook);
    QApplication::processEvents();
    EXPECT_GT(ink(record.ImagePractise), 40) << "错字练习 is missing on the notebook page";
    ASSERT_EQ(record.LabelBookChar[0].caption, U"舞");
    EXPECT_GT(ink(record.ImageBookSplit[0]), 150) << "舞's split picture is not painted";
    Click(record, record.ImageKeys);
    QApplication::processEvents();
    EXPECT_EQ(ink(record.ImagePractise), 0) << "错字练习 shows on the key map";
}

TEST_F(ProgramTest, ALearnerShootsTheFirstCharacterAndReturnsToTheMenu) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& game = Screen<FormGame>(ScreenId::FormGame);
    Click(menu, menu.ImageGame);
    QApplication::processEvents();
    ASSERT_TRUE(game.Loaded());
    EXPECT_FALSE(menu.Loaded());
    FormWindow& w = WindowOf(game);
    EXPECT_TRUE(w.isVisible());
    EXPECT_GT(PaintedShare(w), 0.9) << "the game's background is not drawn";

    Click(game, game.ImagePlay);
    EXPECT_TRUE(game.TimerGetTime.enabled);
    const std::u32string target = game.LabelGameHz[0].caption;
    ASSERT_FALSE(target.empty());
    QApplication::processEvents();
    EXPECT_GT(PixelsWithin(w.grab().toImage(), game.LabelGameHz[0], QColor(255, 128, 0)), 10)
        << "the flying character is not drawn in orange";

    // Its full code from the dictionary, in capitals; a number where several candidates remain.
    const std::string code = FullCodeOf(target);
    ASSERT_FALSE(code.empty()) << U32ToUtf8(target) << " has no code";
    QTest::keyClicks(&w, QString::fromStdString(code).toUpper());
    if (!game.Labelbm.caption.empty()) {
        int k = 0;
        const Matches last = LookupChars(app->Prog(), Utf8ToU32(code));
        for (int i = 0; i < last.MatchCount && i < 4; ++i)
            if (last.MatchText[static_cast<std::size_t>(i)] == target) k = i + 1;
        ASSERT_GT(k, 0) << code;
        QTest::keyClick(&w, static_cast<char>('0' + k));
    }
    EXPECT_EQ(game.ShotResult, 1) << U32ToUtf8(target) << " " << code;
    EXPECT_EQ(game.LabelGameHz[0].caption, U"");
    EXPECT_EQ(game.LabelCount.caption, U"1");
    EXPECT_EQ(game.LabelCorrect.caption, U"100");
    QApplication::processEvents();
    EXPECT_GT(PixelsWithin(w.grab().toImage(), game.ImageYan, QColor(0xB5, 0x40, 0x2F)), 50)
        << "the explosion is not drawn";

    // The game's own timer answers the hit: the gun sound, then the next character.
    const int soundsBefore = media.sounds;
    for (int waited = 0; game.ShotResult != 0 && waited < 3000; waited += 50) QTest::qWait(50);
    EXPECT_EQ(game.ShotResult, 0);
    EXPECT_EQ(media.sounds, soundsBefore + 1);
    EXPECT_EQ(game.ImageYan.picture, "");
    EXPECT_FALSE(game.LabelGameHz[0].caption.empty());

    media.commands.clear();
    Click(game, game.ImageExit);
    QApplication::processEvents();
    EXPECT_FALSE(game.Loaded());
    ASSERT_TRUE(menu.Loaded());
    EXPECT_TRUE(WindowOf(menu).isVisible());
    EXPECT_FALSE(app->Backend().HasEnded());
    EXPECT_FALSE(app->Prog().dict.CodeDb.IsOpen());
    const std::string p = app->Prog().MusicPath();
    EXPECT_EQ(media.commands, (std::vector<std::string>{"close " + p, "close Mainmidi", "close " + p,
                                                        "open " + p + " alias Mainmidi", "play " + p}));
    EXPECT_TRUE(system.errors.empty());
}

// Types the character of a cell by its full code, choosing it by its number
// when the code leaves several candidates.
void TypeRight(App& app, PracticeScreen& screen, QWidget& w, const std::u32string& ch) {
    const std::string code = FullCodeOf(ch);
    ASSERT_FALSE(code.empty()) << U32ToUtf8(ch) << " has no code";
    QTest::keyClicks(&w, QString::fromStdString(code));
    const Matches last = LookupChars(app.Prog(), Utf8ToU32(code));
    if (!screen.Labelbm.caption.empty()) {
        int k = 0;
        for (int i = 0; i < last.MatchCount && i < 4; ++i)
            if (last.MatchText[static_cast<std::size_t>(i)] == ch) k = i + 1;
        ASSERT_GT(k, 0) << code;
        QTest::keyClick(&w, static_cast<char>('0' + k));
    }
}

// The pixels of a control's rectangle in a grab of its window.
QImage Region(QWidget& w, const Control& c) {
    const auto& g = c.Geometry();
    return w.grab().toImage().copy(g.left / kTwipsPerPixel, g.top / kTwipsPerPixel, g.width / kTwipsPerPixel,
                                   g.height / kTwipsPerPixel);
}

// Every line wins its draw, so that each set is the line after the last one:
// with random draws the reader may take the same line twice in a row.
class SteadyDrawsTest : public ProgramTest {
protected:
    SteadyDrawsTest() { random = &draws; }
    headless::FakeRandom draws;
};

TEST_F(SteadyDrawsTest, ALearnerTypesSetsOfSingleCharactersWithTheirHints) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    auto& dz = Screen<FormDz>(ScreenId::FormDz);
    Click(menu, menu.ImageLx);
    Click(jm, jm.Nav("ImageDz"));
    ASSERT_TRUE(dz.Loaded());
    FormWindow& w = WindowOf(dz);
    EXPECT_GT(PaintedShare(w), 0.9) << "the single-character background is not drawn";
    const AssetResolver& assets = app->Prog().sv.assets;

    for (int k = 1; k <= 4; ++k) {
        const FormDz::Kind& kind = FormDz::kKinds[static_cast<std::size_t>(k - 1)];
        Click(dz, dz.Nav(kind.button));
        ASSERT_EQ(dz.RunningKind(), k);
        const std::u32string first = dz.LabelDz[0].caption + dz.LabelDz[1].caption + dz.LabelDz[2].caption +
                                     dz.LabelDz[3].caption + dz.LabelDz[4].caption;
        ASSERT_EQ(first.size(), 5u) << kind.file;
        const std::string picture = dz.ImageTs.picture;
        const std::u32string hintText = dz.LabelTs[1].caption;
        QApplication::processEvents();
        const QImage hintDrawn = Region(w, dz.ImageTs);
        if (kind.pictureFolder) {
            EXPECT_TRUE(assets.Resolve(picture)) << picture;
        } else {
            EXPECT_EQ(hintText.size(), 1u) << "the identification-code letter";
        }

        for (int cell = 0; cell < 5; ++cell) {
            const std::u32string ch = dz.LabelDz[cell].caption;
            TypeRight(*app, dz, w, ch);
            if (cell < 4) {
                EXPECT_EQ(dz.LabelDz[cell].foreColor, kRight) << U32ToUtf8(ch);
            }
        }
        // The fifth hand-in brought the next set and its hint.
        EXPECT_EQ(dz.Cells().Index(), 0);
        EXPECT_EQ(dz.LabelErr.caption, U"0") << kind.file;
        EXPECT_EQ(dz.LabelCount.caption, NumberText(5 * k));
        const std::u32string next = dz.LabelDz[0].caption + dz.LabelDz[1].caption + dz.LabelDz[2].caption +
                                    dz.LabelDz[3].caption + dz.LabelDz[4].caption;
        EXPECT_EQ(next.size(), 5u);
        EXPECT_NE(next, first) << kind.file;
        for (int cell = 0; cell < 5; ++cell) EXPECT_EQ(dz.LabelDz[cell].foreColor, kUntyped);
        if (kind.pictureFolder) {
            EXPECT_NE(dz.ImageTs.picture, picture);
            EXPECT_TRUE(assets.Resolve(dz.ImageTs.picture)) << dz.ImageTs.picture;
            QApplication::processEvents();
            EXPECT_NE(Region(w, dz.ImageTs), hintDrawn) << "the new hint is not drawn";
        } else {
            EXPECT_EQ(dz.LabelTs[1].caption.size(), 1u);
        }
    }

    // The difficult characters: six cells, each with its own split picture.
    auto& nan = Screen<FormDznan>(ScreenId::FormDznan);
    Click(dz, dz.Nav("ImageDz5"));
    ASSERT_TRUE(nan.Loaded());
    for (int cell = 0; cell < 6; ++cell) {
        EXPECT_EQ(nan.LabelDz[cell].caption.size(), 1u);
        EXPECT_TRUE(assets.Resolve(nan.ImageTs[cell].picture)) << nan.ImageTs[cell].picture;
    }
    FormWindow& nw = WindowOf(nan);
    for (int cell = 0; cell < 6; ++cell) TypeRight(*app, nan, nw, nan.LabelDz[cell].caption);
    EXPECT_EQ(nan.LabelCount.caption, U"6");
    EXPECT_EQ(nan.LabelErr.caption, U"0");
    EXPECT_TRUE(system.errors.empty());
}

// The options window over a running drill: painted, its knob dragged with the
// mouse and held at the track's end, closed again; the help window paged and
// closed; the drill beneath answers keys and ticks all along.
TEST_F(ProgramTest, OptionsAndHelpOpenOverARunningDrillAndCloseAgain) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    auto& opt = Screen<FormOption>(ScreenId::FormOption);
    auto& help = Screen<FormHelp>(ScreenId::FormHelp);
    Click(menu, menu.ImageLx);
    QApplication::processEvents();
    ASSERT_TRUE(jm.Loaded());
    Click(jm, jm.Nav("ImageJm1"));
    ASSERT_TRUE(jm.TimerGetTime.enabled);
    FormWindow& drill = WindowOf(jm);

    Click(jm, jm.ImageOption);
    QApplication::processEvents();
    ASSERT_TRUE(opt.Loaded());
    FormWindow& w = WindowOf(opt);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(option::kWidth / 15, option::kHeight / 15));  // 380 × 256
    EXPECT_GT(PaintedShare(w), 0.9) << "the options background is not drawn";
    EXPECT_EQ(mixer.writes.back(), (std::pair{MixerLine::Speakers, 26800L}));

    // Drag the knob 40 pixels right, then far past the track's right end; it
    // follows the pointer on the ticks of its timer.
    const auto knobTicks = CountTicks(opt.TimerGetTime);
    const QPoint knob = CentreOf(opt.ImageButton);
    QTest::mousePress(&w, Qt::LeftButton, {}, knob);
    EXPECT_EQ(opt.ImageButton.picture, "\\picture\\option\\button@.GIF");
    QTest::mouseMove(&w, knob + QPoint(40, 0));
    ASSERT_TRUE(WaitForTick(knobTicks));
    EXPECT_EQ(opt.KnobLeftPx(), 208);
    EXPECT_EQ(mixer.writes.back(), (std::pair{MixerLine::Speakers, 20800L}));
    QTest::mouseMove(&w, knob + QPoint(400, 3));
    ASSERT_TRUE(WaitForTick(knobTicks));
    EXPECT_EQ(opt.KnobLeftPx(), 316) << "held at the right end";
    QTest::mouseRelease(&w, Qt::LeftButton, {}, knob + QPoint(400, 3));
    EXPECT_EQ(opt.KnobMoved, 1);
    EXPECT_EQ(opt.KnobLeft, 316);
    EXPECT_FALSE(opt.TimerGetTime.enabled);
    EXPECT_EQ(mixer.writes.back(), (std::pair{MixerLine::Speakers, 31600L}));
    // The knob is drawn where it now is: its picture covers the track's right part.
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    EXPECT_NE(shot.pixelColor(316 + 22, 166), shot.pixelColor(168 + 22, 166)) << "the knob did not move on screen";

    // The drill beneath takes keys and ticks while the window is open.
    const int right = app->Prog().stats.figures.Right + app->Prog().stats.figures.Wrong;
    QTest::keyClicks(&drill, QStringLiteral("a"));
    QTest::keyClick(&drill, Qt::Key_Space);
    EXPECT_EQ(app->Prog().stats.figures.Right + app->Prog().stats.figures.Wrong, right + 1);
    jm.LabelTime.caption.clear();
    EXPECT_TRUE(WaitForTick(CountTicks(jm.TimerGetTime))) << "the drill's clock stopped beneath the window";
    EXPECT_FALSE(jm.LabelTime.caption.empty());

    Click(opt, opt.ImageExit);
    QApplication::processEvents();
    EXPECT_FALSE(opt.Loaded());
    EXPECT_TRUE(jm.Loaded());
    EXPECT_TRUE(jm.TimerGetTime.enabled);
    EXPECT_EQ(mixer.handlesAlive, 0);

    Click(jm, jm.ImageHelp);
    QApplication::processEvents();
    ASSERT_TRUE(help.Loaded());
    FormWindow& hw = WindowOf(help);
    EXPECT_EQ(hw.size(), QSize(640, 480));
    EXPECT_GT(PaintedShare(hw), 0.9);
    EXPECT_FALSE(help.Labelhelp[0].caption.empty()) << "the installed page 1";
    const std::u32string first = help.Labelhelp[0].caption;
    Click(help, help.ImageNpage);
    EXPECT_EQ(help.HelpPage, 2);
    EXPECT_NE(help.Labelhelp[0].caption, first);
    Click(help, help.ImageReturn);
    QApplication::processEvents();
    EXPECT_FALSE(help.Loaded());
    EXPECT_TRUE(jm.Loaded());
    EXPECT_TRUE(jm.TimerGetTime.enabled);
    EXPECT_TRUE(app->Prog().dict.CodeDb.IsOpen());
    EXPECT_TRUE(system.errors.empty());
}

// The options window over a running game: the knob dragged with the mouse,
// a level chosen; the character flies on beneath, and the level takes hold
// at the next Play.
TEST_F(ProgramTest, OptionsOpenOverARunningGameWhichFliesOn) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& game = Screen<FormGame>(ScreenId::FormGame);
    auto& opt = Screen<FormOption>(ScreenId::FormOption);
    Click(menu, menu.ImageGame);
    QApplication::processEvents();
    ASSERT_TRUE(game.Loaded());
    Click(game, game.ImagePlay);
    ASSERT_TRUE(game.TimerGetTime.enabled);
    ASSERT_EQ(game.TimerGetTime.interval, 300);

    Click(game, game.ImageOption);
    QApplication::processEvents();
    ASSERT_TRUE(opt.Loaded());
    FormWindow& w = WindowOf(opt);
    EXPECT_TRUE(w.isVisible());
    EXPECT_GT(PaintedShare(w), 0.9) << "the options background is not drawn";

    const double x0 = game.FlightX();
    const auto knobTicks = CountTicks(opt.TimerGetTime);
    const auto gameTicks = CountTicks(game.TimerGetTime);
    const QPoint knob = CentreOf(opt.ImageButton);
    QTest::mousePress(&w, Qt::LeftButton, {}, knob);
    QTest::mouseMove(&w, knob - QPoint(300, 0));
    // Two game ticks while the knob is held, and the knob's own after the move.
    ASSERT_TRUE(WaitForTick(gameTicks));
    ASSERT_TRUE(WaitForTick(gameTicks)) << "the game stopped beneath the window";
    ASSERT_TRUE(WaitForTick(knobTicks));
    EXPECT_EQ(opt.KnobLeftPx(), 144) << "held at the left end";
    QTest::mouseRelease(&w, Qt::LeftButton, {}, knob - QPoint(300, 0));
    EXPECT_EQ(mixer.writes.back(), (std::pair{MixerLine::Speakers, 14400L}));
    EXPECT_GT(game.FlightX(), x0) << "the character stopped beneath the window";

    Click(opt, opt.ImageLevel[2]);
    Click(opt, opt.ImageExit);
    QApplication::processEvents();
    EXPECT_FALSE(opt.Loaded());
    EXPECT_TRUE(game.Loaded());
    EXPECT_TRUE(game.TimerGetTime.enabled);
    EXPECT_EQ(game.TimerGetTime.interval, 300) << "the level waits for the next Play";
    Click(game, game.ImagePlay);
    EXPECT_EQ(game.TimerGetTime.interval, 100);
    EXPECT_TRUE(system.errors.empty());
}

// From the menu: both windows open over it and leave it as it was.
TEST_F(ProgramTest, OptionsAndHelpOpenOverTheMenu) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& opt = Screen<FormOption>(ScreenId::FormOption);
    auto& help = Screen<FormHelp>(ScreenId::FormHelp);
    Click(menu, menu.ImageOption);
    ASSERT_TRUE(opt.Loaded());
    Click(opt, opt.ImageLevel[2]);
    EXPECT_EQ(app->Prog().opts.LevelChoice, 2);
    Click(opt, opt.ImageExit);
    Click(menu, menu.ImageHelp);
    ASSERT_TRUE(help.Loaded());
    EXPECT_EQ(help.HelpPage, 1);
    Click(help, help.ImageReturn);
    QApplication::processEvents();
    EXPECT_FALSE(opt.Loaded());
    EXPECT_FALSE(help.Loaded());
    EXPECT_TRUE(menu.Loaded());
    EXPECT_TRUE(WindowOf(menu).isVisible());
}

// The code of a radical that set 4 drills, and one of another.
std::pair<std::string, std::string> CharacterRadicalCodes(int number) {
    std::string own, other;
    for (const Radical* r : BuiltInRadicals().WithRole(RadicalRole::Char))
        (r->number == number ? own : other) = r->code;
    return {own, other};
}

TEST_F(ProgramTest, ALearnerDrillsRadicalsAndKeyVersesFromTheMenu) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    auto& zg = Screen<FormZg>(ScreenId::FormZg);
    auto& ge = Screen<FormZgge>(ScreenId::FormZgge);
    const AssetResolver assets(ProgramFolder());
    Click(menu, menu.ImageLx);
    QApplication::processEvents();
    Click(jm, jm.Nav("ImageZg"));
    QApplication::processEvents();
    ASSERT_TRUE(zg.Loaded());
    EXPECT_FALSE(jm.Loaded());
    FormWindow& w = WindowOf(zg);
    EXPECT_GT(PaintedShare(w), 0.9) << "the radical background is not drawn";
    EXPECT_FALSE(zg.TimerGetTime.enabled) << "no set chosen yet";

    // Set 4, the radicals that are characters: the first answered by its own
    // code, the second by the code of another radical.
    Click(zg, zg.Nav("ImageZg4"));
    ASSERT_EQ(app->Prog().handover.RadicalSet, 4);
    std::vector<int> numbers;
    for (int i = 0; i < 2; ++i) {
        numbers.push_back(FormZg::NumberOf(app->Prog().texts.RadicalLines[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(assets.Resolve(zg.ImageZg[i].picture)) << zg.ImageZg[i].picture;
    }
    const auto [right, unused] = CharacterRadicalCodes(numbers[0]);
    const auto [ownOfSecond, wrong] = CharacterRadicalCodes(numbers[1]);
    ASSERT_FALSE(right.empty()) << numbers[0] << " is not a character radical";
    QTest::keyClicks(&w, QString::fromStdString(right));
    QTest::keyClicks(&w, QString::fromStdString(wrong));
    const std::string rightPicture = "\\picture\\other\\" + std::to_string(numbers[0] + 20000) + ".GIF";
    const std::string wrongPicture = "\\picture\\other\\" + std::to_string(numbers[1] + 10000) + ".GIF";
    EXPECT_EQ(zg.ImageZg[0].picture, rightPicture);
    EXPECT_EQ(zg.ImageZg[1].picture, wrongPicture);
    EXPECT_TRUE(assets.Resolve(rightPicture) && assets.Resolve(wrongPicture));
    EXPECT_EQ(zg.LabelCount.caption, U"2");
    EXPECT_EQ(zg.LabelErr.caption, U"1");
    EXPECT_EQ(zg.ImagePointer[2].picture, "\\picture\\pointer\\pointer.gif");
    // Every key typed was released: the on-screen keyboard shows it at rest.
    const int last = std::toupper(wrong.back()) - 'A';
    EXPECT_EQ(zg.Imageanj[last].picture, "/picture/zg/zg-" + std::to_string(last + 1) + ".GIF");
    EXPECT_TRUE(assets.Resolve(zg.Imageanj[last].picture));

    // Set 5: E shows its own key picture.
    Click(zg, zg.Nav("ImageZg5"));
    QTest::keyClick(&w, Qt::Key_E);
    EXPECT_EQ(zg.ImageKey.picture, "\\picture\\key\\0033.GIF");
    EXPECT_TRUE(assets.Resolve(zg.ImageKey.picture));

    // The key verses: the first line answered right, the second wrong.
    Click(zg, zg.Nav("ImageZg2"));
    QApplication::processEvents();
    ASSERT_TRUE(ge.Loaded());
    EXPECT_FALSE(zg.Loaded());
    FormWindow& gw = WindowOf(ge);
    const auto& lines = app->Prog().texts.RadicalLines;
    ASSERT_FALSE(lines[0].empty());
    const char first = static_cast<char>(lines[0][0]);
    const char notSecond = lines[1][0] == U'a' ? 'b' : 'a';
    QTest::keyClick(&gw, static_cast<char>(first));
    QTest::keyClick(&gw, notSecond);
    EXPECT_EQ(ge.Labelzg[0].foreColor, kRight);
    EXPECT_EQ(ge.Labelzg[1].foreColor, kWrong);
    EXPECT_EQ(ge.LabelPercent.caption, U"50%");
    EXPECT_GT(PixelsOf(gw, ge.Labelzg[0], QColor(0, 192, 0)), 20) << "the right line is not drawn green";
    EXPECT_GT(PixelsOf(gw, ge.Labelzg[1], QColor(255, 0, 0)), 20) << "the wrong line is not drawn red";

    // Back to the radicals with a set of the verse screen.
    Click(ge, ge.Nav("ImageZg3"));
    QApplication::processEvents();
    ASSERT_TRUE(zg.Loaded());
    EXPECT_EQ(app->Prog().handover.RadicalSet, 3);
    EXPECT_EQ(zg.ImageKey.picture, "\\picture\\key\\keyzg3.GIF");
    EXPECT_TRUE(system.errors.empty());
}

// A program folder holding only the set-4 file: every picture is missing,
// and the drill still judges every fourth key.
TEST(RadicalDrill, MissingPicturesDoNotStopTheJudging) {
    const auto folder = std::filesystem::temp_directory_path() / ("qm-no-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "source");
    {
        std::ofstream out(folder / "source" / "zg03.txt", std::ios::binary);
        for (int n : {10003, 10005, 10007}) out << "\\picture\\other\\" << n << ".GIF\r\n";
    }
    QuietSystem system;
    TappedMedia media;
    headless::FakeRandom random;  // d = 6: every line is taken, in file order
    headless::FakeMixer mixer;
    {
        App app(folder, AppOverrides{nullptr, &random, &system, &media, &mixer});
        app.Prog().handover.RadicalSet = 4;
        auto& zg = app.Screens().As<FormZg>(ScreenId::FormZg);
        app.Prog().sv.windows.Show(zg);
        FormWindow* w = app.Backend().WindowOf(zg);
        ASSERT_NE(w, nullptr);
        w->grab();
        QTest::keyClicks(w, QStringLiteral("abcdgghgfghg"));
        w->grab();
        const std::vector<std::string> pictures = {zg.ImageZg[0].picture, zg.ImageZg[1].picture, zg.ImageZg[2].picture};
        EXPECT_EQ(pictures, (std::vector<std::string>{"\\picture\\other\\20003.GIF", "\\picture\\other\\30005.GIF",
                                                      "\\picture\\other\\30007.GIF"}));
        EXPECT_EQ(zg.LabelCount.caption, U"3");
        EXPECT_EQ(zg.LabelErr.caption, U"1");
    }
    std::filesystem::remove_all(folder);
}

// A screen whose pictures are all missing still shows and draws its labels;
// every missing picture is reported once, however often it is drawn.
TEST(QtBackend, MissingPicturesShowNothingAndEachIsReportedOnce) {
    struct Probe final : Form {
        Probe() : Form("Probe") {
            picture = "\\picture\\nowhere.bmp";
            DeclareImage(a, "a", 150, 150, 600, 300).picture = "\\picture\\none.gif";
            DeclareImage(b, "b", 150, 600, 600, 300).picture = "\\..\\..\\etc\\passwd";
            DeclareLabel(l, "l", 1500, 1500, 3000, 600).caption = U"五笔";
            l.foreColor = Color::Rgb(255, 0, 0);
            l.fontName = "隶书";
            l.fontSize = 20.25;
            SaveDesign();
        }
        Image a, b;
        Label l;
    } probe;
    AssetResolver assets(std::filesystem::temp_directory_path() / "qm-no-such-folder");
    headless::RecordingReports reports;
    QtBackend backend(assets, reports);
    WindowManager windows(backend);
    windows.Show(probe);
    backend.WindowOf(probe)->grab();
    const QImage shot = backend.WindowOf(probe)->grab().toImage();
    EXPECT_EQ(reports.missing,
              (std::vector<std::string>{"picture \\picture\\nowhere.bmp", "picture \\picture\\none.gif",
                                        "picture \\..\\..\\etc\\passwd"}));
    long red = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 300; ++x)
            if (shot.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
    EXPECT_GT(red, 50) << "the label is not drawn";
    windows.End();
}

}  // namespace

int main(int argc, char** argv) {
    // A sound device that always opens, so that the sound library really starts.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    QApplication qa(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Pixels darker than the paper where a control stands in the window: its
// caption or picture is painted.
long InkedPixels(FormWindow& w, const Control& c) {
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    const auto& g = c.Geometry();
    long n = 0;
    for (int y = g.top / 15; y < (g.top + g.height) / 15; ++y)
        for (int x = g.left / 15; x < (g.left + g.width) / 15; ++x)
            if (qGray(shot.pixel(x, y)) < 120) ++n;
    return n;
}

TEST_F(ProgramTest, TheLookupWindowOpensFromTheMenuAndFromADrillAndPaintsTheCodes) {
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& lookup = Screen<FormLookup>(ScreenId::FormLookup);
    Click(menu, menu.ImageLookup);
    ASSERT_TRUE(lookup.Loaded());
    EXPECT_TRUE(menu.Loaded()) << "the window opens over the menu";
    FormWindow& w = WindowOf(lookup);
    EXPECT_GT(PaintedShare(w), 0.9) << "the window's background is not drawn";

    // 赢 by its pinyin: the candidates turned with the arrows, chosen by digit.
    QTest::keyClicks(&w, "ying");
    std::size_t at = 0;
    while (at < lookup.items.size() && lookup.items[at].text != U"赢") ++at;
    ASSERT_LT(at, lookup.items.size());
    for (std::size_t row = 0; row < at / lookup::kPicks; ++row) QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, static_cast<char>('0' + (at % lookup::kPicks + 1) % 10));
    EXPECT_EQ(lookup.LabelBig.caption, U"赢");
    EXPECT_EQ(lookup.LabelLine[0].caption, U"全码  YNKY");
    EXPECT_GT(InkedPixels(w, lookup.LabelLine[0]), 40) << "the code is not painted";
    EXPECT_GT(InkedPixels(w, lookup.ImageSplit), 40) << "the split is not painted";
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(lookup.Loaded());

    // Over a running drill, by the key written on the frame's button.
    Click(menu, menu.ImageLx);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    ASSERT_TRUE(jm.Loaded());
    Click(jm, jm.Nav("ImageJm1"));
    EXPECT_TRUE(jm.TimerGetTime.enabled);
    QTest::keyClick(&WindowOf(jm), Qt::Key_F2);
    ASSERT_TRUE(lookup.Loaded());
    FormWindow& over = WindowOf(lookup);
    // A paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("中华人民共和国"));
    QTest::keyClick(&over, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lookup.LabelBig.caption, U"中华人民共和国");
    EXPECT_EQ(lookup.LabelLine[0].caption, U"编码  KWWL");
    EXPECT_GT(InkedPixels(over, lookup.LabelLine[0]), 40) << "the code is not painted";
    EXPECT_GT(InkedPixels(over, lookup.LabelPart[0]), 20) << "the characters' parts are not painted";
    // Text from the system's input method.
    QTest::keyClick(&over, Qt::Key_Tab);  // 拼音
    QTest::keyClick(&over, Qt::Key_Tab);  // 编码
    QTest::keyClick(&over, Qt::Key_Tab);  // 汉字
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("经"));
    QApplication::sendEvent(&over, &commit);
    EXPECT_EQ(lookup.LabelLine[0].caption, U"全码  XCAG");
    EXPECT_TRUE(jm.Loaded());
    EXPECT_TRUE(jm.TimerGetTime.enabled) << "the drill runs on under the window";
    EXPECT_TRUE(system.errors.empty());
}
namespace {

// A learner pastes a text of their own, types its row from the dictionary
// with its punctuation, and gets the result line, which a click copies.
TEST_F(ProgramTest, APastedOwnTextIsTypedToItsResultLine) {
    std::filesystem::remove_all(app->Prog().ownShelf);
    auto& menu = Screen<FormMain>(ScreenId::FormMain);
    auto& jm = Screen<Formjm>(ScreenId::Formjm);
    auto& wz = Screen<Formwz>(ScreenId::Formwz);
    auto& own = Screen<FormOwn>(ScreenId::FormOwn);
    Click(menu, menu.ImageLx);
    QApplication::processEvents();
    Click(jm, jm.Nav("ImageWz"));
    QApplication::processEvents();
    ASSERT_TRUE(wz.Loaded());

    QApplication::clipboard()->setText(QStringLiteral("春眠不觉晓，处处闻啼鸟。\n"));
    Click(wz, wz.Nav("ImageOwn"));
    QApplication::processEvents();
    ASSERT_TRUE(own.Loaded());
    Click(own, own.ImagePaste);
    EXPECT_NE(own.LabelReport.caption.find(U"共 12 字。每个字都能用五笔打出"), std::u32string::npos)
        << U32ToUtf8(own.LabelReport.caption);
    Click(own, own.ImageStart);
    QApplication::processEvents();
    ASSERT_FALSE(own.Loaded());
    ASSERT_TRUE(wz.OwnTextInPlay());
    ASSERT_EQ(wz.LabelContent[0].caption, U"春眠不觉晓，处处闻啼鸟。");

    FormWindow& w = WindowOf(wz);
    const auto codes = qm::testing::CodesByText(ProgramFolder() + "/lib/qm86.mdb", "86zk");
    for (char32_t c : std::u32string(U"春眠不觉晓，处处闻啼鸟。")) {
        if (c == U'，' || c == U'。') {
            QTest::keyClick(&w, c == U'，' ? ',' : '.');
            continue;
        }
        const std::u32string ch(1, c);
        auto it = codes.find(ch);
        ASSERT_NE(it, codes.end()) << U32ToUtf8(ch);
        const std::string keys = qm::testing::HandInKeys(app->Prog(), CodeTable::All, ch, it->second, 3);
        ASSERT_FALSE(keys.empty()) << U32ToUtf8(ch);
        QTest::keyClicks(&w, QString::fromStdString(keys));
    }
    QApplication::processEvents();
    ASSERT_TRUE(own.Loaded()) << "the end of the text shows the result";
    const std::u32string line = own.LabelResult.caption;
    EXPECT_EQ(line.rfind(U"速度 ", 0), 0u) << U32ToUtf8(line);
    EXPECT_NE(line.find(U" 回改 0 键准 100.0% 字数 12 用时 "), std::u32string::npos) << U32ToUtf8(line);
    EXPECT_EQ(app->Prog().stats.figures.Wrong, 0);
    Click(own, own.ImageCopy);
    EXPECT_EQ(QApplication::clipboard()->text().toStdU32String(), line);
    std::filesystem::remove_all(app->Prog().ownShelf);
}

}  // namespace
