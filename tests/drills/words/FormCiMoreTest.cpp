#include <gtest/gtest.h>

#include "WordsFolder.h"
#include "drills/words/FormCi.h"
#include "drills/words/FormCiMore.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/DrillTest.h"

using namespace qm;
using namespace qm::headless;

namespace {

// The vocabulary screen is reached from the word screen only.
class FormCiMoreTest : public qm::testing::DrillTest {
protected:
    FormCiMoreTest() : DrillTest("qm-formcimore", qm::testing::WriteWordsFolder) {}
    void SetUp() override {
        DrillTest::SetUp();
        rig.windows.Show(ci);
    }
    void Arrive() {
        Click(ci, ci.Nav("ImageCimore"));
        ASSERT_TRUE(more.Loaded());
        rig.media.Clear();
    }
    int PointerAt() { return qm::testing::PointerAt(more.Imagepointer); }
    std::vector<std::u32string> Figures() { return qm::testing::FiguresAndTime(more); }

    FormCi& ci = rig.Screen<FormCi>(ScreenId::FormCi);
    FormCiMore& more = rig.Screen<FormCiMore>(ScreenId::FormCiMore);
};

TEST_F(FormCiMoreTest, ArrivingFromTheWordScreenTheDrillRunsAndTheCountsGoOn) {
    Click(ci, ci.Nav("ImageCi2"));
    rig.clock.Set(9, 30, 30);
    Tick(ci, ci.TimerGetTime);
    Type(ci, "trwu");   // right
    Type(ci, "ggfh2");  // wrong
    rig.clock.Set(9, 31, 0);
    Arrive();
    EXPECT_FALSE(ci.Loaded());
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
    EXPECT_EQ(more.caption, U"五笔词汇");
    EXPECT_EQ(more.picture, "\\picture\\form\\formci.bmp");
    EXPECT_EQ(more.Nav("ImageCimore").picture, "\\picture\\004\\Select_009.GIF");
    EXPECT_EQ(more.st.SourceFile, folder.Path().string() + "\\source\\Cimore.txt");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(more.LabelCi[i].caption, Utf8ToU32(qm::testing::kVocabulary[static_cast<std::size_t>(i)])) << i;
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_TRUE(more.TimerGetTime.enabled);
    EXPECT_EQ(more.st.StartMinute, 31);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"", U"", U"", U""}));

    rig.clock.Set(9, 31, 30);
    Tick(more, more.TimerGetTime);
    Type(more, "dldt");  // 三思而后行, the only entry of its code: at once
    EXPECT_EQ(more.LabelCi[0].foreColor, kRight);
    EXPECT_EQ(PointerAt(), 1);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"3", U"1", U"66%", U"6/m"}));
}

TEST_F(FormCiMoreTest, TwoCandidatesAtMostOnlyTheDigitsOneAndTwoAndNoBeep) {
    Arrive();
    Type(more, "u");
    EXPECT_EQ(more.Labeljm.caption, U"1. 问题kjg 2. 总是kjg");  // the lookup found three
    Type(more, "34");
    EXPECT_EQ(more.Labelbm.caption, U"u");
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    Type(more, "kjg");
    EXPECT_EQ(more.Labeljm.caption, U"1. 问题 2. 总是");
    Type(more, "3");
    EXPECT_EQ(more.Labelbm.caption, U"ukjg");
    Type(more, "2");  // 总是 for 三思而后行
    EXPECT_EQ(more.LabelCi[0].foreColor, kWrong);
    EXPECT_EQ(PointerAt(), 1);
    EXPECT_EQ(more.LabelErr.caption, U"1");

    Type(more, "z");  // a first letter matching nothing stays, silently
    EXPECT_EQ(more.Labelbm.caption, U"z");
    Type(more, "\bidz");  // so does a third
    EXPECT_EQ(more.Labelbm.caption, U"idz");
    EXPECT_EQ(rig.system.beeps, 0);
    Type(more, "\b\b\b ");  // no code: the line is passed over
    EXPECT_EQ(PointerAt(), 2);
    EXPECT_EQ(more.LabelCi[1].foreColor, kUntyped);
}

// Whichever key hands the eighth line in, right or wrong, a fresh set of
// eight lines follows in the same key.
TEST_F(FormCiMoreTest, TheEighthLineLoadsAFreshSetWhicheverKeyHandsItIn) {
    Arrive();
    struct Case {
        const char* keys;  // at the eighth line, 三思而后行
        Color colour;
    } cases[] = {
        {"dl ", kRight},  {"dl1", kRight},  {"d2", kRight},  // 有志者事竟成 first, 三思而后行 second
        {"d1", kWrong},   {"iddu", kWrong},
        {"dldt", kRight},  // a fourth letter leaving one candidate
    };
    int judged = 0, wrong = 0;
    for (const Case& c : cases) {
        Click(more, more.Nav("ImageCimore"));
        // After a fourth-letter hand-in the first space is swallowed.
        for (int k = 0; k < 8 && PointerAt() < 7; ++k) Type(more, " ");
        ASSERT_EQ(PointerAt(), 7);
        rig.random.QueueDraws({1, 1});  // the next set passes over the first two lines
        Type(more, c.keys);
        ++judged;
        EXPECT_EQ(more.LabelCi[0].caption, U"百闻不如一见") << c.keys;
        EXPECT_EQ(more.LabelCi[7].caption, U"百闻不如一见") << c.keys;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(more.LabelCi[i].foreColor, kUntyped) << c.keys << " " << i;
        EXPECT_EQ(PointerAt(), 0) << c.keys;
        EXPECT_EQ(more.Cells().Index(), 0) << c.keys;
        EXPECT_EQ(rig.program.stats.figures.Total, judged) << c.keys;
        if (c.colour == kWrong) ++wrong;
        EXPECT_EQ(rig.program.stats.figures.Wrong, wrong) << c.keys;
    }
}

TEST_F(FormCiMoreTest, ANewSetRestartsTheClockButNotTheFigures) {
    Arrive();
    rig.clock.Set(9, 30, 30);
    Tick(more, more.TimerGetTime);
    Type(more, "dldt");
    ASSERT_EQ(Figures(), (std::vector<std::u32string>{U"1", U"0", U"100%", U"2/m"}));
    rig.clock.Set(9, 35, 0);
    Click(more, more.Nav("ImageCimore"));
    EXPECT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_EQ(more.st.StartMinute, 35);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"1", U"0", U"100%", U""}));
    EXPECT_EQ(more.LabelCi[0].foreColor, kUntyped);
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(more.Nav("ImageCimore").picture, "\\picture\\004\\Select_009.GIF");

    // The timed-test switch shows the speed of the last hand-in here.
    Click(more, more.ImageCheck);
    EXPECT_EQ(more.LabelTime.caption, U"2/m");

    // The end of practice empties the lines until a new set is asked for.
    rig.program.opts.TimeLimitChoice = 0;
    rig.program.opts.EndAcknowledged = 1;
    Tick(more, more.TimerGetTime);
    EXPECT_FALSE(more.TimerGetTime.enabled);
    EXPECT_EQ(more.LabelCi[0].caption, U"");
    EXPECT_EQ(PointerAt(), -1);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    rig.clock.Set(9, 36, 0);
    Click(more, more.Nav("ImageCimore"));
    EXPECT_EQ(more.LabelCi[0].caption, U"三思而后行");
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_TRUE(more.TimerGetTime.enabled);
    EXPECT_EQ(more.st.StartMinute, 36);
}

}  // namespace
