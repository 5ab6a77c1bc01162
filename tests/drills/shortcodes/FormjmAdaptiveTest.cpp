// 智能练习 on the short-code screen: the cells chosen from the record of
// practice, from the menu and from the screen's own button, with the mix
// stated under the cells.
#include <gtest/gtest.h>

#include <string>

#include "app/FormMain.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "support/ManualRecordClock.h"
#include "support/AppRig.h"
#include "support/ProgramFolder.h"

using namespace qm;
using namespace qm::headless;

namespace {

// The 25 first-level characters, each typed by its one letter, ranked in
// this order.
const char* const kRanked[][2] = {
    {"的", "r"}, {"一", "g"}, {"是", "j"}, {"不", "i"}, {"了", "b"}, {"在", "d"}, {"有", "e"}, {"人", "w"}, {"这", "p"},
    {"中", "k"}, {"国", "l"}, {"和", "t"}, {"为", "o"}, {"上", "h"}, {"我", "q"}, {"以", "c"}, {"要", "s"}, {"地", "f"},
    {"发", "v"}, {"同", "m"}, {"工", "a"}, {"民", "n"}, {"产", "u"}, {"经", "x"}, {"主", "y"}};

std::string CodeOf(const std::u32string& cell) {
    for (const auto& r : kRanked)
        if (Utf8ToU32(r[0]) == cell) return r[1];
    return "";
}

class FormjmAdaptiveTest : public ::testing::Test {
protected:
    FormjmAdaptiveTest() {
        std::vector<qm::testing::DictRow> rows;
        for (const auto& r : kRanked) rows.push_back({r[0], r[1]});
        folder.WriteDictionary(rows);
        rig.program.record = &store;
        rig.program.history = &store;
    }
    std::u32string Cells() const {
        std::u32string cells;
        for (int i = 0; i < jm.LabelDz.Count(); ++i) cells += jm.LabelDz[i].caption;
        return cells;
    }
    // Types every cell, a second each, the first `wrong` of them with a wrong letter.
    void TypeAll(int wrong = 0) {
        for (int i = 0; i < jm.LabelDz.Count(); ++i) {
            clock.Advance(1000);
            // A wrong hand-in: 工 (or 一 where 工 is to be typed).
            const std::string code = CodeOf(jm.LabelDz[i].caption);
            Type(jm, (i >= wrong ? code : code == "a" ? "g" : "a") + " ");
        }
    }

    qm::testing::ProgramFolder folder{"qm-formjm-adaptive"};
    headless::RecordingReports reports;
    qm::testing::ManualRecordClock clock{1'700'000'000'000};
    RecordStore store{folder.Path() / "record.sqlite", reports, clock};
    qm::testing::AppRig rig{folder.Path(), qm::testing::Files::Disk};
    Formjm& jm = rig.Screen<Formjm>(ScreenId::Formjm);
};

TEST_F(FormjmAdaptiveTest, FromTheMenuTheFirstPortionIsTheMostFrequentCharactersAndAMissComesBackInTheNext) {
    auto& menu = rig.Screen<FormMain>(ScreenId::FormMain);
    rig.windows.Show(menu);
    Click(menu, menu.ImageZn);
    ASSERT_TRUE(jm.Loaded());
    EXPECT_EQ(Cells(), U"的一是不了在有人这中国和为上我以要地发同工民产经");
    EXPECT_EQ(U32ToUtf8(jm.LabelMix.caption), "复习 0 · 新字 24");
    EXPECT_EQ(jm.ImagePointer[0].picture, kPointerPicture);
    EXPECT_EQ(rig.program.sitting.drill, "adaptive");
    // Started from the menu, 智能练习 is still shown as the set in the column.
    EXPECT_EQ(jm.Nav(Formjm::kAdaptiveButton).picture,
              jm.Frame().HighlightOf(*jm.Frame().Find(Formjm::kAdaptiveButton)));

    TypeAll(1);  // 的 missed, the rest right in a second each
    // 的 first, as a review; the one character not met yet beside it.
    EXPECT_EQ(jm.LabelDz[0].caption, U"的");
    EXPECT_EQ(jm.LabelDz[1].caption, U"主");
    EXPECT_EQ(U32ToUtf8(jm.LabelMix.caption), "复习 23 · 新字 1");
    EXPECT_EQ(jm.ImagePointer[0].picture, kPointerPicture);
}

TEST_F(FormjmAdaptiveTest, TheScreensOwnButtonStartsItAndAFileSourceEndsIt) {
    rig.windows.Show(jm);
    Click(jm, jm.Nav(Formjm::kAdaptiveButton));
    EXPECT_EQ(jm.LabelDz[0].caption, U"的");
    EXPECT_EQ(U32ToUtf8(jm.LabelMix.caption), "复习 0 · 新字 24");

    folder.WriteText("source/jianma1.txt", {"工了以在要上是中国同和的有人我主产不为这民发地一"});
    Click(jm, jm.Nav("ImageJm1"));
    EXPECT_EQ(jm.LabelDz[0].caption, U"工");
    EXPECT_TRUE(jm.LabelMix.caption.empty());
    EXPECT_EQ(rig.program.sitting.drill, "jianma1.txt");
}

}  // namespace
