#include "CharsFixture.h"

using namespace qm;
using namespace qm::headless;

namespace {

class FormDznanTest : public qm::testing::CharsTest {
protected:
    void SetUp() override {
        CharsTest::SetUp();
        rig.program.stats.ElapsedSeconds = 5;
        CountItem(rig.program, {{}, {}, {}, true});  // figures of an earlier drill
        rig.windows.Show(nan);
        rig.media.Clear();
    }
    std::vector<std::string> Pictures() {
        std::vector<std::string> out;
        for (const Image& img : nan.ImageTs) out.push_back(img.picture);
        return out;
    }
    static std::vector<std::string> PicturesFrom(int first) {
        std::vector<std::string> out;
        for (int i = first; i < first + 6; ++i) {
            std::string n = std::to_string(i);
            out.push_back("\\picture\\dz\\002\\nan" + std::string(4 - n.size(), '0') + n + ".gif");
        }
        return out;
    }
};

const Color U = kUntyped, R = kRight, W = kWrong;

TEST_F(FormDznanTest, TheDrillRunsAsSoonAsTheScreenIsShown) {
    EXPECT_EQ(Cells(nan), U"凸凹鼎舞身乘");
    EXPECT_EQ(Pictures(), PicturesFrom(1));
    EXPECT_EQ(Colours(nan), std::vector<Color>(6, U));
    EXPECT_EQ(PointerAt(nan), 0);
    EXPECT_TRUE(nan.TimerGetTime.enabled);
    EXPECT_EQ(nan.st.StartMinute, 30);
    EXPECT_EQ(nan.st.SourceFile, folder.Path().string() + "\\source\\Dznan.txt");
    EXPECT_EQ(rig.program.handover.DzKind, 5);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(nan.Nav("ImageDz5").picture, "\\picture\\002\\Select_008.GIF");
    EXPECT_EQ(nan.picture, "\\picture\\form\\formdz.bmp");
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
    EXPECT_EQ(rig.program.texts.DrillLinePos, 7);
}

TEST_F(FormDznanTest, TheSixthCellLoadsSixNewCharactersWithTheirPictures) {
    Type(nan, "hgmg");  // 凸 at the fourth letter
    Type(nan, "adwf");  // two candidates: nothing handed in, the pointer stays
    EXPECT_EQ(PointerAt(nan), 1);
    Type(nan, "\b\b\b\b");
    Type(nan, "mmgd");  // 凹
    Type(nan, "h4");    // 鼎 of hndn, offered fourth
    Type(nan, "rlg3");  // a digit beyond the two candidates: ignored
    EXPECT_EQ(PointerAt(nan), 3);
    Type(nan, " ");   // 舞 with rlg: right
    Type(nan, " ");   // 身 passed over; the pointer under the sixth cell
    EXPECT_EQ(PointerAt(nan), 5);
    EXPECT_EQ(Colours(nan), (std::vector<Color>{R, R, R, R, U, U}));
    Type(nan, "gkvh");  // 事 for 乘: wrong, and the set is done
    EXPECT_EQ(Cells(nan), U"事五王一地工");
    EXPECT_EQ(Pictures(), PicturesFrom(7));
    EXPECT_EQ(Colours(nan), std::vector<Color>(6, U));
    EXPECT_EQ(PointerAt(nan), 0);
    EXPECT_EQ(Figures(nan), (std::vector<std::u32string>{U"5", U"1", U"80%"}));
    EXPECT_EQ(nan.LabelTime.caption, rig.program.stats.SpeedText);
}

TEST_F(FormDznanTest, ImageDz5ReplacesTheSetAndKeepsTheCounts) {
    Type(nan, "hgmg");
    rig.clock.Set(9, 32, 0);
    Click(nan, nan.Nav("ImageDz5"));
    EXPECT_EQ(Cells(nan), U"事五王一地工");
    EXPECT_EQ(Pictures(), PicturesFrom(7));
    EXPECT_EQ(Colours(nan), std::vector<Color>(6, U));
    EXPECT_EQ(PointerAt(nan), 0);
    EXPECT_EQ(nan.Cells().Index(), 0);
    EXPECT_EQ(nan.LabelCount.caption, U"1");
    EXPECT_EQ(rig.program.stats.figures.Total, 1);
    EXPECT_EQ(nan.st.StartMinute, 32);
    EXPECT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_EQ(nan.Nav("ImageDz5").picture, "\\picture\\002\\Select_008.GIF");
}

TEST_F(FormDznanTest, TheTimedTestSwitchShowsTheSecondsAndItsEndEmptiesTheCells) {
    Type(nan, "hgmg");
    rig.clock.Set(9, 30, 45);
    Click(nan, nan.ImageCheck);
    EXPECT_EQ(nan.LabelTime.caption, U"1");
    EXPECT_EQ(nan.ImageCheck.picture, "\\picture\\other\\check@.GIF");

    TickAfterTheEndDialog(nan, 9, 31, 0);
    EXPECT_FALSE(nan.TimerGetTime.enabled);
    EXPECT_EQ(Cells(nan), U"");
    EXPECT_EQ(Pictures(), std::vector<std::string>(6));
    EXPECT_EQ(PointerAt(nan), -1);
    EXPECT_EQ(Figures(nan), (std::vector<std::u32string>{U"", U"", U""}));

    Type(nan, "mmgd ");
    EXPECT_EQ(rig.program.stats.figures.Total, 0) << "the empty cells are not judged";
    Click(nan, nan.Nav("ImageDz5"));
    EXPECT_TRUE(nan.TimerGetTime.enabled);
    EXPECT_EQ(Cells(nan), U"事五王一地工");
    Type(nan, "gkvh");
    EXPECT_EQ(Colours(nan)[0], R);
}

TEST_F(FormDznanTest, EachKindButtonLeavesForTheSingleCharacterScreen) {
    for (int k = 1; k <= 4; ++k) {
        const std::string button = "ImageDz" + std::to_string(k);
        Click(nan, nan.Nav(button));
        ASSERT_TRUE(dz.Loaded()) << button;
        EXPECT_FALSE(nan.Loaded());
        EXPECT_EQ(dz.RunningKind(), k);
        EXPECT_EQ(dz.LabelTs[0].caption, FormDz::kKinds[static_cast<std::size_t>(k - 1)].caption);
        EXPECT_EQ(PointerAt(dz), 0);
        Click(dz, dz.Nav("ImageDz5"));  // and back
        ASSERT_TRUE(nan.Loaded());
        EXPECT_EQ(rig.program.handover.DzKind, 0);
    }
}

}  // namespace
