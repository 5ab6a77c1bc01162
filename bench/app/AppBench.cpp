// How fast a key is answered and a screen is switched, on the generated
// program folder. Run from the release build:
//   QT_QPA_PLATFORM=offscreen build/release/bench/app/app_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "app/App.h"
#include "app/FormMain.h"
#include "drills/shortcodes/Formjm.h"
#include "drills/words/FormCi.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"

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

// The real program on the generated folder, silent.
struct QuietApp {
    Quiet quiet;
    App app{QM_DIR, AppOverrides{nullptr, nullptr, &quiet, &quiet}};
    QuietApp() { app.Start(); }
};

// From a Qt key event to the repainted short-code screen.
void BM_FormjmKeyToRepaintQt(benchmark::State& state) {
    QuietApp quiet;
    App& app = quiet.app;
    auto& menu = app.Screens().As<FormMain>(ScreenId::FormMain);
    app.Prog().sv.windows.Show(*app.Screens().Get(ScreenId::Formjm));
    app.Prog().sv.windows.Unload(menu);
    auto& jm = app.Screens().As<Formjm>(ScreenId::Formjm);
    jm.Nav("ImageHz1500").Click();
    FormWindow* w = app.Backend().WindowOf(jm);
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
BENCHMARK(BM_FormjmKeyToRepaintQt)->Unit(benchmark::kMicrosecond);

// The word screen of the real program with the two-character drill running.
FormCi& ShowWordDrill(App& app) {
    Form& menu = *app.Screens().Get(ScreenId::FormMain);
    app.Prog().sv.windows.Show(*app.Screens().Get(ScreenId::FormCi));
    app.Prog().sv.windows.Unload(menu);
    auto& ci = app.Screens().As<FormCi>(ScreenId::FormCi);
    ci.Nav("ImageCi2").Click();
    return ci;
}

// From a Qt key event to the repainted word screen: a first letter, its
// lookup in the word table and the hint.
void BM_FormCiKeyToRepaintQt(benchmark::State& state) {
    QuietApp quiet;
    FormCi& ci = ShowWordDrill(quiet.app);
    FormWindow* w = quiet.app.Backend().WindowOf(ci);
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
        ci.st.ItemIndex = 19;
        quiet.app.Prog().texts.WordLinePos = line;
        w->repaint();
        state.ResumeTiming();
        QTest::keyClick(w, Qt::Key_Space);
        w->repaint();
    }
}
BENCHMARK(BM_FormCiNextLineQt)->Arg(1)->Arg(150)->Unit(benchmark::kMicrosecond);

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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qa(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
