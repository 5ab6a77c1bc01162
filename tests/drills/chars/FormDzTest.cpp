#include "CharsFixture.h"

using namespace qm;
using namespace qm::headless;

namespace {

class FormDzTest : public qm::testing::CharsTest {
protected:
    void SetUp() override {
        CharsTest::SetUp();
        rig.windows.Show(dz);
    }
    void Start(const char* button) {
        Click(dz, dz.Nav(button));
        rig.media.Clear();
    }
};

const Color U = kUntyped, R = kRight, W = kWrong;

TEST_F(FormDzTest, WithoutAKindTheScreenIsIdleAndTakesNoKeys) {
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
    EXPECT_EQ(dz.picture, "\\picture\\form\\formdz.bmp");
    EXPECT_EQ(dz.ImageCheck.picture, "\\picture\\other\\check.GIF");
    EXPECT_FALSE(dz.TimerGetTime.enabled);
    EXPECT_EQ(dz.RunningKind(), 0);
    EXPECT_EQ(Cells(dz), U"");
    EXPECT_EQ(PointerAt(dz), -1);
    EXPECT_EQ(dz.ImageTs.picture, "");
    EXPECT_EQ(rig.program.texts.CharLinePos, 1);

    // The cells are empty: a hand-in would be judged wrong against nothing.
    Type(dz, "gk a1 gkvh\b");
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(Colours(dz), std::vector<Color>(5, U));
    EXPECT_EQ(dz.Labelbm.caption, U"");
    EXPECT_EQ(dz.Cells().Index(), 0);
    EXPECT_EQ(rig.system.beeps, 0);
}

TEST_F(FormDzTest, EachKindShowsItsSetWithItsHint) {
    struct Case {
        const char* button;
        std::u32string kindName, cells;
        std::string picture;
        int pictureLeftPx;
        std::u32string hintText, hintNote;
    } cases[] = {
        {"ImageDz1", U"字根提示", U"工式节基斟", "\\picture\\dz\\001\\zg001.gif", 370, U"", U""},
        {"ImageDz2", U"拆分提示", U"凸凹鼎舞身", "\\picture\\dz\\003\\fh00001.gif", 190, U"", U""},
        {"ImageDz3", U"识别码提示", U"未末天夫术", "", 190, U"i", U"点·杂合 →"},  // the letter explained
        {"ImageDz4", U"拆分提示", U"己已巳未末", "\\picture\\dz\\004\\yh01.gif", 190, U"", U""},
    };
    for (int k = 1; k <= 4; ++k) {
        const Case& c = cases[k - 1];
        rig.program.texts.DrillLinePos = 0;  // the first line of each file
        rig.media.Clear();
        Type(dz, "  ");  // the pointer away from cell 0
        Click(dz, dz.Nav(c.button));
        EXPECT_EQ(Cells(dz), c.cells) << c.button;
        EXPECT_EQ(dz.LabelTs[0].caption, c.kindName) << c.button;
        EXPECT_EQ(dz.ImageTs.picture, c.picture) << c.button;
        EXPECT_EQ(dz.ImageTs.left, c.pictureLeftPx * kTwipsPerPixel) << c.button;
        EXPECT_EQ(dz.LabelTs[1].caption, c.hintText) << c.button;
        EXPECT_EQ(dz.LabelTsNote.caption, c.hintNote) << c.button;
        EXPECT_EQ(PointerAt(dz), 0) << c.button;
        EXPECT_EQ(dz.Cells().Index(), 0) << c.button;
        EXPECT_EQ(rig.program.handover.DzKind, k) << c.button;
        EXPECT_EQ(dz.st.SourceFile, folder.Path().string() + FormDz::kKinds[k - 1].file) << c.button;
        EXPECT_EQ(dz.Nav(c.button).picture, "\\picture\\002\\Select_00" + std::to_string(k + 3) + ".GIF");
        EXPECT_EQ(rig.media.sounds.size(), 1u) << c.button;
        EXPECT_TRUE(dz.TimerGetTime.enabled) << c.button;
    }
}

TEST_F(FormDzTest, SwitchingKindsKeepsCountingAndRestartsTheClock) {
    Start("ImageDz1");
    Type(dz, "aaaa");  // 工, right
    rig.clock.Set(9, 31, 0);
    Start("ImageDz3");
    EXPECT_EQ(dz.st.StartMinute, 31);
    EXPECT_EQ(dz.LabelCount.caption, U"1");
    EXPECT_EQ(Cells(dz), U"工式节基斟") << "the shared position: the second line";
    Type(dz, "aaaa");
    EXPECT_EQ(Figures(dz), (std::vector<std::u32string>{U"2", U"0", U"100%"}));
}

TEST_F(FormDzTest, AKindHandedOverStartsWithTheScreen) {
    for (std::int16_t k : {1, 2, 3, 4, 5, 0}) {
        rig.windows.Unload(dz);
        EXPECT_EQ(rig.program.handover.DzKind, 0) << "Unload forgets the kind";
        rig.program.handover.DzKind = k;
        rig.program.texts.DrillLinePos = 0;
        rig.media.Clear();
        rig.windows.Show(dz);
        if (k < 1 || k > 4) {
            EXPECT_EQ(dz.RunningKind(), 0);
            EXPECT_EQ(Cells(dz), U"");
            EXPECT_FALSE(dz.TimerGetTime.enabled);
            continue;
        }
        const FormDz::Kind& kind = FormDz::kKinds[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(dz.RunningKind(), k);
        EXPECT_EQ(rig.program.handover.DzKind, k);
        EXPECT_EQ(dz.Nav(kind.button).picture, kind.selectedPicture);
        EXPECT_EQ(rig.media.sounds.size(), 0u) << "no click";
        EXPECT_TRUE(dz.TimerGetTime.enabled);
        EXPECT_EQ(PointerAt(dz), 0);
        const std::u32string first = Cells(dz);
        // Later sets come from the same file.
        Type(dz, "     ");
        EXPECT_NE(Cells(dz), first) << k;
        EXPECT_EQ(rig.program.texts.DrillLinePos, 3) << k;
        EXPECT_EQ(PointerAt(dz), 0);
    }
}

TEST_F(FormDzTest, TypingTheCellsOfASet) {
    Start("ImageDz1");  // 工式节基斟
    Type(dz, " ");      // no code: the cell is passed over, not judged
    EXPECT_EQ(PointerAt(dz), 1);
    EXPECT_EQ(Colours(dz)[0], U);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);

    Type(dz, "z ");  // a code that matched nothing beeps; the space hands nothing in
    EXPECT_EQ(rig.system.beeps, 1);
    EXPECT_EQ(PointerAt(dz), 1);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    Type(dz, "\b");

    Type(dz, "aa");
    EXPECT_EQ(dz.Labeljm.caption, U"1. 式 2. 工a 3. 工aa 4. 式d");
    Type(dz, "d");
    EXPECT_EQ(dz.Labeljm.caption, U"1. 式 ");
    EXPECT_EQ(PointerAt(dz), 1);
    Type(dz, " ");  // 式, right
    EXPECT_EQ(Colours(dz), (std::vector<Color>{U, R, U, U, U}));
    EXPECT_EQ(Figures(dz), (std::vector<std::u32string>{U"1", U"0", U"100%"}));
    EXPECT_EQ(dz.LabelTime.caption, rig.program.stats.SpeedText) << "the speed after every hand-in";
    EXPECT_EQ(dz.LabelTime.caption, U"60/m");

    Type(dz, "ab3");  // the hint offers two: nothing handed in
    EXPECT_EQ(PointerAt(dz), 2);
    EXPECT_EQ(rig.program.stats.figures.Total, 1);
    Type(dz, "\b\b");

    Type(dz, "adwf");  // 基 and 斟 share the code: listed, nothing handed in
    EXPECT_EQ(dz.Labeljm.caption, U"1. 基 2. 斟");
    EXPECT_EQ(PointerAt(dz), 2);
    Type(dz, "x");  // a fifth letter drops the code
    EXPECT_EQ(dz.Labelbm.caption, U"");
    EXPECT_EQ(PointerAt(dz), 2);

    Type(dz, "abj ");   // 节, right
    Type(dz, "adwf2");  // 斟 for 基: wrong, one cell on
    EXPECT_EQ(Colours(dz), (std::vector<Color>{U, R, R, W, U}));
    EXPECT_EQ(PointerAt(dz), 4);
    EXPECT_EQ(Figures(dz), (std::vector<std::u32string>{U"3", U"1", U"66%"}));
}

TEST_F(FormDzTest, ADigitUpToFourAndAFourthLetterHandIn) {
    Start("ImageDz1");  // 工式节基斟
    Type(dz, "a4");     // 工 of aaaa, offered fourth
    Type(dz, "aad");    // 式: three letters, one candidate, still waiting
    EXPECT_EQ(PointerAt(dz), 1);
    Type(dz, "1");
    Type(dz, "ab");
    Type(dz, "jx");  // abjx matches nothing: dropped silently
    EXPECT_EQ(dz.Labelbm.caption, U"");
    EXPECT_EQ(rig.system.beeps, 0);
    EXPECT_EQ(PointerAt(dz), 2);
    Type(dz, "abj ");
    EXPECT_EQ(Colours(dz), (std::vector<Color>{R, R, R, U, U}));
    Type(dz, "adwf1");
    EXPECT_EQ(PointerAt(dz), 4);
    Type(dz, "gkvh");  // 事 for 斟 at the fourth letter: wrong, committed at once
    EXPECT_EQ(Colours(dz), (std::vector<Color>{U, U, U, U, U})) << "the next set";
    EXPECT_EQ(Cells(dz), U"事五王一地");
    EXPECT_EQ(Figures(dz), (std::vector<std::u32string>{U"5", U"1", U"80%"}));
}

// A candidate of two characters: the space judges both cells it covers, a
// digit or a fourth letter only the cell at the pointer.
TEST_F(FormDzTest, AWrongHandInColoursByTheKeyThatMadeIt) {
    struct Case {
        std::string keys;
        std::vector<Color> colours;
        std::int16_t next;
    } cases[] = {
        {"aaw ", {W, W, U, U, U}, 2},
        {"aaw1", {W, U, U, U, U}, 1},
        {"aaww", {W, U, U, U, U}, 1},
    };
    for (const auto& c : cases) {
        rig.program.texts.DrillLinePos = 2;  // 事五王一地
        Start("ImageDz1");
        Type(dz, c.keys);
        EXPECT_EQ(Colours(dz), c.colours) << c.keys;
        EXPECT_EQ(dz.Cells().Index(), c.next) << c.keys;
    }
}

TEST_F(FormDzTest, TheFifthCellLoadsTheNextSetWithItsHint) {
    int handedIn = 0;
    for (const char* button : {"ImageDz1", "ImageDz3"}) {
        rig.program.texts.DrillLinePos = 0;
        Start(button);
        const std::string firstPicture = dz.ImageTs.picture;
        const std::u32string firstText = dz.LabelTs[1].caption;
        Type(dz, "    ");
        rig.clock.Set(9, 30, 20);
        Tick(dz, dz.TimerGetTime);
        // The first candidate of the fifth cell's code, chosen with "1".
        const std::u32string fifth = dz.LabelDz[4].caption;
        Type(dz, fifth == U"斟" ? "adwf" : "syi");
        Type(dz, "1");
        EXPECT_EQ(PointerAt(dz), 0) << button;
        EXPECT_EQ(dz.Cells().Index(), 0) << button;
        EXPECT_EQ(Colours(dz), std::vector<Color>(5, U)) << button;
        EXPECT_EQ(rig.program.stats.figures.Total, ++handedIn) << button;
        if (std::string(button) == "ImageDz1") {
            EXPECT_EQ(Cells(dz), U"事五王一地");
            EXPECT_EQ(dz.ImageTs.picture, "\\picture\\dz\\001\\zg002.gif");
            EXPECT_NE(dz.ImageTs.picture, firstPicture);
        } else {
            EXPECT_EQ(Cells(dz), U"工式节基斟");
            EXPECT_EQ(dz.LabelTs[1].caption, U"d");
            EXPECT_NE(dz.LabelTs[1].caption, firstText);
            EXPECT_EQ(dz.ImageTs.picture, "");
        }
        EXPECT_EQ(dz.LabelTs[0].caption, FormDz::kKinds[std::string(button) == "ImageDz1" ? 0 : 2].caption);
    }
}

TEST_F(FormDzTest, TheTickShowsTheSpeedAndTheEndOfATimedTestMakesTheScreenIdle) {
    Start("ImageDz3");
    Type(dz, "fii ");
    dz.LabelTime.caption.clear();
    rig.clock.Set(9, 30, 30);
    Tick(dz, dz.TimerGetTime);
    EXPECT_EQ(dz.LabelTime.caption, U"60/m") << "the speed of the last hand-in";
    Type(dz, "gsi ");  // 末, right: two in 30 seconds
    EXPECT_EQ(dz.LabelTime.caption, U"4/m");

    Click(dz, dz.ImageCheck);
    EXPECT_EQ(dz.LabelTime.caption, U"4/m");
    TickAfterTheEndDialog(dz, 9, 30, 40);
    EXPECT_FALSE(dz.TimerGetTime.enabled);
    EXPECT_EQ(Cells(dz), U"");
    EXPECT_EQ(Colours(dz), std::vector<Color>(5, U));
    EXPECT_EQ(PointerAt(dz), -1);
    EXPECT_EQ(dz.ImageTs.picture, "");
    EXPECT_EQ(dz.LabelTs[1].caption, U"");
    EXPECT_EQ(Figures(dz), (std::vector<std::u32string>{U"", U"", U""}));

    Type(dz, "gkvh ");
    EXPECT_EQ(rig.program.stats.figures.Total, 0) << "idle: nothing judged";
    Start("ImageDz4");
    EXPECT_EQ(dz.RunningKind(), 4);
    EXPECT_TRUE(dz.TimerGetTime.enabled);
    EXPECT_EQ(PointerAt(dz), 0);
}

TEST_F(FormDzTest, TheDifficultCharactersHandTheKindBack) {
    // To the difficult characters: its Load runs before this screen's Unload.
    Click(dz, dz.Nav("ImageDz5"));
    ASSERT_TRUE(nan.Loaded());
    EXPECT_FALSE(dz.Loaded());
    EXPECT_EQ(rig.program.handover.DzKind, 0);
    EXPECT_TRUE(nan.Running());

    Click(nan, nan.Nav("ImageDz2"));
    ASSERT_TRUE(dz.Loaded());
    EXPECT_FALSE(nan.Loaded());
    EXPECT_EQ(dz.RunningKind(), 2);
    EXPECT_EQ(rig.program.handover.DzKind, 2);
    EXPECT_EQ(dz.LabelTs[0].caption, U"拆分提示");
    EXPECT_EQ(dz.Nav("ImageDz2").picture, "\\picture\\002\\Select_005.GIF");
    EXPECT_EQ(dz.st.SourceFile, folder.Path().string() + "\\source\\Dzfh.txt");
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
}

}  // namespace
