#include <gtest/gtest.h>

#include "drills/shortcodes/Formjm.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/DrillTest.h"

using namespace qm;
using namespace qm::headless;

namespace {

class FormjmTest : public qm::testing::DrillTest {
protected:
    FormjmTest() : DrillTest("qm-formjm", qm::testing::CharLinesIn("source/jianma1.txt")) {}
    void SetUp() override {
        DrillTest::SetUp();
        rig.windows.Show(jm);
    }
    void Start() {
        Click(jm, jm.Nav("ImageJm1"));
        rig.media.Clear();
    }
    std::u32string Cell(int i) { return jm.LabelDz[i].caption; }
    int PointerAt() { return qm::testing::PointerAt(jm.ImagePointer); }
    std::vector<std::u32string> Figures() { return qm::testing::Figures(jm); }

    Formjm& jm = rig.Screen<Formjm>(ScreenId::Formjm);
};

TEST_F(FormjmTest, LoadLeavesTheScreenIdleWithTheDictionaryOpen) {
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
    EXPECT_TRUE(rig.system.errorTexts.empty());
    EXPECT_FALSE(jm.TimerGetTime.enabled);
    EXPECT_EQ(jm.picture, "\\picture\\form\\formjm.bmp");
    EXPECT_EQ(jm.ImageExit.picture, "\\picture\\button\\Exit.GIF");
    EXPECT_EQ(PointerAt(), -1);
    EXPECT_EQ(Cell(0), U"");
    for (const auto& s : Formjm::kSources) EXPECT_EQ(jm.Nav(s.button).picture, "") << s.button;
    EXPECT_EQ(jm.LabelIdle.caption, kIdlePrompt);  // says what to do
}

TEST_F(FormjmTest, ASourceButtonStartsTheDrillOnTheNextLine) {
    rig.program.stats.ElapsedSeconds = 5;
    CountItem(rig.program, {{}, {}, {}, true});
    Click(jm, jm.Nav("ImageJm1"));
    EXPECT_EQ(Cell(0), U"事");
    EXPECT_EQ(Cell(23), U"节");
    EXPECT_EQ(jm.LabelIdle.caption, U"");
    EXPECT_EQ(rig.program.texts.CharLinePos, 2);
    EXPECT_EQ(jm.st.SourceFile, folder.Path().string() + "\\source\\jianma1.txt");
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_TRUE(jm.TimerGetTime.enabled);
    EXPECT_EQ(jm.st.StartMinute, 30);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"", U"", U""}));
    EXPECT_EQ(jm.Nav("ImageJm1").picture, "\\picture\\003\\select_005.GIF");
    EXPECT_EQ(rig.media.sounds.size(), 1u);

    Click(jm, jm.Nav("ImageJm1"));  // again: the next line
    EXPECT_EQ(Cell(0), U"工");
}

TEST_F(FormjmTest, TheResetBoundAppliesOnlyToTheSourceButtons) {
    struct Case {
        std::int16_t before;
        std::u32string first;
        std::int16_t after;
    } cases[] = {
        {0, U"事", 2},
        {49, U"事", 2},   // above the bound of the first-level file: line 1
        {48, U"五", 49},  // at the bound: line 48, the third line of a three-line file
        {4, U"事", 5},    // reading wraps to the start
    };
    for (const auto& c : cases) {
        rig.program.texts.CharLinePos = c.before;
        Click(jm, jm.Nav("ImageJm1"));
        EXPECT_EQ(Cell(0), c.first) << c.before;
        EXPECT_EQ(rig.program.texts.CharLinePos, c.after) << c.before;
    }
}

TEST_F(FormjmTest, HintsWhileTypingOneToFourLetters) {
    Start();
    struct Case {
        std::string keys;
        std::u32string code, hint;
        int beeps;
    } cases[] = {
        {"a", U"a", U"1. 工 2. 式a 3. 工aa 4. 工aaa", 0},  // every number after the first set off by a blank
        {"ab", U"ab", U"1. 节 2. 节j", 0},
        {"abj", U"abj", U"1. 节 ", 0},  // one candidate is shown, not handed in
        {"adw", U"adw", U"1. 基f 2. 斟f", 0},
        {"adwf", U"adwf", U"1. 基 2. 斟", 0},  // four letters, several candidates: texts only
        {"aaab", U"", U"", 0},                 // a fourth letter matching nothing clears silently
        {"z", U"z", U"无此编码", 1},           // a first letter matching nothing beeps and stays
        {"abz", U"abz", U"无此编码", 1},       // no candidate of the shorter code is offered
        {"ab\b", U"a", U"1. 工 2. 式a 3. 工aa 4. 工aaa", 0},
        {"a\b", U"", U"", 0},
        {"\b", U"", U"", 0},
        {"aA059\r", U"a", U"1. 工 2. 式a 3. 工aa 4. 工aaa", 0},  // capitals, other digits, Enter, Esc: nothing
    };
    for (const auto& c : cases) {
        jm.Labelbm.caption.clear();
        jm.Labeljm.caption.clear();
        rig.system.beeps = 0;
        Type(jm, c.keys);
        KeyPress(jm, 27);
        EXPECT_EQ(jm.Labelbm.caption, c.code) << c.keys;
        EXPECT_EQ(jm.Labeljm.caption, c.hint) << c.keys;
        EXPECT_EQ(rig.system.beeps, c.beeps) << c.keys;
    }
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
}

TEST_F(FormjmTest, TheSpaceHandsInTheFirstCandidate) {
    Start();
    Type(jm, "gk ");  // cell 0 is 事
    EXPECT_EQ(jm.LabelDz[0].foreColor, kRight);
    EXPECT_EQ(PointerAt(), 1);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"1", U"0", U"100%"}));
    EXPECT_EQ(jm.Labelbm.caption, U"");
    EXPECT_EQ(jm.Labeljm.caption, U"");

    Type(jm, "gg ");  // cell 1 is 工, 五 is handed in
    EXPECT_EQ(jm.LabelDz[1].foreColor, kWrong);
    EXPECT_EQ(PointerAt(), 2);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"2", U"1", U"50%"}));
}

TEST_F(FormjmTest, DigitsChooseACandidateAndAWrongChoiceMovesOnByOne) {
    Start();
    Type(jm, "a2");  // 式 chosen for 事: wrong
    EXPECT_EQ(jm.LabelDz[0].foreColor, kWrong);
    EXPECT_EQ(jm.LabelDz[1].foreColor, kUntyped);
    EXPECT_EQ(PointerAt(), 1);
    Type(jm, "a4");  // 工 (aaaa) chosen with the digit 4 for 工: right
    EXPECT_EQ(jm.LabelDz[1].foreColor, kRight);
    EXPECT_EQ(PointerAt(), 2);
    Type(jm, "adwf");  // 式 is next; two candidates, nothing handed in
    EXPECT_EQ(PointerAt(), 2);
    Type(jm, "2");  // 斟 for 式: wrong
    EXPECT_EQ(jm.LabelDz[2].foreColor, kWrong);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"3", U"2", U"33%"}));
}

TEST_F(FormjmTest, AFourthLetterLeavingOneCandidateHandsItInAtOnce) {
    Start();
    Type(jm, "gkvh");
    EXPECT_EQ(jm.LabelDz[0].foreColor, kRight);
    EXPECT_EQ(PointerAt(), 1);
    EXPECT_EQ(jm.Labelbm.caption, U"");
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"1", U"0", U"100%"}));

    Type(jm, "adwf");  // several candidates at the first cell of a pair: the pointer stays
    EXPECT_EQ(PointerAt(), 1);
    EXPECT_EQ(jm.Labelbm.caption, U"adwf");
}

// The space typed out of habit after a fourth letter handed the item in does
// not pass the next cell over; any later space on an empty code does.
TEST_F(FormjmTest, TheSpaceRightAfterAFourthLetterHandInDoesNothing) {
    Start();  // 事工式节一五王地…
    struct Step {
        const char* keys;
        int pointer, total;
        const char* why;
    } steps[] = {
        {"gkvh ", 1, 1, "事 by its fourth letter; the habitual space is swallowed"},
        {" ", 2, 1, "a second space passes 工 over"},
        {"aad ", 3, 2, "式 by the space"},
        {" ", 4, 2, "after a space hand-in the next space passes 节 over"},
        {"ggll", 5, 3, "一 by its fourth letter"},
        {"a\b ", 6, 3, "a key between: the space passes 五 over again"},
    };
    for (const auto& s : steps) {
        Type(jm, s.keys);
        EXPECT_EQ(PointerAt(), s.pointer) << s.why;
        EXPECT_EQ(rig.program.stats.figures.Total, s.total) << s.why;
    }
    EXPECT_EQ(jm.LabelDz[1].foreColor, kUntyped);
    EXPECT_EQ(jm.LabelDz[3].foreColor, kUntyped);
}

// After a miss the line over the hint says what was to type and its codes
// (the shortest and the full one) for three ticks, or until a right hand-in.
TEST_F(FormjmTest, AMissShowsWhatWasToTypeForAMoment) {
    Start();  // 事工式节…
    Type(jm, "aa ");  // 式 for 事
    EXPECT_EQ(jm.LabelAnswer.caption, U"应为 事  gk · gkvh");
    Tick(jm, jm.TimerGetTime);
    Tick(jm, jm.TimerGetTime);
    EXPECT_EQ(jm.LabelAnswer.caption, U"应为 事  gk · gkvh");
    Tick(jm, jm.TimerGetTime);
    EXPECT_EQ(jm.LabelAnswer.caption, U"");
    Type(jm, "ab ");  // 节 for 工
    EXPECT_EQ(jm.LabelAnswer.caption, U"应为 工  a · aaaa");
    Type(jm, "aa ");  // 式, right
    EXPECT_EQ(jm.LabelAnswer.caption, U"");
}

TEST_F(FormjmTest, ASpaceWithoutACodePassesTheCellOver) {
    Start();
    Type(jm, "  ");
    EXPECT_EQ(PointerAt(), 2);
    EXPECT_EQ(jm.LabelDz[0].foreColor, kUntyped);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
}

TEST_F(FormjmTest, HandingInNothingIsIgnored) {
    Start();
    Type(jm, "z ");  // the code matched nothing: nothing to hand in
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(jm.LabelDz[0].foreColor, kUntyped);

    Type(jm, "\b\ba\bab3");  // slot 3 still holds an earlier 工, but the hint offers two
    EXPECT_EQ(jm.Labeljm.caption, U"1. 节 2. 节j");
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
}

TEST_F(FormjmTest, TheLastCellLoadsTheNextLineInTheSameKey) {
    Start();
    Type(jm, std::string(23, ' '));
    EXPECT_EQ(PointerAt(), 23);
    rig.clock.Set(9, 30, 30);
    Tick(jm, jm.TimerGetTime);
    Type(jm, "ab ");            // cell 23 is 节
    EXPECT_EQ(Cell(0), U"工");  // the second line
    for (int i = 0; i < 24; ++i) EXPECT_EQ(jm.LabelDz[i].foreColor, kUntyped) << i;
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(jm.Cells().Index(), 0);
    EXPECT_EQ(rig.program.texts.CharLinePos, 3);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"1", U"0", U"100%"}));
    EXPECT_TRUE(jm.TimerGetTime.enabled);
}

TEST_F(FormjmTest, KeysBeforeAnySourceWorkOnTheEmptyCells) {
    Type(jm, "gk ");  // the empty cell does not match
    EXPECT_EQ(jm.LabelDz[0].foreColor, kWrong);
    EXPECT_EQ(PointerAt(), 1);
    EXPECT_FALSE(jm.TimerGetTime.enabled);
}

TEST_F(FormjmTest, AfterTheEndOfPracticeResetTheScreenWaitsForASource) {
    Start();
    Type(jm, "gk ");
    Click(jm, jm.ImageCheck);
    TickAfterTheEndDialog(jm, 9, 30, 10);
    EXPECT_FALSE(jm.TimerGetTime.enabled);
    EXPECT_EQ(Cell(0), U"");
    EXPECT_EQ(jm.LabelDz[0].foreColor, kUntyped);
    EXPECT_EQ(PointerAt(), -1);
    EXPECT_EQ(jm.Cells().Index(), 1);  // kept, as are the source and the typed code
    EXPECT_EQ(jm.LabelIdle.caption, kIdlePrompt);  // idle again
    Click(jm, jm.Nav("ImageJm2"));     // no such file here: reported, the cells keep their text
    EXPECT_FALSE(rig.system.errorTexts.empty());
    EXPECT_TRUE(jm.TimerGetTime.enabled);
}

TEST_F(FormjmTest, LeavingClosesTheDictionaryBeforeTheClick) {
    std::vector<bool> openAtSound;
    rig.media.onSound = [&] { openAtSound.push_back(rig.program.dict.CodeDb.IsOpen()); };
    ASSERT_TRUE(rig.program.dict.CodeDb.IsOpen());
    Click(jm, jm.ImageExit);
    EXPECT_EQ(openAtSound, std::vector<bool>{false});
    EXPECT_TRUE(rig.windows.Ended());
}

}  // namespace
