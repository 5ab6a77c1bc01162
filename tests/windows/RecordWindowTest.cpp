// The progress window over a real record: what a few sittings typed on the
// short-code screen come to in the chart, the notebook, the key map and the
// CSV; the notebook's pages and split pictures; and the sums the window
// shows, one sitting or a thousand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "app/FormEnd.h"
#include "app/FormMain.h"
#include "core/Progress.h"
#include "core/Splits.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "support/AppRig.h"
#include "support/InstalledFolder.h"
#include "support/ManualRecordClock.h"
#include "support/FolderRig.h"
#include "support/TempFolder.h"
#include "windows/DrillTitle.h"
#include "windows/FormLookup.h"
#include "windows/FormRecord.h"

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
        {"aad", {"aaad", "aa"}, 'a'},   // 式: third letter a, typed d
        {"kvt", {"gkvh", "gk"}, 'g'},   // 事 started on the wrong key
        {"gkvu", {"gkvh", "gk"}, 'h'},  // the last key missed
        {"a", {"a", "aaaa"}, 0},        // the code typed to its end: a wrong candidate, no key
        {"aa", {"a", "aaaa"}, 0},       // follows the full code: no key missed
        {"ggl", {}, 0},                 // no code known
    };
    for (const Case& c : cases) EXPECT_EQ(MissedKey(c.letters, c.codes), c.missed) << c.letters;
}

TEST(DrillTitle, NamesTheScreenAndItsDrillAsTheMenusDo) {
    struct Case {
        DrillKey drill;
        std::u32string title;
    };
    const Case cases[] = {{{"Formjm", "jianma1.txt"}, U"简码 · 一级简码"}, {{"FormDz", "Dzfh.txt"}, U"单字 · 拆分提示"},
                          {{"FormDznan", "Dznan.txt"}, U"难字 · 难拆字"},  {{"Formwz", "set2"}, U"文章 · 唐诗"},
                          {{"FormZg", "zg02.txt"}, U"字根 · 键名字根"},    {{"FormGame", ""}, U"游戏"},  {{"FormGame", "standard"}, U"游戏 · 中级"},
                          {{"FormNew", "lines.txt"}, U"FormNew · lines"}};
    for (const Case& c : cases) EXPECT_EQ(DrillTitle(c.drill), c.title) << c.drill.screen << " " << c.drill.drill;
}

// A sitting whose drill clock showed as many seconds as it had practice time.
SittingRow Sitting(std::int64_t started, int chars, std::int64_t activeMs, int items, int right) {
    SittingRow s;
    s.started = s.ended = started;
    s.chars = chars;
    s.activeMs = activeMs;
    s.seconds = std::max<std::int64_t>(1, activeMs / 1000);
    s.items = items;
    s.right = right;
    return s;
}

TEST(ProgressChart, OneSittingIsOnePointAndAThousandShareAtMostTheLimit) {
    const std::int64_t day = 86'400'000, start = 1'700'000'000'000;
    std::vector<SittingRow> rows = {Sitting(start, 50, 60'000, 40, 30)};
    std::vector<const SittingRow*> one = {&rows[0]};
    ChartPoints c = ChartOf(one, 120);
    ASSERT_EQ(c.itemsPerMinute.size(), 1u);
    EXPECT_DOUBLE_EQ(c.itemsPerMinute[0], 40);  // items, not characters, over the minute
    EXPECT_DOUBLE_EQ(c.accuracy[0], 75);
    ASSERT_EQ(c.labels.size(), 1u);
    EXPECT_EQ(c.labels[0].first, 0);

    rows.clear();
    for (int i = 0; i < 1000; ++i)
        rows.push_back(Sitting(start + i * day / 4, 10, (30 + i % 10) * 1000, 10, i % 2 ? 10 : 5));
    std::vector<const SittingRow*> many;
    for (const SittingRow& r : rows) many.push_back(&r);
    c = ChartOf(many, 120);
    EXPECT_EQ(c.sittingsPerPoint, 9);
    EXPECT_EQ(c.itemsPerMinute.size(), 112u);  // 111 full points and one of the last sittings
    // A shared point sums its sittings: items over seconds, right over items.
    EXPECT_DOUBLE_EQ(c.itemsPerMinute[0], 90 * 60.0 / (30 + 31 + 32 + 33 + 34 + 35 + 36 + 37 + 38));
    EXPECT_NEAR(c.accuracy[0], 100.0 * (4 * 10 + 5 * 5) / 90, 1e-9);  // four odd sittings all right, five half
    ASSERT_EQ(c.labels.size(), 6u);
    EXPECT_EQ(c.labels.front().first, 0);
    EXPECT_EQ(c.labels.back().first, 111);
    EXPECT_NE(c.labels.front().second.find(U'/'), std::u32string::npos);  // days, not times
}

// The key figures of a point come from the sittings that kept their keys;
// one recorded before keys were kept adds nothing to them.
TEST(ProgressChart, KeyFiguresSumTheSittingsThatKeptTheirKeys) {
    std::vector<SittingRow> rows = {Sitting(1'700'000'000'000, 40, 60'000, 40, 40),
                                    Sitting(1'700'000'100'000, 102, 60'000, 102, 100)};
    rows[1].keys = 300;  // 102 characters typed, two of them taken back with 5 backspaces
    rows[1].backspaces = 5;
    rows[1].takenBack = 2;
    const ChartPoints c = ChartOf({&rows[0], &rows[1]}, 1);  // both on one point
    ASSERT_EQ(c.keysPerSecond.size(), 1u);
    EXPECT_DOUBLE_EQ(c.keysPerSecond[0], 300 / 60.0);
    EXPECT_DOUBLE_EQ(c.keysPerChar[0], 300 / 100.0);
    EXPECT_DOUBLE_EQ(c.corrections[0], 2);
    EXPECT_DOUBLE_EQ(c.keyAccuracy[0], 100.0 * 290 / 300);
    EXPECT_DOUBLE_EQ(c.itemsPerMinute[0], 142 / 2.0);  // the speed as before, over both
}

TEST(ProgressFigures, BestTodayAndDurations) {
    const std::int64_t now = SystemMillis();
    std::vector<SittingRow> rows = {Sitting(now - 3 * 86'400'000LL, 50, 60'000, 60, 60),
                                    Sitting(now, 20, 120'000, 30, 20), Sitting(now, 25, 30'000, 30, 30)};
    EXPECT_EQ(PracticeMsOn(rows, now), 150'000);
    std::vector<const SittingRow*> all = {&rows[0], &rows[1], &rows[2]};
    EXPECT_EQ(BestOf(all), &rows[0]);  // 60 a minute beats 15 and 60 (the first of equals)
    EXPECT_EQ(DurationText(40'000), U"40 秒");
    EXPECT_EQ(DurationText(12 * 60'000), U"12 分钟");
    EXPECT_EQ(DurationText(65 * 60'000), U"1 小时 5 分");
}

// Short sittings say nothing about speed: three items in 13 seconds once
// became the best at 13,846 a minute, a burst without a pause charted at
// 100,000. Only sittings of 20 items over 30 seconds count.
TEST(ProgressFigures, OnlySittingsOfTwentyItemsOverHalfAMinuteCount) {
    struct Case {
        SittingRow sitting;
        bool counts;
        const char* why;
    } cases[] = {
        {Sitting(0, 3, 13, 3, 3), false, "three items in 13 ms"},
        {Sitting(0, 3, 13'000, 3, 3), false, "three items in 13 s"},
        {Sitting(0, 500, 300, 500, 500), false, "500 items with no pause"},
        {Sitting(0, 19, 60'000, 19, 19), false, "one item short"},
        {Sitting(0, 20, 29'999, 20, 20), false, "a millisecond short"},
        {Sitting(0, 20, 30'000, 20, 20), true, "20 items in 30 s"},
        {Sitting(0, 40, 120'000, 20, 10), true, "20 words in two minutes"},
    };
    for (const Case& c : cases) {
        const std::vector<const SittingRow*> counted = Counted({&c.sitting});
        EXPECT_EQ(counted.size(), c.counts ? 1u : 0u) << c.why;
    }
}

// The end of a timed test compares it with the drill's best before it: only
// sittings that count, of the same drill, and not the sitting under way.
TEST(ProgressFigures, PreviousBestLeavesOutTheSittingUnderWayShortSittingsAndOtherDrills) {
    auto of = [](const char* drill, int items, std::int64_t seconds) {
        SittingRow s = Sitting(0, items, seconds * 1000, items, items);
        s.screen = "Formjm";
        s.drill = drill;
        return s;
    };
    const DrillKey jm1{"Formjm", "jianma1.txt"};
    struct Case {
        std::vector<SittingRow> sittings;
        bool lastIsUnderWay;
        std::optional<double> best;
        const char* why;
    } cases[] = {
        {{}, true, std::nullopt, "no sitting at all"},
        {{of("jianma1.txt", 40, 60)}, true, std::nullopt, "only the sitting under way"},
        {{of("jianma1.txt", 40, 60)}, false, 40.0, "a test without items: the last sitting is an earlier one"},
        {{of("jianma1.txt", 60, 60), of("jianma1.txt", 40, 60)}, true, 60.0, "the one before counts"},
        {{of("jianma1.txt", 3, 40), of("jianma1.txt", 20, 60)}, true, std::nullopt, "three items do not count"},
        {{of("jianma2.txt", 90, 60), of("jianma1.txt", 30, 60), of("jianma1.txt", 20, 60)}, true, 30.0,
         "another drill's best is not this one's"},
    };
    for (const Case& c : cases) EXPECT_EQ(PreviousBest(c.sittings, jm1, c.lastIsUnderWay), c.best) << c.why;

    EXPECT_EQ(AgainstBest(31, 30.4), U"超过此前最佳 30");
    EXPECT_EQ(AgainstBest(30, 30.4), U"平此前最佳 30");
    EXPECT_EQ(AgainstBest(12, 30.4), U"此前最佳 30");
    EXPECT_EQ(AgainstBest(12, std::nullopt), U"此前没有可比的练习");
}

class RecordWindowTest : public ::testing::Test, protected qm::testing::FolderRig<qm::testing::AppRig> {
protected:
    RecordWindowTest() : FolderRig("qm-record-window", Write) {
        rig.program.record = &store;
        rig.program.history = &store;
        rig.random.fallback = 0.5;
    }
    static void Write(qm::testing::ProgramFolder& f) {
        f.WriteDictionary({{"事", "gk"},
                           {"事", "gkvh"},
                           {"工", "a"},
                           {"工", "aaaa"},
                           {"式", "aa"},
                           {"式", "aaad"},
                           {"节", "ab"},
                           {"节", "abj"},
                           {"五", "gg"},
                           {"五", "gghg"}});
        const std::string line = "事工式节事工式节事工式节事工式节事工式节事工式节";
        f.WriteText("source/jianma1.txt", {line, line, line});
        // Split data for 节 (艹 卩 + j, its first stroke standing for its strokes) and 工 (a radical).
        std::ofstream splits(f.Path() / "lib" / "splits.txt", std::ios::binary);
        splits << SplitLine({U'节', {10032, 10192}, 'j', {{0, {{100, 100}, {900, 100}}}}}) << '\n'
               << SplitLine({U'工', {10029}, 0, {}}) << '\n';
    }
    FormRecord& OpenWindow() {
        auto& menu = rig.Screen<FormMain>(ScreenId::FormMain);
        rig.windows.Show(menu);
        Click(menu, menu.ImageRecord);
        auto& w = rig.Screen<FormRecord>(ScreenId::FormRecord);
        EXPECT_TRUE(w.Loaded());
        return w;
    }

    // On jianma1, 事工式节 eight times, all right: the last item 64 s after
    // the start, so the drill shows 30/m at the next tick.
    void TypeThirtyTwoInAMinuteAndFour(Formjm& jm) {
        Click(jm, jm.Nav("ImageJm1"));
        for (int i = 0; i < 7; ++i) Type(jm, "gk a aa ab ");
        Type(jm, "gk a aa ");
        rig.clock.Advance(64);
        Tick(jm, jm.TimerGetTime);
        Type(jm, "ab ");
        Tick(jm, jm.TimerGetTime);
    }

    qm::testing::TempFolder dir{"qm-record-window"};
    // A second between items, so that the order of equal misses (the latest
    // first) does not hang on two items falling in one millisecond.
    qm::testing::ManualRecordClock clock{SystemMillis(), 1000};
    RecordStore store{dir.Path() / "record.sqlite", rig.reports, clock};
};

TEST_F(RecordWindowTest, SittingsOnTheShortCodeScreenShowInTheChartNotebookAndKeyMap) {
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    for (int sitting = 0; sitting < 2; ++sitting) {
        rig.windows.Show(jm);
        Click(jm, jm.Nav("ImageJm1"));
        Type(jm, "gk ");               // 事 right
        Type(jm, "aa ");               // 式 for 工: wrong, but the letters follow 工's code aaaa: no key missed
        Type(jm, "aa ");               // 式 right
        Type(jm, "gg ");               // 五 for 节: the first key missed (a)
        Click(jm, jm.Nav("ImageCi"));  // leaving ends the sitting
    }
    FormRecord& w = OpenWindow();
    EXPECT_EQ(rig.program.dict.CodeDb.IsOpen(), false);  // the window's dictionary is its own
    ASSERT_EQ(w.Drills().size(), 1u);
    EXPECT_EQ(w.LabelDrill[0].caption, U"简码 · 一级简码");
    EXPECT_TRUE(w.LabelDrill[0].visible);
    EXPECT_FALSE(w.LabelDrill[1].visible);
    // Sittings of four items are too short to chart or to be the best; the
    // last one is still named.
    EXPECT_EQ(w.PlotProgress.Points(), 0);
    EXPECT_EQ(w.LabelBest.caption, U"");
    EXPECT_NE(w.LabelLast.caption.find(U"4 项"), std::u32string::npos);
    EXPECT_EQ(w.LabelToday.caption.substr(0, 4), U"今日练习");
    EXPECT_FALSE(w.ImagePractise.visible);  // 错字练习 belongs to the notebook page

    Click(w, w.ImageNotebook);
    EXPECT_FALSE(w.PlotProgress.visible);
    EXPECT_TRUE(w.ImagePractise.visible);
    // 工 and 节 were missed twice each; both show with their full code.
    // Each is drawn from the split data: the character in its radicals'
    // colours, the radicals with their keys, 节's identification code.
    std::map<std::u32string, std::u32string> shown;
    std::map<std::u32string, std::shared_ptr<const Sketch>> drawn;
    for (int i = 0; i < FormRecord::kNotebookCells; ++i)
        if (w.LabelBookInfo[i].visible) {
            shown[w.LabelBookChar[i].caption] = w.LabelBookInfo[i].caption;
            drawn[w.LabelBookChar[i].caption] = w.ImageBookSplit[i].sketch;
        }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[U"工"], U"a\n错 2\n对 0");
    EXPECT_EQ(shown[U"节"], U"ab\n错 2\n对 0");
    ASSERT_TRUE(drawn[U"节"]);
    ASSERT_EQ(drawn[U"节"]->radicals.size(), 2u);  // 艹 卩
    EXPECT_EQ(drawn[U"节"]->texts.back().text, U"竖·上下");
    ASSERT_TRUE(drawn[U"工"]);
    EXPECT_EQ(drawn[U"工"]->radicals.size(), 1u);

    EXPECT_EQ(w.LabelColumn[0].caption, U"2");       // the column counts the entries
    EXPECT_EQ(w.LabelColumn[3].caption, U"节  工");  // missed as often: the latest first
    EXPECT_FALSE(w.ImageNext.visible);               // one page

    Click(w, w.ImageKeys);
    EXPECT_FALSE(w.ImagePractise.visible);
    EXPECT_EQ(w.LabelColumn[3].caption, U"A 工 15 · 2 次");  // the key, its key-name radical and number
    EXPECT_EQ(w.LabelKeyCount['a' - 'a'].caption, U"2");     // 节 (abj) typed as gg: the a missed, twice
    EXPECT_EQ(w.ImageKey['a' - 'a'].picture, "\\picture\\zg\\zg-1@.GIF");
    EXPECT_EQ(w.ImageKey['g' - 'a'].picture, "\\picture\\zg\\zg-7.GIF");
    EXPECT_EQ(w.LabelKeyCount['g' - 'a'].caption, U"");
    EXPECT_NE(w.LabelKeysTitle.caption.find(U"A 2 次"), std::u32string::npos);

    Click(w, w.ImageExport);
    EXPECT_EQ(w.LabelNote.caption, U"已导出：" + Utf8ToU32((dir.Path() / "record.csv").string()));
    std::ifstream csv(dir.Path() / "record.csv");
    int lines = 0;
    for (std::string line; std::getline(csv, line);) ++lines;
    EXPECT_EQ(lines, 1 + 8);
}

// A sitting long enough to count is charted and named the best, at the
// speed the drill showed for it: items × 60 over the drill clock's seconds.
TEST_F(RecordWindowTest, ALongSittingIsChartedAndTheBestAtTheSpeedTheDrillShowed) {
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    rig.windows.Show(jm);
    TypeThirtyTwoInAMinuteAndFour(jm);
    EXPECT_EQ(jm.LabelTime.caption, U"30/m");
    Click(jm, jm.Nav("ImageCi"));
    FormRecord& w = OpenWindow();
    ASSERT_EQ(w.PlotProgress.Points(), 1);
    EXPECT_DOUBLE_EQ(w.PlotProgress.series[0].values[0], 30);
    EXPECT_EQ(w.PlotProgress.leftUnit, U"字/分");
    EXPECT_DOUBLE_EQ(w.PlotProgress.series[1].values[0], 100);
    EXPECT_NE(w.LabelBest.caption.find(U"30 字/分 · 正确率 100%"), std::u32string::npos);

    // The figure button steps through the typists' figures: 88 keys for 32 characters.
    Click(w, w.LabelFigure);
    Click(w, w.LabelFigure);
    EXPECT_EQ(w.PlotProgress.series[0].name, U"码长（键/字）");
    EXPECT_DOUBLE_EQ(w.PlotProgress.series[0].values.at(0), 88.0 / 32);
    Click(w, w.LabelFigure);
    Click(w, w.LabelFigure);
    EXPECT_EQ(w.PlotProgress.series[0].name, U"键准 %");
    EXPECT_DOUBLE_EQ(w.PlotProgress.series[0].values.at(0), 100);
    EXPECT_DOUBLE_EQ(w.PlotProgress.leftMax, 100);
    Click(w, w.LabelFigure);  // round to the speed
    EXPECT_EQ(w.PlotProgress.series[0].name, U"速度（字/分）");
}

// The end dialog of a timed test says how the test compares with the best
// sitting of the same drill before it.
TEST_F(RecordWindowTest, TheEndOfATimedTestComparesItWithTheDrillsBestBefore) {
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    auto& end = rig.Screen<formend>(ScreenId::formend);
    rig.windows.Show(jm);
    TypeThirtyTwoInAMinuteAndFour(jm);  // 30 a minute
    Click(jm, jm.Nav("ImageCi"));

    rig.windows.Show(jm);
    Click(jm, jm.Nav("ImageJm1"));
    rig.program.opts.TimeLimitChoice = 0;  // 3 minutes
    Click(jm, jm.ImageCheck);
    for (int i = 0; i < 8; ++i) Type(jm, "gk a aa ab ");  // 32 items in 180 s: 10 a minute
    rig.clock.Advance(180);
    Tick(jm, jm.TimerGetTime);
    ASSERT_TRUE(end.Loaded());
    EXPECT_EQ(end.LabelResult.caption, U"共 32 项 · 错 0 项 · 正确率 100%\n速度 10 字/分 · 此前最佳 30");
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
    EXPECT_EQ(rig.program.sitting.drill, "notebook");
    EXPECT_EQ(jm.LabelMix.caption, Formjm::kNotebookTitle);  // the drill says what it is
    Type(jm, "a a a a ");  // four right: still in the notebook
    EXPECT_EQ(store.Notebook(5).size(), 1u);
    Type(jm, "a ");  // the fifth: it leaves
    EXPECT_TRUE(store.Notebook(5).empty());
}

RecordedItem Missed(const std::u32string& target) { return {"FormDz", "Dzfh.txt", target, U"一", "g", false}; }

// Many entries: ten a page, the most missed first, turned page by page.
TEST_F(RecordWindowTest, TheNotebookTurnsItsPagesMostMissedFirst) {
    const std::u32string chars = U"的一是不了人我在有他这中大来上国个到说们为子和你地出道";
    for (std::size_t i = 0; i < 23; ++i)
        for (std::size_t n = 0; n <= i; ++n) store.Item(Missed(chars.substr(i, 1)));  // the i-th missed i + 1 times
    FormRecord& w = OpenWindow();
    Click(w, w.ImageNotebook);
    auto shown = [&] {
        std::u32string s;
        for (int i = 0; i < FormRecord::kNotebookCells; ++i)
            if (w.LabelBookChar[i].visible) s += w.LabelBookChar[i].caption;
        return s;
    };
    EXPECT_EQ(shown(), U"和子为们说到个国上来");                // 23, 22 … 14 misses
    EXPECT_EQ(w.LabelBookInfo[0].caption, U"—\n错 23 · 对 0");  // no code in this dictionary
    EXPECT_EQ(w.LabelPage.caption, U"第 1 / 3 页 · 共 23 条");
    EXPECT_FALSE(w.ImagePrev.visible);
    EXPECT_EQ(w.LabelColumn[0].caption, U"23");
    EXPECT_EQ(w.LabelColumn[3].caption, U"和  子  为");
    Click(w, w.ImageNext);
    EXPECT_EQ(shown(), U"大中这他有在我人了不");
    EXPECT_TRUE(w.ImagePrev.visible);
    Click(w, w.ImageNext);
    EXPECT_EQ(shown(), U"是一的");
    EXPECT_FALSE(w.ImageNext.visible);
    EXPECT_TRUE(w.ImagePrev.visible);
    EXPECT_EQ(w.LabelPage.caption, U"第 3 / 3 页 · 共 23 条");
    Click(w, w.ImagePrev);
    EXPECT_EQ(w.LabelPage.caption, U"第 2 / 3 页 · 共 23 条");
    // Leaving the page and coming back keeps the page turned to.
    Click(w, w.ImageChart);
    Click(w, w.ImageNotebook);
    EXPECT_EQ(w.bookPage, 1);
}

// Words missed more often than every character do not keep the characters
// out of 错字练习.
TEST_F(RecordWindowTest, NotebookDrillFindsTheCharactersPastTheWords) {
    const std::u32string chars = U"的一是不了人我在有他这中大来上国个到说们为子和你地出道";
    for (std::size_t i = 0; i < 26; ++i)
        for (int n = 0; n < 3; ++n) store.Item(Missed(chars.substr(i, 2)));  // 26 words, three misses each
    store.Item(Missed(U"节"));
    FormRecord& w = OpenWindow();
    Click(w, w.ImageNotebook);
    ASSERT_TRUE(w.ImagePractise.visible);
    Click(w, w.ImagePractise);
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    ASSERT_TRUE(jm.Loaded());
    EXPECT_EQ(jm.LabelDz[0].caption, U"节");
    EXPECT_EQ(jm.LabelDz[23].caption, U"节");
}

// 错字练习 drills the notebook's characters: it shows on the notebook page
// while there is one, and on no other page.
TEST_F(RecordWindowTest, PractiseShowsOnlyOnTheNotebookPageWithCharactersToDrill) {
    struct Case {
        std::vector<std::u32string> missed;
        bool shown;
    };
    const Case cases[] = {{{}, false}, {{U"事工"}, false}, {{U"事工", U"节"}, true}};
    for (const Case& c : cases) {
        for (const auto& t : c.missed) store.Item(Missed(t));
        FormRecord& w = OpenWindow();
        EXPECT_FALSE(w.ImagePractise.visible);
        Click(w, w.ImageNotebook);
        EXPECT_EQ(w.ImagePractise.visible, c.shown) << c.missed.size();
        Click(w, w.ImageKeys);
        EXPECT_FALSE(w.ImagePractise.visible);
        Click(w, w.ImageBack);
    }
}

// The notebook over the program folder the build generated: a character the
// split data covers shows its split picture, one it does not and a word show
// none, and their code takes the picture's place.
TEST(InstalledNotebook, ACharacterWithSplitDataShowsItsPicture) {
    qm::testing::TempFolder dir{"qm-record-window"};
    qm::testing::AppRig rig(qm::testing::InstalledFolder(), qm::testing::Files::Disk);
    RecordStore store{dir.Path() / "record.sqlite", rig.reports};
    rig.program.record = &store;
    rig.program.history = &store;
    for (const char32_t* t : {U"舞", U"舞", U"舞", U"国", U"国", U"同", U"中国"}) store.Item(Missed(t));
    auto& menu = rig.Screen<FormMain>(ScreenId::FormMain);
    rig.windows.Show(menu);
    Click(menu, menu.ImageRecord);
    auto& w = rig.Screen<FormRecord>(ScreenId::FormRecord);
    Click(w, w.ImageNotebook);

    struct Expect {
        std::u32string target;
        std::string picture;  // empty: none
        bool drawn;           // drawn from the split data
        std::u32string info;
    };
    // 国 and 同 have proven splits and are drawn; 舞, whose hand-written split
    // the stroke data disproves, keeps its drill's picture.
    const Expect expected[] = {{U"舞", "\\picture\\dz\\char\\821e.GIF", false, U"rlg\n错 3\n对 0"},
                               {U"国", "", true, U"l\n错 2\n对 0"},
                               {U"同", "", true, U"m\n错 1\n对 0"},
                               {U"中国", "", false, U"khlg\n错 1 · 对 0"}};
    for (const Expect& e : expected) {
        int i = 0;
        while (i < FormRecord::kNotebookCells && w.LabelBookChar[i].caption != e.target) ++i;
        ASSERT_LT(i, FormRecord::kNotebookCells) << U32ToUtf8(e.target);
        const Image& split = w.ImageBookSplit[i];
        EXPECT_EQ(split.picture, e.picture) << U32ToUtf8(e.target);
        EXPECT_EQ(split.sketch != nullptr, e.drawn) << U32ToUtf8(e.target);
        EXPECT_EQ(split.visible, !e.picture.empty() || e.drawn);
        EXPECT_EQ(w.LabelBookInfo[i].caption, e.info);
        // The character (or word), its picture and its code and counts side by side.
        const Label& glyph = w.LabelBookChar[i];
        const Label& info = w.LabelBookInfo[i];
        EXPECT_GE(info.left, glyph.left + glyph.width) << U32ToUtf8(e.target);
        if (e.drawn) {
            // The drawing holds the character in its radicals' colours, in the glyph's place.
            EXPECT_FALSE(glyph.visible);
            EXPECT_LE(split.left + split.width, info.left);
            continue;
        }
        if (e.picture.empty()) {
            // A character without one has its code where the picture would be.
            if (e.target.size() == 1) {
                EXPECT_EQ(info.left, split.left);
            }
            continue;
        }
        EXPECT_GE(split.left, glyph.left + glyph.width);
        EXPECT_LE(split.left + split.width, info.left);
        const auto file = rig.program.sv.assets.Resolve(e.picture);
        ASSERT_TRUE(file) << e.picture;
        std::ifstream in(*file, std::ios::binary);
        std::string head(6, '\0');
        in.read(head.data(), 6);
        EXPECT_EQ(head, "GIF89a");
    }

    // A click on an entry, on its drawing or on its text, opens it in the lookup window.
    auto& lookup = rig.Screen<FormLookup>(ScreenId::FormLookup);
    const std::pair<std::u32string, std::u32string> opened[] = {{U"国", U"全码  LGYI"}, {U"中国", U"编码  KHLG"}};
    for (const auto& [target, line] : opened) {
        int i = 0;
        while (i < FormRecord::kNotebookCells && w.LabelBookChar[i].caption != target) ++i;
        ASSERT_LT(i, FormRecord::kNotebookCells);
        Click(w, w.LabelBookChar[i].visible ? static_cast<const Control&>(w.LabelBookChar[i]) : w.ImageBookSplit[i]);
        ASSERT_TRUE(lookup.Loaded()) << U32ToUtf8(target);
        EXPECT_EQ(lookup.LabelBig.caption, target);
        EXPECT_EQ(lookup.LabelLine[0].caption, line);
    }
    EXPECT_TRUE(w.Loaded());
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

TEST_F(RecordWindowTest, TheMasteryPageCountsCommonCharactersTypedRightAndFastThreeTimesAndLeadsToTheAdaptiveDrill) {
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    // A second apart, however often the writer reads the clock: 事, first in
    // its sitting, has no time of its own.
    clock.Step(0);
    for (int sitting = 0; sitting < 3; ++sitting) {
        rig.windows.Show(jm);
        Click(jm, jm.Nav("ImageJm1"));
        for (const char* item : {"gk ", "a ", "aa ", "ab "}) {
            clock.Advance(1000);
            Type(jm, item);
        }
        Click(jm, jm.Nav("ImageCi"));
    }
    FormRecord& w = OpenWindow();
    EXPECT_FALSE(w.ImageAdaptive.visible);
    Click(w, w.ImageMastery);
    EXPECT_EQ(w.picture, "\\picture\\record\\record_mastery.GIF");
    EXPECT_TRUE(w.PlotProgress.visible);
    ASSERT_GE(w.PlotProgress.Points(), 1);
    EXPECT_DOUBLE_EQ(w.PlotProgress.series[0].values.back(), 3);
    EXPECT_EQ(w.LabelColumn[0].caption, U"3");  // 工 式 节
    EXPECT_EQ(w.LabelColumn[3].caption, U"事");  // right three times, its time unknown
    EXPECT_NE(w.LabelBest.caption.find(U"3 / 3755"), std::u32string::npos) << U32ToUtf8(w.LabelBest.caption);
    EXPECT_FALSE(rig.program.dict.CodeDb.IsOpen());

    ASSERT_TRUE(w.ImageAdaptive.visible);
    Click(w, w.ImageAdaptive);
    ASSERT_TRUE(jm.Loaded());
    EXPECT_EQ(U32ToUtf8(jm.LabelMix.caption).substr(0, 6), "复习");
    std::u32string cells;
    for (int i = 0; i < jm.LabelDz.Count(); ++i) cells += jm.LabelDz[i].caption;
    EXPECT_NE(cells.find(U'五'), std::u32string::npos) << "the one character not met yet";
    EXPECT_EQ(cells.size(), 24u);
}

}  // namespace
