#include <gtest/gtest.h>

#include "WordsFolder.h"
#include "drills/shortcodes/Formjm.h"
#include "drills/words/FormCi.h"
#include "drills/words/FormCiMore.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/DrillTest.h"

using namespace qm;
using namespace qm::headless;

namespace {

class FormCiTest : public qm::testing::DrillTest {
protected:
    FormCiTest() : DrillTest("qm-formci", qm::testing::WriteWordsFolder) {}
    void SetUp() override {
        DrillTest::SetUp();
        rig.windows.Show(ci);
    }
    void Start(const char* button = "ImageCi2") {
        Click(ci, ci.Nav(button));
        rig.media.Clear();
    }
    int PointerAt() { return qm::testing::PointerAt(ci.Imagepointer); }
    std::vector<std::u32string> Figures() { return qm::testing::FiguresAndTime(ci); }

    FormCi& ci = rig.Screen<FormCi>(ScreenId::FormCi);
};

TEST_F(FormCiTest, LoadedFromAnotherScreenTheScreenIsIdle) {
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    rig.windows.Unload(ci);
    rig.windows.Show(jm);
    rig.program.stats.ElapsedSeconds = 5;
    CountItem(rig.program, {{}, {}, {}, true});
    Click(jm, jm.Nav("ImageCi"));
    ASSERT_TRUE(ci.Loaded());
    EXPECT_FALSE(jm.Loaded());
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
    EXPECT_EQ(ci.picture, "\\picture\\form\\formci.bmp");
    EXPECT_EQ(ci.ExitButton().name, "ImageEsc");
    EXPECT_FALSE(ci.TimerGetTime.enabled);
    EXPECT_EQ(PointerAt(), -1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ci.LabelCi[i].caption, U"") << i;
    for (const auto& f : FormCi::kWordFiles) EXPECT_EQ(ci.Nav(f.button).picture, "") << f.button;
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_TRUE(rig.system.errorTexts.empty());
}

TEST_F(FormCiTest, AWordLengthButtonStartsADrillOnTheNextLineOfItsFile) {
    rig.program.stats.ElapsedSeconds = 5;
    CountItem(rig.program, {{}, {}, {}, true});
    Click(ci, ci.Nav("ImageCi2"));
    EXPECT_EQ(ci.LabelCi[0].caption, U"我们");
    EXPECT_EQ(ci.LabelCi[19].caption, U"问题");
    EXPECT_EQ(rig.program.texts.WordLinePos, 2);
    EXPECT_EQ(ci.st.SourceFile, folder.Path().string() + "\\source\\Ci2.txt");
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_TRUE(ci.TimerGetTime.enabled);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"", U"", U"", U""}));
    EXPECT_EQ(ci.Nav("ImageCi2").picture, "\\picture\\004\\Select_006.GIF");
    EXPECT_EQ(rig.media.sounds.size(), 1u);

    Click(ci, ci.Nav("ImageCi2"));  // again: the next line
    EXPECT_EQ(ci.LabelCi[0].caption, U"家庭");
    Click(ci, ci.Nav("ImageCi3"));
    EXPECT_EQ(ci.LabelCi[1].caption, U"计算机");
    EXPECT_EQ(ci.Nav("ImageCi3").picture, "\\picture\\004\\Select_007.GIF");
}

// Each hand-in is judged against the whole cell at the pointer and moves on
// by one cell, whatever the length of the word handed in.
TEST_F(FormCiTest, AHandInIsJudgedAgainstTheWholeCell) {
    Start();
    struct Step {
        const char* keys;
        int cell;  // the cell judged
        Color colour;
        std::vector<std::u32string> figures;  // count, errors, accuracy, speed
    } steps[] = {
        {"trwu", 0, kRight, {U"1", U"0", U"100%", U"2/m"}},  // a fourth letter with one candidate: at once
        {"kh ", 1, kRight, {U"2", U"0", U"100%", U"4/m"}},
        {"ggfh2", 2, kWrong, {U"3", U"1", U"66%", U"6/m"}},  // 一起 has the code of 一直
        {"ukj3", 3, kWrong, {U"4", U"2", U"50%", U"8/m"}},   // 总量 for 问题
        {"aa2", 4, kRight, {U"5", U"2", U"60%", U"10/m"}},   // 工作, the second of three
    };
    for (const Step& s : steps) {
        rig.clock.Set(9, 30, 30);
        Tick(ci, ci.TimerGetTime);  // the speed is worked out from the elapsed time
        Type(ci, s.keys);
        EXPECT_EQ(ci.LabelCi[s.cell].foreColor, s.colour) << s.keys;
        EXPECT_EQ(ci.LabelCi[s.cell + 1].foreColor, kUntyped) << s.keys;
        EXPECT_EQ(PointerAt(), s.cell + 1) << s.keys;
        EXPECT_EQ(Figures(), s.figures) << s.keys;
        EXPECT_EQ(ci.Labelbm.caption, U"") << s.keys;
        EXPECT_EQ(ci.Labeljm.caption, U"") << s.keys;
    }
}

TEST_F(FormCiTest, CodesAndHintsOfTheWordScreen) {
    Start();
    struct Case {
        std::string keys;
        std::u32string code, hint;
        int beeps;
    } cases[] = {
        {"u", U"u", U"1. 问题kjg 2. 总是kjg 3. 总量kjg", 0},  // three at most
        {"gg", U"gg", U"1. 一直fh 2. 一起fh", 0},
        {"tr", U"tr", U"1. 我们 wu", 0},           // one candidate: shown, not handed in
        {"ggfh", U"ggfh", U"1. 一直 2. 一起", 0},  // four letters, several: texts only
        {"ggfz", U"", U"", 0},                     // a fourth letter matching nothing clears silently
        {"z", U"z", U"", 1},                       // a first letter matching nothing beeps and stays
        {"ggz", U"ggz", U"1. 一直fh 2. 一起fh", 1},
        {"gg\b", U"g", U"1. 一直gfh 2. 一起gfh 3. 现在mdh", 0},
    };
    for (const auto& c : cases) {
        ci.Labelbm.caption.clear();
        ci.Labeljm.caption.clear();
        rig.system.beeps = 0;
        Type(ci, c.keys);
        EXPECT_EQ(ci.Labelbm.caption, c.code) << c.keys;
        EXPECT_EQ(ci.Labeljm.caption, c.hint) << c.keys;
        EXPECT_EQ(rig.system.beeps, c.beeps) << c.keys;
        EXPECT_EQ(PointerAt(), 0) << c.keys;
    }
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
}

TEST_F(FormCiTest, ASpaceWithoutACodePassesTheCellOver) {
    Start();
    Type(ci, "  ");
    EXPECT_EQ(PointerAt(), 2);
    EXPECT_EQ(ci.LabelCi[0].foreColor, kUntyped);
    EXPECT_EQ(ci.LabelCi[1].foreColor, kUntyped);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(ci.LabelCount.caption, U"");
}

// Only what the hint offers is handed in: not an empty candidate, not a slot
// the hint does not show (the 4 never is here), even when it holds a word
// left by an earlier lookup.
TEST_F(FormCiTest, AChoiceWithNothingOfferedIsIgnored) {
    Start();
    struct Case {
        const char* keys;
        const char* why;
    } cases[] = {
        {"u4", "the hint shows three"},
        {"u\bgg3", "the third slot holds 总量 from the lookup before"},
        {"z ", "the code matched nothing"},
        {"z1", "the code matched nothing"},
    };
    for (const auto& c : cases) {
        Type(ci, c.keys);
        EXPECT_EQ(PointerAt(), 0) << c.why;
        EXPECT_EQ(ci.LabelCi[0].foreColor, kUntyped) << c.why;
        EXPECT_EQ(rig.program.stats.figures.Total, 0) << c.why;
        Type(ci, "\b\b\b\b");
    }
}

TEST_F(FormCiTest, TheTwentiethCellLoadsTheNextLineInTheSameKey) {
    Start();
    Type(ci, "trwu");
    Type(ci, std::string(18, ' '));
    EXPECT_EQ(PointerAt(), 19);
    Type(ci, "ukj1");  // cell 19 is 问题
    EXPECT_EQ(ci.LabelCi[0].caption, U"家庭");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ci.LabelCi[i].foreColor, kUntyped) << i;
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(ci.Cells().Index(), 0);
    EXPECT_EQ(rig.program.texts.WordLinePos, 3);
    EXPECT_EQ(ci.LabelCount.caption, U"2");
    EXPECT_TRUE(ci.TimerGetTime.enabled);
}

TEST_F(FormCiTest, BeforeAWordFileIsChosenTheTwentiethCellShowsTheWordsAsTheyStand) {
    rig.program.texts.WordCells.fill(U"人民");
    Type(ci, std::string(20, ' '));
    EXPECT_EQ(ci.LabelCi[0].caption, U"人民");
    EXPECT_EQ(ci.LabelCi[19].caption, U"人民");
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(rig.program.texts.WordLinePos, 0);  // no file was read
    EXPECT_TRUE(rig.system.errorTexts.empty()) << "nor looked for";
    EXPECT_FALSE(ci.TimerGetTime.enabled);
}

TEST_F(FormCiTest, FourteenPointCellsFromTheFourCharacterWordsUntilTheNextLoad) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ci.LabelCi[i].fontSize, 15.75);
    struct Step {
        const char* button;
        double size;
    } steps[] = {{"ImageCi2", 15.75}, {"ImageCi4", 14}, {"ImageCi2", 14}, {"ImageCi3", 14}};
    for (const Step& s : steps) {
        Click(ci, ci.Nav(s.button));
        for (int i = 0; i < 20; ++i) EXPECT_EQ(ci.LabelCi[i].fontSize, s.size) << s.button << " " << i;
        EXPECT_EQ(ci.LabelCi[0].fontName, "隶书");
    }
    Click(ci, ci.Nav("ImageJm"));  // leave, then come back
    rig.windows.Show(ci);
    rig.windows.Unload(rig.Screen<Formjm>(ScreenId::Formjm));
    EXPECT_EQ(ci.LabelCi[0].fontSize, 15.75);
}

// The vocabulary screen's word-length buttons come back with the drill of
// that length running; a value the word screen does not know leaves it idle.
TEST_F(FormCiTest, ArrivingWithAWordLengthStartsThatDrillHighlighted) {
    auto& more = rig.Screen<FormCiMore>(ScreenId::FormCiMore);
    struct Case {
        const char* button;  // on the vocabulary screen
        std::int16_t wordStartLength;
        std::u32string second;  // what cell 1 shows
        std::string highlight;
        double size;
    } cases[] = {
        {"ImageCi2", 2, U"中国", "\\picture\\004\\Select_006.GIF", 15.75},
        {"ImageCi3", 3, U"计算机", "\\picture\\004\\Select_007.GIF", 15.75},
        {"ImageCi4", 4, U"实事求是", "\\picture\\004\\Select_008.GIF", 14},
    };
    for (const Case& c : cases) {
        rig.program.texts.WordLinePos = 0;
        Click(ci, ci.Nav("ImageCimore"));
        ASSERT_TRUE(more.Loaded());
        rig.media.Clear();
        rig.clock.Set(9, 40, 0);
        Click(more, more.Nav(c.button));
        ASSERT_TRUE(ci.Loaded()) << c.button;
        EXPECT_FALSE(more.Loaded());
        EXPECT_EQ(rig.program.handover.WordStartLength, 0) << c.button;
        EXPECT_EQ(ci.LabelCi[1].caption, c.second) << c.button;
        EXPECT_EQ(ci.LabelCi[0].fontSize, c.size) << c.button;
        EXPECT_EQ(ci.Nav(c.button).picture, c.highlight) << c.button;
        EXPECT_EQ(PointerAt(), 0) << c.button;
        EXPECT_TRUE(ci.TimerGetTime.enabled) << c.button;
        EXPECT_EQ(ci.st.StartMinute, 40) << c.button;
        EXPECT_EQ(rig.media.sounds.size(), 1u) << "only the button's own click";
        EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
    }

    rig.windows.Unload(ci);
    rig.program.handover.WordStartLength = 5;
    rig.windows.Show(ci);
    EXPECT_FALSE(ci.TimerGetTime.enabled);
    EXPECT_EQ(PointerAt(), -1);
    EXPECT_EQ(rig.program.handover.WordStartLength, 0);
}

TEST_F(FormCiTest, TheTimedTestSwitchEndsWithAnEmptySpeedCaption) {
    Start();
    rig.clock.Set(9, 30, 20);
    Tick(ci, ci.TimerGetTime);
    Type(ci, "trwu");
    ASSERT_EQ(ci.LabelTime.caption, U"3/m");
    rig.clock.Set(9, 31, 0);
    Click(ci, ci.ImageCheck);
    EXPECT_EQ(ci.st.TimedTest, TimedTest::On);
    EXPECT_EQ(ci.ImageCheck.picture, "\\picture\\other\\check@.GIF");
    EXPECT_EQ(ci.st.StartMinute, 31);
    EXPECT_EQ(rig.program.stats.ElapsedSeconds, 1);
    EXPECT_EQ(ci.LabelTime.caption, U"");
    EXPECT_EQ(ci.LabelCount.caption, U"1");  // the counts stay
}

TEST_F(FormCiTest, AfterTheEndOfPracticeResetTheCellsWaitForAWordLength) {
    Start();
    Type(ci, "trwu");
    Click(ci, ci.ImageCheck);
    TickAfterTheEndDialog(ci, 9, 30, 10);
    EXPECT_FALSE(ci.TimerGetTime.enabled);
    EXPECT_EQ(rig.program.opts.EndAcknowledged, 0);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"", U"", U"", U""}));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ci.LabelCi[i].caption, U"") << i;
        EXPECT_EQ(ci.LabelCi[i].foreColor, kUntyped) << i;
    }
    EXPECT_EQ(PointerAt(), -1);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    Click(ci, ci.Nav("ImageCi3"));
    EXPECT_EQ(ci.LabelCi[0].caption, U"为什么");
    EXPECT_TRUE(ci.TimerGetTime.enabled);
}

}  // namespace
