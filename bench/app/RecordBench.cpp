// The record of practice: one item on the key path, and the progress window
// opened over 100 000 items to a painted chart.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>

#include "app/App.h"
#include "platform/headless/FakeMixer.h"
#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "windows/FormRecord.h"
#include "support/ManualRecordClock.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

// The records lie in a folder of this run, removed when the run ends.
fs::path TempRecord(const char* name) {
    struct Folder {
        const fs::path path = fs::temp_directory_path() / ("qm-bench-" + std::to_string(::getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path / name;
}

// Handing one judged item to the record, as CountKey does on every key that
// judges: the buffer append only; the writer thread runs beside it.
void BM_RecordItemOnKeyPath(benchmark::State& state) {
    headless::RecordingReports reports;
    const fs::path file = TempRecord("item.sqlite");
    RecordStore store(file, reports);
    const RecordedItem item{"Formjm", "jianma1.txt", U"式", U"工", "aa", false};
    for (auto _ : state) store.Item(item);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordItemOnKeyPath)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

struct Quiet final : IMedia, ISystem {
    void SendCommand(const std::string&) override {}
    void PlaySound(const std::string&, bool) override {}
    void Beep() override {}
    void ErrorBox(const std::u32string&, const std::u32string&) override {}
};

// 100 000 items in 1000 sittings of five drills over a year, a tenth wrong.
fs::path FilledRecord() {
    const fs::path file = TempRecord("full.sqlite");
    if (fs::exists(file)) return file;
    headless::RecordingReports reports;
    qm::testing::ManualRecordClock clock(1'690'000'000'000);
    RecordStore store(file, reports, clock);
    const char* drills[] = {"jianma1.txt", "jianma2.txt", "jianma3.txt", "nojianma.txt", "hz1500.txt"};
    const char32_t* chars = U"的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会";
    for (int s = 0; s < 1000; ++s) {
        for (int i = 0; i < 100; ++i) {
            clock.Advance(1500);
            const char32_t c = chars[(s * 7 + i) % 45];
            store.Item({"Formjm", drills[s % 5], std::u32string(1, c), std::u32string(1, c), "abcd", (i % 10) != 0});
        }
        store.EndSitting({90, 10, 100, 90, 150});
        clock.Advance(8 * 3600 * 1000);
    }
    return file;
}

// The real program over the record of 100 000 items, started at its menu.
struct ProgramOverFilledRecord {
    ProgramOverFilledRecord() { app.Start(); }
    FormRecord& Record() { return static_cast<FormRecord&>(*app.Screens().Get(ScreenId::FormRecord)); }

    fs::path file = FilledRecord();
    Quiet quiet;
    headless::FakeMixer mixer;
    App app{QM_DIR, AppOverrides{.system = &quiet, .media = &quiet, .mixer = &mixer, .recordFile = file}};
};

// From the menu card's click to the progress window painted: the sittings
// read, the chart thinned and drawn.
void BM_OpenProgressWindow100k(benchmark::State& state) {
    ProgramOverFilledRecord run;
    App& app = run.app;
    WindowManager& wm = app.Prog().sv.windows;
    Form& menu = *app.Screens().Get(ScreenId::FormMain);
    FormRecord& record = run.Record();
    for (auto _ : state) {
        wm.Show(record);
        wm.Unload(menu);
        app.Backend().WindowOf(record)->repaint();
        state.PauseTiming();
        if (record.PlotProgress.Points() == 0) state.SkipWithError("no chart");
        wm.Show(menu);
        wm.Unload(record);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProgressWindow100k)->Unit(benchmark::kMillisecond);

// Turning to the notebook over the same record: its entries read, their
// split pictures looked up, the page painted.
void BM_ShowNotebookPage100k(benchmark::State& state) {
    ProgramOverFilledRecord run;
    App& app = run.app;
    WindowManager& wm = app.Prog().sv.windows;
    FormRecord& record = run.Record();
    wm.Show(record);
    wm.Unload(*app.Screens().Get(ScreenId::FormMain));
    QWidget& window = *app.Backend().WindowOf(record);
    for (auto _ : state) {
        record.ShowPage(FormRecord::Page::Notebook);
        app.Backend().SyncAll();
        window.repaint();
        state.PauseTiming();
        if (!record.ImageBookSplit[0].visible) state.SkipWithError("no split picture on the notebook page");
        record.ShowPage(FormRecord::Page::Chart);
        app.Backend().SyncAll();
        window.repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowNotebookPage100k)->Unit(benchmark::kMillisecond);

}  // namespace
