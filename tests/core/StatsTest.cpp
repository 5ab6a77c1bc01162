#include <gtest/gtest.h>

#include "core/Stats.h"
#include "platform/Encoding.h"
#include "support/ListedRecord.h"
#include "support/Rig.h"

using namespace qm;
using qm::testing::Rig;

namespace {

struct Captions {
    std::u32string count, err, percent, speed;
    bool operator==(const Captions&) const = default;
};

Captions Of(const Program& p) { return {p.stats.CountText, p.stats.ErrText, p.stats.PercentText, p.stats.SpeedText}; }

// Judges `right` and `wrong` items with ElapsedSeconds = elapsed.
Captions Judge(int right, int wrong, int elapsed) {
    Rig rig;
    rig.program.stats.ElapsedSeconds = elapsed;
    ResetFigures(rig.program);
    for (int i = 0; i < right; ++i) CountItem(rig.program, {{}, {}, {}, true});
    for (int i = 0; i < wrong; ++i) CountItem(rig.program, {{}, {}, {}, false});
    return Of(rig.program);
}

TEST(CountItem, CaptionsAfterJudgedItems) {
    struct Case {
        int right, wrong, elapsed;
        Captions expected;
    } cases[] = {
        {1, 2, 60, {U"3", U"2", U"33%", U"3/m"}},       // 1 right of 3: 33%
        {20, 0, 0, {U"20", U"0", U"100%", U"1200/m"}},  // elapsed 0 counts as 1 second
        {20, 0, 1, {U"20", U"0", U"100%", U"1200/m"}},
        {540, 60, 900, {U"600", U"60", U"90%", U"40/m"}},  // 600 items in 900 s
        {0, 1, 7, {U"1", U"1", U"0%", U"8/m"}},
        {2, 1, 45, {U"3", U"1", U"66%", U"4/m"}},  // truncated, not rounded
    };
    for (const auto& c : cases) EXPECT_EQ(Judge(c.right, c.wrong, c.elapsed), c.expected) << c.right << "/" << c.wrong;
}

TEST(ResetFigures, ZeroCaptions) {
    Rig rig;
    rig.program.stats.ElapsedSeconds = 10;
    CountItem(rig.program, {{}, {}, {}, true});
    ResetFigures(rig.program);
    EXPECT_EQ(Of(rig.program), (Captions{U"0", U"0", U"0%", U"0/m"}));
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(rig.program.stats.figures.Right, 0);
}

// The item goes to the record under the sitting's name; resetting the
// figures leaves the sitting open, ending it hands over the figures shown.
TEST(CountItem, TheRecordGetsTheItemAndOnlyEndSittingClosesTheSitting) {
    Rig rig;
    qm::testing::ListedRecord record;
    rig.program.record = &record;
    rig.program.stats.ElapsedSeconds = 30;
    NoteDrill(rig.program, "Formjm", "C:\\qm\\source\\jianma1.txt");
    CountItem(rig.program, {U"事", U"式", "aa", false});
    CountItem(rig.program, {U"工", U"工", "a", true});
    ResetFigures(rig.program);
    EXPECT_TRUE(record.ends.empty());
    CountItem(rig.program, {U"节", U"节", "ab", true});
    rig.program.stats.ElapsedSeconds = 45;  // ticks after the last item: the speed shown is still over 30 s
    EndSitting(rig.program);

    ASSERT_EQ(record.items.size(), 3u);
    const RecordedItem& first = record.items[0];
    EXPECT_EQ(first.screen, "Formjm");
    EXPECT_EQ(first.drill, "jianma1.txt");
    EXPECT_EQ(first.target, U"事");
    EXPECT_EQ(first.candidate, U"式");
    EXPECT_EQ(first.letters, "aa");
    EXPECT_FALSE(first.right);
    EXPECT_TRUE(record.items[1].right);
    ASSERT_EQ(record.ends.size(), 1u);
    EXPECT_EQ(record.ends[0].total, 1);  // the figures since the reset
    EXPECT_EQ(record.ends[0].right, 1);
    EXPECT_EQ(record.ends[0].elapsedSeconds, 30);  // the seconds of the speed the drill shows
    EXPECT_EQ(record.flushes, 0);
    WriteRecord(rig.program);
    EXPECT_EQ(record.flushes, 1);
}

// A sign or a Latin letter in an article is typed directly, not by a code:
// missed, it must not enter the mistakes notebook, whose drill has no code for it.
TEST(CountItem, OnlyTextsACodeTypesAreForTheNotebook) {
    struct Case {
        std::u32string target;
        bool forNotebook;
    } cases[] = {
        {U"节", true},  {U"中华人民共和国", true}, {U"〇", true},    {U"，", false}, {U"。", false},
        {U"3", false}, {U"a", false},             {U"工，", false}, {U"", false},
    };
    Rig rig;
    qm::testing::ListedRecord record;
    rig.program.record = &record;
    for (const Case& c : cases) CountItem(rig.program, {c.target, U"工", "a", false});
    ASSERT_EQ(record.items.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(record.items[i].forNotebook, cases[i].forNotebook) << U32ToUtf8(cases[i].target);
}

TEST(CountItem, CountersStopAtTheLargest16BitValue) {
    Rig rig;
    rig.program.stats.ElapsedSeconds = 3599;
    rig.program.stats.figures = {32766, 0, 32766, 100};
    CountItem(rig.program, {{}, {}, {}, true});
    CountItem(rig.program, {{}, {}, {}, true});
    EXPECT_EQ(rig.program.stats.figures.Total, 32767);
    EXPECT_EQ(rig.program.stats.figures.Right, 32767);
    EXPECT_EQ(rig.program.stats.CountText, U"32767");
    EXPECT_EQ(rig.program.stats.SpeedText, U"546/m");  // 32767 * 60 / 3599 without overflow
}

TEST(UpdateElapsed, SecondsWithinTheHourAndNeverZero) {
    struct Case {
        TimeOfDay start, now;
        int expected;
    } cases[] = {
        {{10, 59, 50}, {11, 0, 5}, 15}, {{10, 20, 0}, {10, 20, 0}, 1}, {{10, 20, 0}, {10, 28, 0}, 480},
        {{23, 59, 59}, {0, 0, 1}, 2},   {{9, 0, 0}, {10, 0, 0}, 1},  // a whole hour looks like no time at all
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.clock.now = c.now;
        UpdateElapsed(rig.program, static_cast<std::int16_t>(c.start.hour), static_cast<std::int16_t>(c.start.minute),
                      static_cast<std::int16_t>(c.start.second));
        EXPECT_EQ(rig.program.stats.ElapsedSeconds, c.expected) << c.start.minute << ":" << c.start.second;
    }
}

}  // namespace
