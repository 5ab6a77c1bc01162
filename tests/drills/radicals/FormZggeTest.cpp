#include "drills/radicals/FormZgge.h"

#include <gtest/gtest.h>

#include "platform/headless/Headless.h"
#include "platform/record/PracticeRecord.h"
#include "support/AppRig.h"
#include "support/Cp936Lines.h"
#include "support/DrillTest.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;

namespace {

// Seven verse lines: a page is five, so the second page is lines 6, 7, 1, 2, 3.
const std::vector<std::string> kVerses = {"g王旁青头戋（兼）五一", "f土士二干十寸雨", "d大犬三羊古石厂", "s木丁西",
                                          "e月彡（衫）乃用家衣底", "A工戈草头右框七", "h目具上止卜虎皮"};

class FormZggeTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.memoryFiles.Put("\\source\\zg05.txt", qm::testing::Cp936Lines(kVerses));
        rig.clock.Set(9, 30, 0);
        rig.random.fallback = 0.5;  // d = 6: every line is taken, in file order
        rig.windows.Show(ge);
        rig.media.Clear();
    }
    std::vector<std::u32string> Lines() {
        std::vector<std::u32string> out;
        for (const Label& l : ge.Labelzg) out.push_back(l.caption);
        return out;
    }
    std::vector<Color> Colours() {
        std::vector<Color> out;
        for (const Label& l : ge.Labelzg) out.push_back(l.foreColor);
        return out;
    }
    int PointerAt() { return qm::testing::PointerAt(ge.Imagepointerge); }
    std::vector<std::u32string> Figures() { return qm::testing::Figures(ge); }

    AppRig rig;
    FormZgge& ge = rig.Screen<FormZgge>(ScreenId::FormZgge);
};

TEST_F(FormZggeTest, EveryKeyIsRecordedWithTheVerseFile) {
    qm::testing::ListedRecord record;
    rig.program.record = &record;
    Type(ge, "gx1D");  // g right, x wrong, 1 no letter, D for 大: right
    ASSERT_EQ(record.items.size(), 3u);
    const std::pair<const char*, bool> expected[] = {{"g", true}, {"x", false}, {"d", true}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record.items[i].screen, "FormZgge");
        EXPECT_EQ(record.items[i].drill, "zg05.txt");
        EXPECT_EQ(record.items[i].letters, expected[i].first);
        EXPECT_EQ(record.items[i].right, expected[i].second);
    }
    rig.program.record = &NullPracticeRecord::Instance();
}

TEST_F(FormZggeTest, LoadStartsTheDrillAtOnce) {
    EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"王旁青头戋（兼）五一", U"土士二干十寸雨", U"大犬三羊古石厂",
                                                    U"木丁西", U"月彡（衫）乃用家衣底"}));
    EXPECT_EQ(Colours(), std::vector<Color>(5, kUntyped)) << "the design colour";
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(ge.Imagepointerge[0].picture, "\\picture\\pointer\\pointer.gif");
    EXPECT_EQ(ge.st.ItemIndex, 0);
    EXPECT_EQ(ge.Nav("ImageZg2").picture, "\\picture\\001\\Select_004.GIF");
    EXPECT_EQ(ge.ImageKey.picture, "\\picture\\key\\keyzg2.GIF");
    EXPECT_TRUE(ge.TimerGetTime.enabled);
    EXPECT_FALSE(ge.ImageCheck.enabled);
    EXPECT_EQ(ge.picture, "\\picture\\form\\formzg.bmp");
    for (const Image& img : ge.ImageZg) EXPECT_EQ(img.picture, "");
    EXPECT_EQ(rig.program.handover.RadicalSet, 0) << "the verse screen does not read or set it";
    EXPECT_EQ(ge.RadicalFile, "/qm-test\\source\\zg05.txt");
}

TEST_F(FormZggeTest, ALineIsRightWithItsKeyInEitherCase) {
    struct Case {
        int line;
        char key;
        bool right;
        const char* keyPicture;
    } cases[] = {
        {0, 'g', true, "0011"},   // 王…: g
        {1, 'F', true, "0012"},   // capitals are the same key
        {2, 'f', false, "0012"},  // the picture of the key pressed, not the right one
        {3, 's', true, "0014"},
    };
    int right = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(PointerAt(), c.line);
        KeyPress(ge, c.key);
        right += c.right;
        EXPECT_EQ(ge.Labelzg[c.line].foreColor, c.right ? kRight : kWrong) << c.key;
        EXPECT_EQ(ge.ImageKey.picture, std::string("\\picture\\key\\") + c.keyPicture + ".GIF");
        EXPECT_EQ(PointerAt(), c.line + 1);
    }
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"4", U"1", U"75%"}));
    KeyPress(ge, 'e');  // E shows its own key picture too
    EXPECT_EQ(ge.ImageKey.picture, "\\picture\\key\\0033.GIF");
    EXPECT_EQ(PointerAt(), 0);
}

TEST_F(FormZggeTest, OtherKeysDoNothingBeforeTheLastLineAndTurnThePageOnIt) {
    Type(ge, "z0 \b");
    KeyPress(ge, kKeyEnter);
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(Colours(), std::vector<Color>(5, kUntyped));
    EXPECT_EQ(ge.ImageKey.picture, "\\picture\\key\\keyzg2.GIF");

    Type(ge, "gfdx");
    EXPECT_EQ(PointerAt(), 4);
    KeyPress(ge, '9');  // at the last line: five new lines, nothing judged, the pointer stays
    EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"工戈草头右框七", U"目具上止卜虎皮", U"王旁青头戋（兼）五一",
                                                    U"土士二干十寸雨", U"大犬三羊古石厂"}));
    EXPECT_EQ(Colours(), std::vector<Color>(5, FormZgge::kNewPage));
    EXPECT_EQ(PointerAt(), 4);
    EXPECT_EQ(ge.st.ItemIndex, 4);
    EXPECT_EQ(rig.program.stats.figures.Total, 4);

    KeyPress(ge, 'f');  // the fifth line of the new page: judged, then five more
    EXPECT_EQ(rig.program.stats.figures.Total, 5);
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(Lines()[0], U"木丁西");
    EXPECT_EQ(Colours(), std::vector<Color>(5, FormZgge::kNewPage)) << "the marks of the finished page are gone";
}

TEST_F(FormZggeTest, ALineLedByACapitalIsNeverRight) {
    for (char key : {'A', 'a'}) {
        rig.program.texts.DrillLinePos = 6;  // the page that begins with "A工戈…"
        Click(ge, ge.Nav("ImageZg2"));
        ASSERT_EQ(ge.Labelzg[0].caption, U"工戈草头右框七");
        KeyPress(ge, key);
        EXPECT_EQ(ge.Labelzg[0].foreColor, kWrong) << key;
    }
}

TEST_F(FormZggeTest, ItsButtonRestartsTheDrillWithBlackLines) {
    Type(ge, "gx");
    rig.clock.Set(9, 45, 0);
    Click(ge, ge.Nav("ImageZg2"));
    EXPECT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_EQ(Lines()[0], U"工戈草头右框七") << "the next five lines";
    EXPECT_EQ(Colours(), std::vector<Color>(5, FormZgge::kRestarted));
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"", U"", U""}));
    EXPECT_EQ(ge.st.StartMinute, 45);
    EXPECT_EQ(ge.ImageKey.picture, "\\picture\\key\\keyzg2.GIF");
    EXPECT_TRUE(ge.Loaded());

    // A fresh Load shows the lines in their design colour again.
    rig.windows.Unload(ge);
    rig.windows.Show(ge);
    EXPECT_EQ(Colours(), std::vector<Color>(5, kUntyped));
}

TEST_F(FormZggeTest, TheOnScreenKeyboardAndTheTickAreTheRadicalScreens) {
    ge.DispatchKeyDown('Q', 0);
    EXPECT_EQ(ge.Imageanj[16].picture, "/picture/zg/zg-17@.GIF");
    ge.DispatchKeyUp('Q', 0);
    EXPECT_EQ(ge.Imageanj[16].picture, "/picture/zg/zg-17.GIF");
    Click(ge, ge.Imageanj[16]);
    EXPECT_EQ(rig.media.sounds.size(), 1u);

    ge.st.TimedTest = TimedTest::On;
    rig.program.opts.EndAcknowledged = 1;
    KeyPress(ge, 'g');
    rig.clock.Set(9, 33, 0);
    ASSERT_TRUE(Tick(ge, ge.TimerGetTime));
    EXPECT_EQ(rig.program.opts.EndAcknowledged, 1) << "not consumed here";
    EXPECT_EQ(ge.LabelCount.caption, U"1");
    EXPECT_EQ(ge.Labelzg[0].foreColor, kRight);
}

}  // namespace
