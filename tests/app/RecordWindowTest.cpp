// The progress window over a real record: what a few sittings typed on the
// short-code screen come to in the chart, the notebook, the key map and the
// CSV; and the sums the window shows, one sitting or a thousand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "app/FormMain.h"
#include "app/FormRecord.h"
#include "app/Progress.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "support/AppRig.h"
#include "support/ProgramFolder.h"

using namespace qm;
using namespace qm::headless;
namespace fs = std::filesystem;

namespace {

TEST(MissedKey, IsWhereTheLettersLeaveTheCodeThatAgreesLongest) {
    struct Case {
        const char* letters;
        std::vector<std::string> codes;
        char missed;
    };
    const Case cases[] = {
        {"aad", {"aaad", "aa"}, 'a'},      // 式: third letter a, typed d
        {"kvt", {"gkvh", "gk"}, 'g'},      // 事 started on the wrong key
        {"gkvu", {"gkvh", "gk"}, 'h'},     // the last key missed
        {"a", {"a", "aaaa"}, 0},           // the code typed to its end: a wrong candidate, no key
        {"aa", {"a", "aaaa"}, 0},          // follows the full code: no key missed
        {"ggl", {}, 0},                    // no code known
    };
    for (const Case& c : cases) EXPECT_EQ(MissedKey(c.letters, c.codes), c.missed) << c.letters;
}

SittingRow Sitting(std::int64_t started, int chars, std::int64_t activeMs, int items, int right) {
    SittingRow s;
    s.started = s.ended = started;
    s.chars = chars;
    s.activeMs = activeMs;
    s.items = items;
    s.right = right;
    return s;
}

TEST(ProgressChart, OneSittingIsOnePointAndAThousandShareAtMostTheLimit) {
    const std::int64_t day = 86'400'000, start = 1'700'000'000'000;
    std::vector<SittingRow> rows = {Sitting(start, 30, 60'000, 40, 30)};
    std::vector<const SittingRow*> one = {&rows[0]};
    ChartPoints c = ChartOf(one, 120);
    ASSERT_EQ(c.charsPerMinute.size(), 1u);
    EXPECT_DOUBLE_EQ(c.charsPerMinute[0], 30);
    EXPECT_DOUBLE_EQ(c.accuracy[0], 75);
    ASSERT_EQ(c.labels.size(), 1u);
    EXPECT_EQ(c.labels[0].first, 0);

    rows.clear();
    for (int i = 0; i < 1000; ++i) rows.push_back(Sitting(start + i * day / 4, 10 + i % 10, 60'000, 10, i % 2 ? 10 : 5));
    std::vector<const SittingRow*> many;
    for (const SittingRow& r : rows) many.push_back(&r);
    c = ChartOf(many, 120);
    EXPECT_EQ(c.sittingsPerPoint, 9);
    EXPECT_EQ(c.charsPerMinute.size(), 112u);  // 111 full points and one of the last sittings
    // A shared point sums its sittings: characters over time, right over items.
    EXPECT_DOUBLE_EQ(c.charsPerMinute[0], (10 + 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18) / 9.0);
    EXPECT_NEAR(c.accuracy[0], 100.0 * (4 * 10 + 5 * 5) / 90, 1e-9);  // four odd sittings all right, five half
    ASSERT_EQ(c.labels.size(), 6u);
    EXPECT_EQ(c.labels.front().first, 0);
    EXPECT_EQ(c.labels.back().first, 111);
    EXPECT_NE(c.labels.front().second.find(U'/'), std::u32string::npos);  // days, not times
}

TEST(ProgressFigures, BestTodayAndDurations) {
    const std::int64_t now = SystemMillis();
    std::vector<SittingRow> rows = {Sitting(now - 3 * 86'400'000LL, 50, 60'000, 60, 60),
                                    Sitting(now, 20, 120'000, 30, 20), Sitting(now, 25, 30'000, 30, 30)};
    EXPECT_EQ(PracticeMsOn(rows, now), 150'000);
    std::vector<const SittingRow*> all = {&rows[0], &rows[1], &rows[2]};
    EXPECT_EQ(BestOf(all), &rows[0]);  // 50 a minute beats 10 and 50 (the first of equals)
    EXPECT_EQ(DurationText(40'000), U"40 秒");
    EXPECT_EQ(DurationText(12 * 60'000), U"12 分钟");
    EXPECT_EQ(DurationText(65 * 60'000), U"1 小时 5 分");
}

struct TempDir {
    TempDir() : path(fs::temp_directory_path() / ("qm-record-window-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

class RecordWindowTest : public ::testing::Test {
protected:
    RecordWindowTest() : folder("qm-record-window"), rig(Make(folder), qm::testing::Files::Disk) {
        rig.program.record = &store;
        rig.program.history = &store;
        rig.random.fallback = 0.5;
    }
    static fs::path Make(qm::testing::ProgramFolder& f) {
        f.WriteDictionary({{"事", "gk"}, {"事", "gkvh"}, {"工", "a"}, {"工", "aaaa"}, {"式", "aa"},
                           {"式", "aaad"}, {"节", "ab"}, {"节", "abj"}, {"五", "gg"}, {"五", "gghg"}});
        const std::string line = "事工式节事工式节事工式节事工式节事工式节事工式节";
        f.WriteText("source/jianma1.txt", {line, line, line});
        return f.Path();
    }
    FormRecord& OpenWindow() {
        auto& menu = rig.Screen<FormMain>(ScreenId::FormMain);
        rig.windows.Show(menu);
        Click(menu, menu.ImageRecord);
        auto& w = rig.Screen<FormRecord>(ScreenId::FormRecord);
        EXPECT_TRUE(w.Loaded());
        return w;
    }

    TempDir dir;
    qm::testing::ProgramFolder folder;
    qm::testing::AppRig rig;
    RecordStore store{dir.path / "record.sqlite", rig.reports};
};

TEST_F(RecordWindowTest, SittingsOnTheShortCodeScreenShowInTheChartNotebookAndKeyMap) {
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    for (int sitting = 0; sitting < 2; ++sitting) {
        rig.windows.Show(jm);
        Click(jm, jm.Nav("ImageJm1"));
        Type(jm, "gk ");   // 事 right
        Type(jm, "aa ");   // 式 for 工: wrong, but the letters follow 工's code aaaa: no key missed
        Type(jm, "aa ");   // 式 right
        Type(jm, "gg ");   // 五 for 节: the first key missed (a)
        Click(jm, jm.Nav("ImageCi"));  // leaving ends the sitting
    }
    FormRecord& w = OpenWindow();
    EXPECT_EQ(rig.program.dict.CodeDb.IsOpen(), false);  // the window's dictionary is its own
    ASSERT_EQ(w.Drills().size(), 1u);
    EXPECT_EQ(w.LabelDrill[0].caption, U"简码 · 一级简码");
    EXPECT_TRUE(w.LabelDrill[0].visible);
    EXPECT_FALSE(w.LabelDrill[1].visible);
    ASSERT_EQ(w.PlotProgress.Points(), 2);
    EXPECT_DOUBLE_EQ(w.PlotProgress.series[1].values[0], 50);  // accuracy of each sitting
    EXPECT_DOUBLE_EQ(w.PlotProgress.series[1].values[1], 50);
    EXPECT_NE(w.LabelBest.caption.find(U"正确率 50%"), std::u32string::npos);
    EXPECT_NE(w.LabelLast.caption.find(U"4 项"), std::u32string::npos);
    EXPECT_EQ(w.LabelToday.caption.substr(0, 4), U"今日练习");

    Click(w, w.ImageNotebook);
    EXPECT_FALSE(w.PlotProgress.visible);
    EXPECT_TRUE(w.ImagePractise.visible);
    // 工 and 节 were missed twice each; both show with their full code.
    std::map<std::u32string, std::u32string> shown;
    for (int i = 0; i < FormRecord::kNotebookCells; ++i)
        if (w.LabelBookChar[i].visible) shown[w.LabelBookChar[i].caption] = w.LabelBookInfo[i].caption;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[U"工"], U"a · aaaa\n错 2 · 对 0");
    EXPECT_EQ(shown[U"节"], U"ab · abj\n错 2 · 对 0");

    Click(w, w.ImageKeys);
    EXPECT_EQ(w.LabelKeyCount['a' - 'a'].caption, U"2");   // 节 (abj) typed as gg: the a missed, twice
    EXPECT_EQ(w.ImageKey['a' - 'a'].picture, "\\picture\\zg\\zg-1@.GIF");
    EXPECT_EQ(w.ImageKey['g' - 'a'].picture, "\\picture\\zg\\zg-7.GIF");
    EXPECT_EQ(w.LabelKeyCount['g' - 'a'].caption, U"");
    EXPECT_NE(w.LabelKeysTitle.caption.find(U"A 2 次"), std::u32string::npos);

    Click(w, w.ImageExport);
    EXPECT_EQ(w.LabelNote.caption, U"已导出：" + Utf8ToU32((dir.path / "record.csv").string()));
    std::ifstream csv(dir.path / "record.csv");
    int lines = 0;
    for (std::string line; std::getline(csv, line);) ++lines;
    EXPECT_EQ(lines, 1 + 8);
}

TEST_F(RecordWindowTest, NotebookDrillTypesTheMissedCharactersUntilTheyLeave) {
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    rig.windows.Show(jm);
    Click(jm, jm.Nav("ImageJm1"));
    Type(jm, "gk aa ");  // 事 right, 工 missed
    Click(jm, jm.Nav("ImageCi"));

    FormRecord& w = OpenWindow();
    Click(w, w.ImageNotebook);
    Click(w, w.ImagePractise);
    ASSERT_TRUE(jm.Loaded());
    for (int i = 0; i < 24; ++i) EXPECT_EQ(jm.LabelDz[i].caption, U"工") << i;
    EXPECT_EQ(rig.program.judging.drill, "notebook");
    Type(jm, "a a a a ");  // four right: still in the notebook
    EXPECT_EQ(store.Notebook(5).size(), 1u);
    Type(jm, "a ");  // the fifth: it leaves
    EXPECT_TRUE(store.Notebook(5).empty());
}

TEST_F(RecordWindowTest, WithoutARecordTheWindowSaysSoAndShowsAnEmptyChart) {
    rig.program.history = nullptr;
    FormRecord& w = OpenWindow();
    EXPECT_EQ(w.PlotProgress.Points(), 0);
    EXPECT_FALSE(w.LabelNote.caption.empty());
    EXPECT_FALSE(w.LabelDrill[0].visible);
    Click(w, w.ImageBack);
    EXPECT_TRUE(rig.Screen<FormMain>(ScreenId::FormMain).Loaded());
}

}  // namespace
