// How fast a key is answered, a screen is switched and the game ticks, on
// the generated program folder. Run from the release build:
//   QT_QPA_PLATFORM=offscreen build/release/bench/app/app_bench
// The game's CPU load needs an X server:
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/release/bench/app/app_bench --benchmark_filter=GameCpu
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/FormMain.h"
#include "core/Radicals.h"
#include "drills/articles/Formwz.h"
#include "drills/chars/FormDz.h"
#include "drills/game/FormGame.h"
#include "drills/radicals/FormZg.h"
#include "drills/shortcodes/Formjm.h"
#include "drills/words/FormCi.h"
#include "harness/RandomEvents.h"
#include "platform/Encoding.h"
#include "platform/headless/FakeMixer.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "windows/FormHelp.h"
#include "windows/FormLookup.h"
#include "windows/FormOption.h"
#include "windows/FormOwn.h"

using namespace qm;

namespace {

// One letter key on the short-code screen: lookup, hint, labels (headless).
void BM_FormjmLetterKeyHeadless(benchmark::State& state) {
    qm::testing::AppRig rig(QM_DIR, qm::testing::Files::Disk);
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    rig.windows.Show(jm);
    headless::Click(jm, jm.Nav("ImageHz1500"));
    const std::string prefix = std::string("gkvh").substr(0, static_cast<std::size_t>(state.range(0)) - 1);
    for (auto _ : state) {
        state.PauseTiming();
        jm.Labelbm.caption = Utf8ToU32(prefix);
        state.ResumeTiming();
        headless::KeyPress(jm, prefix.size() < 3 ? "gkvh"[prefix.size()] : 'v');
        benchmark::DoNotOptimize(jm.Labeljm.caption);
    }
}
BENCHMARK(BM_FormjmLetterKeyHeadless)->Arg(1)->Arg(2)->Arg(3);

// Silent stand-ins so that the benchmark measures drawing, not sounds.
struct Quiet final : IMedia, ISystem {
    void SendCommand(const std::string&) override {}
    void PlaySound(const std::string&, bool) override {}
    void Beep() override {}
    void ErrorBox(const std::u32string&, const std::u32string&) override {}
};

// The real program on the generated folder, silent; the volume knob drives
// a stand-in mixer, so that a benchmark leaves the machine's volume alone.
struct QuietApp {
    // The record of practice goes to a file of the benchmark's own, removed
    // after the program has ended.
    struct OwnRecord {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("qm-bench-record-" + std::to_string(::getpid()) + ".sqlite");
        ~OwnRecord() {
            std::error_code ignored;
            for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end, ignored);
        }
    };
    Quiet quiet;
    headless::FakeMixer mixer;
    OwnRecord record;
    App app{QM_DIR, AppOverrides{.system = &quiet, .media = &quiet, .mixer = &mixer, .recordFile = record.file}};
    QuietApp() { app.Start(); }
};

// A drill screen of the real program in place of the menu, running the
// drill of its source button.
template <class Screen>
Screen& ShowDrill(App& app, ScreenId id, const char* source) {
    app.Prog().sv.windows.Show(*app.Screens().Get(id));
    app.Prog().sv.windows.Unload(*app.Screens().Get(ScreenId::FormMain));
    auto& screen = app.Screens().As<Screen>(id);
    screen.Nav(source).Click();
    return screen;
}

// From a Qt key event to the repainted drill screen: a first letter, its
// lookup and the hint. The backspace that takes it back is not timed.
void KeyToRepaint(benchmark::State& state, App& app, Form& screen) {
    FormWindow* w = app.Backend().WindowOf(screen);
    w->repaint();
    for (auto _ : state) {
        QTest::keyClick(w, Qt::Key_G);
        w->repaint();
        state.PauseTiming();
        QTest::keyClick(w, Qt::Key_Backspace);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The short-code screen: the lookup in the character table, the hint.
void BM_FormjmKeyToRepaintQt(benchmark::State& state) {
    QuietApp quiet;
    KeyToRepaint(state, quiet.app, ShowDrill<Formjm>(quiet.app, ScreenId::Formjm, "ImageHz1500"));
}
BENCHMARK(BM_FormjmKeyToRepaintQt)->Unit(benchmark::kMicrosecond);

// Counts the paint events a window receives.
class PaintCounter final : public QObject {
public:
    long count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A letter key on the short-code screen as the window system delivers it:
// the press alone, or the press and then the release, each followed by the
// repaint the program asks for (only what changed; nothing after a release
// that changes nothing).
void BM_FormjmKeyPressReleaseQt(benchmark::State& state) {
    QuietApp quiet;
    App& app = quiet.app;
    auto& jm = ShowDrill<Formjm>(app, ScreenId::Formjm, "ImageHz1500");
    FormWindow* w = app.Backend().WindowOf(jm);
    PaintCounter paints;
    w->installEventFilter(&paints);
    QApplication::processEvents();
    w->repaint();
    const bool release = state.range(0) == 1;
    paints.count = 0;
    for (auto _ : state) {
        QTest::keyPress(w, Qt::Key_G);
        QApplication::processEvents();
        if (release) {
            QTest::keyRelease(w, Qt::Key_G);
            QApplication::processEvents();
        }
        state.PauseTiming();
        if (jm.Labelbm.caption != U"g") state.SkipWithError("the key was not taken");
        QTest::keyClick(w, Qt::Key_Backspace);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Half of these are the backspaces that take the key back.
    state.counters["paints_per_key"] = static_cast<double>(paints.count) / static_cast<double>(state.iterations()) / 2;
    state.SetLabel(release ? "press and release" : "press");
}
BENCHMARK(BM_FormjmKeyPressReleaseQt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The word screen of the real program with the two-character drill running.
FormCi& ShowWordDrill(App& app) { return ShowDrill<FormCi>(app, ScreenId::FormCi, "ImageCi2"); }

// The word screen: the lookup in the word table.
void BM_FormCiKeyToRepaintQt(benchmark::State& state) {
    QuietApp quiet;
    KeyToRepaint(state, quiet.app, ShowWordDrill(quiet.app));
}
BENCHMARK(BM_FormCiKeyToRepaintQt)->Unit(benchmark::kMicrosecond);

// The key that passes the twentieth cell: the next line of twenty words read
// from the two-character file (its first line, or its last, which is read
// past all the others), shown, and the screen repainted.
void BM_FormCiNextLineQt(benchmark::State& state) {
    QuietApp quiet;
    FormCi& ci = ShowWordDrill(quiet.app);
    FormWindow* w = quiet.app.Backend().WindowOf(ci);
    const auto line = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ci.Cells().MoveTo(19);
        quiet.app.Prog().texts.WordLinePos = line;
        w->repaint();
        state.ResumeTiming();
        QTest::keyClick(w, Qt::Key_Space);
        w->repaint();
    }
}
BENCHMARK(BM_FormCiNextLineQt)->Arg(1)->Arg(150)->Unit(benchmark::kMicrosecond);

// The single-character screen, a kind running: the five cells, the hint picture.
void BM_FormDzKeyToRepaintQt(benchmark::State& state) {
    QuietApp quiet;
    KeyToRepaint(state, quiet.app, ShowDrill<FormDz>(quiet.app, ScreenId::FormDz, "ImageDz2"));
}
BENCHMARK(BM_FormDzKeyToRepaintQt)->Unit(benchmark::kMicrosecond);

// Leaving one screen for another: the old one's dictionary closed, the new
// one loaded with its background and painted, the old one unloaded.
void BM_ScreenSwitchQt(benchmark::State& state) {
    QuietApp quiet;
    App& app = quiet.app;
    WindowManager& wm = app.Prog().sv.windows;
    Form& menu = *app.Screens().Get(ScreenId::FormMain);
    Form& jm = *app.Screens().Get(ScreenId::Formjm);
    bool onMenu = true;
    for (auto _ : state) {
        Form& from = onMenu ? menu : jm;
        Form& to = onMenu ? jm : menu;
        CloseCodeDb(app.Prog());
        wm.Show(to);
        wm.Unload(from);
        app.Backend().WindowOf(to)->repaint();
        onMenu = !onMenu;
        state.PauseTiming();
        QApplication::processEvents();  // lets the old window go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenSwitchQt)->Unit(benchmark::kMillisecond);

// The article screen of the real program with a humour article open and
// every one of its 92 cells written, so that a repaint draws a full page of
// cells and bars.
struct ArticleScreen {
    QuietApp quiet;
    Formwz& wz = quiet.app.Screens().As<Formwz>(ScreenId::Formwz);
    FormWindow* w = nullptr;
    ArticleScreen() {
        App& app = quiet.app;
        app.Prog().sv.windows.Show(wz);
        app.Prog().sv.windows.Unload(*app.Screens().Get(ScreenId::FormMain));
        w = app.Backend().WindowOf(wz);
        wz.ChooseArticleSet(0);
        Settle();
    }
    void FillCells() {
        for (int r = 0; r < 4; ++r)
            for (int i = 0; i < 23; ++i) wz.CellsOf(r)[i].caption = U"永";
    }
    // The model drawn as it stands, and nothing left pending.
    void Settle() {
        FillCells();
        quiet.app.Backend().SyncAll();
        w->repaint();
        QApplication::processEvents();
    }
};

// From a Qt key event to the repainted article screen: a code letter (lookup
// and hint) or a sign (a cell written and judged, the marker moved).
void BM_FormwzKeyToRepaintQt(benchmark::State& state) {
    ArticleScreen screen;
    const bool sign = state.range(0) == 1;
    for (auto _ : state) {
        QTest::keyClick(screen.w, sign ? ',' : 'g');
        screen.w->repaint();
        state.PauseTiming();
        QTest::keyClick(screen.w, Qt::Key_Backspace);
        screen.Settle();
        state.ResumeTiming();
    }
    if (screen.wz.CurCell != 0 || !screen.wz.Labelbm.caption.empty()) state.SkipWithError("the key was not taken back");
    state.SetLabel(sign ? "sign" : "letter");
}
BENCHMARK(BM_FormwzKeyToRepaintQt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A sign on the article screen as the window system delivers it: the press
// and the release, each followed by the repaint the program asks for (the
// cell written, the two bars the cursor left and reached), not the whole page.
void BM_FormwzKeyPressReleaseQt(benchmark::State& state) {
    ArticleScreen screen;
    PaintCounter paints;
    screen.w->installEventFilter(&paints);
    long timedPaints = 0;
    for (auto _ : state) {
        const long before = paints.count;
        QTest::keyPress(screen.w, ',');
        QApplication::processEvents();
        QTest::keyRelease(screen.w, ',');
        QApplication::processEvents();
        state.PauseTiming();
        timedPaints += paints.count - before;
        if (screen.wz.CurCell != 1) state.SkipWithError("the sign was not written");
        QTest::keyClick(screen.w, Qt::Key_Backspace);
        screen.Settle();
        state.ResumeTiming();
    }
    state.counters["paints_per_key"] = static_cast<double>(timedPaints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FormwzKeyPressReleaseQt)->Unit(benchmark::kMicrosecond);

// Enter on the fourth row: the next four lines read and laid out, repainted.
void BM_FormwzPageTurnQt(benchmark::State& state) {
    ArticleScreen screen;
    Formwz& wz = screen.wz;
    for (auto _ : state) {
        state.PauseTiming();
        wz.ChooseArticleSet(0);
        wz.CurRow = 3;
        wz.LinesDone = 3;
        screen.Settle();
        state.ResumeTiming();
        QTest::keyClick(screen.w, Qt::Key_Return);
        screen.w->repaint();
    }
    if (wz.CurRow != 0 || screen.quiet.app.Prog().texts.ArticlePageNo != 2) state.SkipWithError("no page turn");
}
BENCHMARK(BM_FormwzPageTurnQt)->Unit(benchmark::kMicrosecond);

// Enter on the last line: the next article of the set counted, read, laid
// out and repainted.
void BM_FormwzNextArticleQt(benchmark::State& state) {
    ArticleScreen screen;
    Formwz& wz = screen.wz;
    Texts& texts = screen.quiet.app.Prog().texts;
    for (auto _ : state) {
        state.PauseTiming();
        wz.ChooseArticleSet(0);
        wz.CurRow = 1;
        wz.LinesDone = static_cast<std::int16_t>(texts.ArticleLineCount - 4);
        const std::int16_t before = texts.ArticleFileIndex;
        screen.Settle();
        state.ResumeTiming();
        QTest::keyClick(screen.w, Qt::Key_Return);
        screen.w->repaint();
        if (texts.ArticleFileIndex == before) state.SkipWithError("no next article");
    }
}
BENCHMARK(BM_FormwzNextArticleQt)->Unit(benchmark::kMicrosecond);
// One game tick with the Qt back end: the character moved, the windows
// brought in line with the screen, the game window repainted. Every 30th
// tick the character escapes and the next line of the file is read.
void BM_GameTickQt(benchmark::State& state) {
    QuietApp quiet;
    App& app = quiet.app;
    WindowManager& wm = app.Prog().sv.windows;
    auto& game = app.Screens().As<FormGame>(ScreenId::FormGame);
    wm.Show(game);
    wm.Unload(*app.Screens().Get(ScreenId::FormMain));
    app.Prog().opts.LevelChoice = 2;
    game.ImagePlay.Click();
    FormWindow* w = app.Backend().WindowOf(game);
    PaintCounter paints;
    w->installEventFilter(&paints);
    QApplication::processEvents();  // the window is exposed
    w->repaint();
    paints.count = 0;
    for (auto _ : state) {
        game.TimerGetTime.Tick();
        app.Backend().SyncAll();
        w->repaint();
    }
    // Proof that every tick was painted, not merely scheduled.
    state.counters["paints_per_tick"] = static_cast<double>(paints.count) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameTickQt)->Unit(benchmark::kMicrosecond);

// CPU seconds this process has used, user and system, all threads.
double ProcessCpuSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // After the command name in parentheses: state is field 3, utime 14, stime 15.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The whole program, with its real clock, sounds and music, running a
// level-2 game (a tick every 100 ms) on an X server: the share of one core it
// takes over 30 seconds, from /proc. The game is reached as a learner does:
// the menu's card, then Play.
void BM_GameCpuLevel2(benchmark::State& state) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs an X server: QT_QPA_PLATFORM=xcb xvfb-run -a app_bench --benchmark_filter=GameCpu");
        return;
    }
    App app(QM_DIR);
    app.Start();
    QTest::qWait(500);
    auto& menu = app.Screens().As<FormMain>(ScreenId::FormMain);
    auto& game = app.Screens().As<FormGame>(ScreenId::FormGame);
    auto centre = [](const Control& c) {
        const auto& g = c.Geometry();
        return QPoint((g.left + g.width / 2) / kTwipsPerPixel, (g.top + g.height / 2) / kTwipsPerPixel);
    };
    QTest::mouseClick(app.Backend().WindowOf(menu), Qt::LeftButton, {}, centre(menu.ImageGame));
    QTest::qWait(500);
    app.Prog().opts.LevelChoice = 2;
    QTest::mouseClick(app.Backend().WindowOf(game), Qt::LeftButton, {}, centre(game.ImagePlay));
    long ticks = 0;
    auto tick = game.TimerGetTime.Tick;
    game.TimerGetTime.Tick = [&] {
        ++ticks;
        tick();
    };
    const double seconds = 30;
    for (auto _ : state) {
        QTest::qWait(1000);  // the first flights
        ticks = 0;
        QElapsedTimer wall;
        const double cpuBefore = ProcessCpuSeconds();
        wall.start();
        QTest::qWait(static_cast<int>(seconds * 1000));
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        state.counters["cpu_percent_of_one_core"] = 100 * cpu / elapsed;
        state.counters["ticks_per_second"] = ticks / elapsed;
    }
    if (!game.TimerGetTime.enabled || game.TimerGetTime.interval != 100) state.SkipWithError("the game did not run");
}
BENCHMARK(BM_GameCpuLevel2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The radical screen on set 5, as the learner reaches it.
FormZg& OpenRadicalKeys(App& app) {
    auto& menu = app.Screens().As<FormMain>(ScreenId::FormMain);
    app.Prog().handover.RadicalSet = 5;
    auto& zg = app.Screens().As<FormZg>(ScreenId::FormZg);
    app.Prog().sv.windows.Show(zg);
    app.Prog().sv.windows.Unload(menu);
    QApplication::processEvents();
    return zg;
}

// One key on the radical screen: the on-screen key pressed and released, the
// radical judged (its picture swapped for the right or the wrong one), the
// key picture shown, the pointer moved, the window repainted. Right and
// wrong alternate so that every key loads other pictures.
void BM_FormZgKeyToRepaintQt(benchmark::State& state) {
    QuietApp quiet;
    FormZg& zg = OpenRadicalKeys(quiet.app);
    FormWindow* w = quiet.app.Backend().WindowOf(zg);
    w->repaint();
    const Radical* first = BuiltInRadicals().Find(FormZg::NumberOf(quiet.app.Prog().texts.RadicalLines[0]));
    const char own = first ? first->key : 'a', other = own == 'a' ? 'b' : 'a';
    bool right = true;
    for (auto _ : state) {
        QTest::keyClick(w, static_cast<Qt::Key>(Qt::Key_A + ((right ? own : other) - 'a')));
        w->repaint();
        state.PauseTiming();
        right = !right;
        zg.ImagePointer[1].Clear();  // back to the first radical, so that no page turns
        zg.ImagePointer[0].Show("\\picture\\pointer\\pointer.gif");
        zg.st.ItemIndex = 0;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormZgKeyToRepaintQt)->Unit(benchmark::kMicrosecond);

// The key at the sixteenth radical: judged, then a new page of sixteen
// pictures read, loaded and painted.
void BM_FormZgPageChangeQt(benchmark::State& state) {
    QuietApp quiet;
    FormZg& zg = OpenRadicalKeys(quiet.app);
    FormWindow* w = quiet.app.Backend().WindowOf(zg);
    w->repaint();
    for (auto _ : state) {
        state.PauseTiming();
        zg.ImagePointer[0].Clear();
        zg.ImagePointer[15].Show("\\picture\\pointer\\pointer.gif");
        zg.st.ItemIndex = 15;
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(w, Qt::Key_G);
        w->repaint();
    }
}
BENCHMARK(BM_FormZgPageChangeQt)->Unit(benchmark::kMillisecond);

QPoint CentreOf(const Control& c) {
    const auto& g = c.Geometry();
    return {(g.left + g.width / 2) / kTwipsPerPixel, (g.top + g.height / 2) / kTwipsPerPixel};
}

// Counts the paints of the window of one screen, whenever that window exists.
class WindowPaintCounter final : public QObject {
public:
    WindowPaintCounter(App& app, const Form& form) : app_(app), form_(form) { qApp->installEventFilter(this); }
    ~WindowPaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o == app_.Backend().WindowOf(form_)) ++paints;
        return false;
    }

private:
    App& app_;
    const Form& form_;
};

// The short-code drill running, as a learner has it when opening a window.
Formjm& RunningDrill(App& app) {
    auto& jm = app.Screens().As<Formjm>(ScreenId::Formjm);
    app.Prog().sv.windows.Show(jm);
    app.Prog().sv.windows.Unload(*app.Screens().Get(ScreenId::FormMain));
    app.Backend().SyncAll();
    QApplication::processEvents();
    QTest::mouseClick(app.Backend().WindowOf(jm), Qt::LeftButton, {}, CentreOf(jm.Nav("ImageJm1")));
    QApplication::processEvents();
    return jm;
}

// The options window opened over the running short-code drill by its button.
FormOption& OptionsOverDrill(App& app) {
    Formjm& jm = RunningDrill(app);
    QTest::mouseClick(app.Backend().WindowOf(jm), Qt::LeftButton, {}, CentreOf(jm.ImageOption));
    QApplication::processEvents();
    return app.Screens().As<FormOption>(ScreenId::FormOption);
}

// From the click on a drill's options or help button to the window painted.
void BM_OpenWindowOverDrillQt(benchmark::State& state) {
    QuietApp quiet;
    App& app = quiet.app;
    Formjm& jm = RunningDrill(app);
    const bool options = state.range(0) == 0;
    Form& window = *app.Screens().Get(options ? ScreenId::FormOption : ScreenId::FormHelp);
    const Control& opener = options ? static_cast<const Control&>(jm.ImageOption) : jm.ImageHelp;
    const Control& closer =
        options ? static_cast<const Control&>(app.Screens().As<FormOption>(ScreenId::FormOption).ImageExit)
                : app.Screens().As<FormHelp>(ScreenId::FormHelp).ImageReturn;
    WindowPaintCounter counter(app, window);
    FormWindow* drill = app.Backend().WindowOf(jm);
    for (auto _ : state) {
        counter.paints = 0;
        QTest::mouseClick(drill, Qt::LeftButton, {}, CentreOf(opener));
        while (counter.paints == 0) QApplication::processEvents();
        state.PauseTiming();
        QTest::mouseClick(app.Backend().WindowOf(window), Qt::LeftButton, {}, CentreOf(closer));
        QApplication::processEvents();
        // The closed window goes now, as the running program's event loop would let it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel(options ? "options" : "help");
}
BENCHMARK(BM_OpenWindowOverDrillQt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One tick of the options window's 1 ms timer while the knob is held, with
// the sync of every window that follows each event; the pointer still, as
// between two mouse moves.
void BM_KnobTickQt(benchmark::State& state) {
    QuietApp quiet;
    App& app = quiet.app;
    FormOption& opt = OptionsOverDrill(app);
    QTest::mousePress(app.Backend().WindowOf(opt), Qt::LeftButton, {}, CentreOf(opt.ImageButton));
    for (auto _ : state) {
        opt.TimerGetTime.Tick();
        app.Backend().SyncAll();
    }
}
BENCHMARK(BM_KnobTickQt)->Unit(benchmark::kMicrosecond);

// The program's share of one core over two seconds with the options window
// open over a running drill: arg 1 drags the knob to and fro with the mouse
// moving at 125 Hz, arg 0 leaves it alone.
void BM_OptionsWindowCpuShareQt(benchmark::State& state) {
    QuietApp quiet;
    App& app = quiet.app;
    FormOption& opt = OptionsOverDrill(app);
    FormWindow* w = app.Backend().WindowOf(opt);
    const bool drag = state.range(0) == 1;
    const QPoint knob = CentreOf(opt.ImageButton);
    QTest::qWait(200);  // windows closed before are deleted first, outside the figure
    for (auto _ : state) {
        if (drag) QTest::mousePress(w, Qt::LeftButton, {}, knob);
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = ProcessCpuSeconds();
        int step = 0;
        while (wall.elapsed() < 2000) {
            if (drag) QTest::mouseMove(w, knob + QPoint((step++ % 100) * 2 - 60, 0));
            QTest::qWait(8);
        }
        const double share = (ProcessCpuSeconds() - cpu0) / (wall.nsecsElapsed() * 1e-9);
        if (drag) QTest::mouseRelease(w, Qt::LeftButton, {}, knob);
        state.counters["cpu_percent"] = share * 100.0;
        state.counters["volume_writes"] = static_cast<double>(quiet.mixer.writes.size());
    }
    state.SetLabel(drag ? "dragging" : "open, knob at rest");
}
BENCHMARK(BM_OptionsWindowCpuShareQt)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Random events over every registered screen, headless, with every invariant
// checked after each event (items per second = events per second).
void BM_RandomEvents(benchmark::State& state) {
    harness::Options o;
    o.folder = QM_DIR;
    o.events = state.range(0);
    long events = 0;
    for (auto _ : state) {
        const harness::Result r = harness::RunRandomEvents(o);
        events += r.events;
        if (r.failures != 0) state.SkipWithError("an invariant broke");
        ++o.seed;
    }
    state.SetItemsProcessed(events);
}
BENCHMARK(BM_RandomEvents)->Arg(20000)->Unit(benchmark::kMillisecond);

// One line of a practice file decoded from code page 936.
void BM_Cp936DecodeLine(benchmark::State& state) {
    std::string line;
    U32ToCp936(U"一地在要工上是中国同和的有人我主产不为这民了发以经，五笔字型输入法练习。abc 123", line);
    for (auto _ : state) benchmark::DoNotOptimize(Cp936ToU32(line));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * line.size()));
}
BENCHMARK(BM_Cp936DecodeLine);

// The lookup window over the menu: loaded (its dictionary, split data and
// readings, the first time for the run), shown and painted, then closed.
// `/0` the first opening of a run (the data read), `/1` every later one.
void BM_LookupOpenQt(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto quiet = std::make_unique<QuietApp>();
        App& app = quiet->app;
        Form& lookup = *app.Screens().Get(ScreenId::FormLookup);
        if (state.range(0) == 1) {
            app.Prog().sv.windows.Show(lookup);
            app.Prog().sv.windows.Unload(lookup);
            QApplication::processEvents();
        }
        state.ResumeTiming();
        app.Prog().sv.windows.Show(lookup);
        app.Backend().WindowOf(lookup)->repaint();
        state.PauseTiming();
        quiet.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LookupOpenQt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// From a key to the painted result in the lookup window: `/0` a pinyin
// letter (ying → yin, the candidates of the prefix, the first one's card),
// `/1` a code's last letter (ynk → ynky: 赢's card), `/2` a pasted character
// (经: its card). The key that takes it back is not timed.
void BM_LookupKeyToPaintQt(benchmark::State& state) {
    QuietApp quiet;
    App& app = quiet.app;
    auto& lookup = app.Screens().As<FormLookup>(ScreenId::FormLookup);
    app.Prog().sv.windows.Show(lookup);
    FormWindow* w = app.Backend().WindowOf(lookup);
    const int way = static_cast<int>(state.range(0));
    if (way == 0) QTest::keyClicks(w, "yin");
    if (way == 1) {
        lookup.SetMode(FormLookup::Mode::Code);
        QTest::keyClicks(w, "ynk");
    }
    if (way == 2) lookup.SetMode(FormLookup::Mode::Text);
    w->repaint();
    for (auto _ : state) {
        if (way == 0) QTest::keyClick(w, Qt::Key_G);
        if (way == 1) QTest::keyClick(w, Qt::Key_Y);
        if (way == 2) lookup.DispatchTextInput(U"经");
        w->repaint();
        state.PauseTiming();
        QTest::keyClick(w, Qt::Key_Backspace);
        w->repaint();
        state.ResumeTiming();
    }
    state.counters["candidates"] = static_cast<double>(lookup.items.size());
}
BENCHMARK(BM_LookupKeyToPaintQt)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A desktop whose file dialog always chooses one file.
struct ChosenFile final : IDesktop {
    std::string path;
    std::u32string ClipboardText() override { return {}; }
    void SetClipboardText(const std::u32string&) override {}
    std::optional<std::string> ChooseTextFile() override { return path; }
};

// A UTF-8 text of at least `bytes` bytes: the project's own articles, one
// after the other, again and again, with their comment lines left out.
std::string ArticlesOf(std::size_t bytes) {
    std::string one;
    for (const auto& entry : std::filesystem::directory_iterator(QM_SOURCE_DIR "/data/articles")) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') one += line + "\n";
    }
    std::string text;
    while (!one.empty() && text.size() < bytes) text += one;
    return text;
}

// Opening a 1 MB own text over the article screen to its first page painted:
// the file dialog's answer, the file read and decoded, cleaned, checked
// against the dictionary's characters (read once a run: timed with `/0`, read
// before the timing with `/1`), laid out, kept on the shelf, handed to the
// article screen and painted. The CPU time is the whole process's.
void BM_OwnTextOpenQt(benchmark::State& state) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("qm-bench-own-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    ChosenFile desktop;
    desktop.path = (scratch / "long.txt").string();
    const std::string text = ArticlesOf(std::size_t{1} << 20);
    std::ofstream(desktop.path, std::ios::binary) << text;
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto quiet = std::make_unique<QuietApp>();
        App& app = quiet->app;
        Program& p = app.Prog();
        p.desktop = &desktop;
        std::filesystem::remove_all(scratch / "shelf");
        p.ownShelf = scratch / "shelf";
        auto& wz = ShowDrill<Formwz>(app, ScreenId::Formwz, "ImageOwn");
        auto& own = app.Screens().As<FormOwn>(ScreenId::FormOwn);
        if (state.range(0) == 1) own.Paste();  // an empty clipboard: the dictionary's characters read
        FormWindow* w = app.Backend().WindowOf(wz);
        QApplication::processEvents();
        state.ResumeTiming();
        own.OpenFile();
        own.Start(false);
        w->repaint();
        state.PauseTiming();
        if (!wz.OwnTextInPlay()) state.SkipWithError("the text did not start");
        rows = static_cast<long>(p.own.rows.size());
        quiet.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(scratch);
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OwnTextOpenQt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is named (the game's CPU load wants an X server).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qa(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
