// The learner's own text on the article screen, chosen in the own-text
// window: the figures of a scripted sitting, the report of characters no key
// types, the place kept and taken up, and the result line copied.
#include <gtest/gtest.h>

#include "core/Stats.h"
#include "drills/articles/Formwz.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"
#include "windows/FormOwn.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;
using qm::testing::Files;
using qm::testing::ProgramFolder;

namespace {

// Real Wubi-86 codes; in table 86zk "w" offers 人 first, "wu" 们.
const std::vector<qm::testing::DictRow> kChars = {
    {"人", "w"},   {"人", "wwww"}, {"们", "wu"},  {"们", "wun"},   {"我", "q"}, {"我", "trnt"}, {"工", "a"},
    {"工", "aaaa"}, {"中", "k"},    {"中", "khk"}, {"国", "l"},     {"国", "lgyi"}, {"是", "j"}, {"是", "jghu"},
};

class FakeDesktop final : public IDesktop {
public:
    std::u32string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::u32string& text) override { clipboard = text; }
    std::optional<std::string> ChooseTextFile() override { return chosen; }
    std::u32string clipboard;
    std::optional<std::string> chosen;
};

class OwnTextTest : public ::testing::Test {
protected:
    OwnTextTest() : folder("qm-owntext"), rig(Make(folder), Files::Disk) {}
    static std::filesystem::path Make(ProgramFolder& f) {
        f.WriteDictionary(kChars, {});
        return f.Path();
    }
    void SetUp() override {
        rig.program.desktop = &desktop;
        rig.program.ownShelf = shelfDir.Path() / "texts";
        rig.clock.Set(9, 30, 0);
        rig.windows.Show(wz);
    }
    // Pastes `text` in the window opened from the article screen's fifth button.
    void Paste(const std::u32string& text) {
        desktop.clipboard = text;
        Click(wz, wz.Nav("ImageOwn"));
        ASSERT_TRUE(own.Loaded());
        own.Paste();
    }
    std::u32string Row(int r) {
        std::u32string s;
        for (int i = 0; i < 23; ++i) s += wz.CellsOf(r)[i].caption;
        return s;
    }

    ProgramFolder folder;
    qm::testing::TempFolder shelfDir{"qm-owntext-shelf"};
    AppRig rig;
    FakeDesktop desktop;
    Formwz& wz = rig.Screen<Formwz>(ScreenId::Formwz);
    FormOwn& own = rig.Screen<FormOwn>(ScreenId::FormOwn);
};

// 我们是中国人 with one wrong hand-in taken back and one letter taken back:
//   q␣ 我(2)  wu␣ 们(3)  j␣ 是(2)  a␣ 工 wrong(2)  ⌫ takes 工 back(1)  k␣ 中(2)
//   l␣ 国(2)  w ⌫ w␣ 人(4)  = 18 keys, 2 backspaces, 1 character taken back;
//   6 characters in 60 s.
TEST_F(OwnTextTest, AScriptedSittingGivesTheHandComputedFiguresAndResultLine) {
    Paste(U"我们是中国人");
    own.Start(false);
    ASSERT_TRUE(wz.OwnTextInPlay());
    EXPECT_FALSE(own.Loaded());
    EXPECT_EQ(wz.LabelTitle.caption, U"我们是中国人");
    EXPECT_EQ(wz.LabelContent[0].caption, U"我们是中国人");

    Type(wz, "q wu j a ");
    EXPECT_EQ(wz.CellsOf(0)[3].foreColor, kWrong);
    KeyPress(wz, kKeyBackspace);
    EXPECT_EQ(Row(0), U"我们是");
    Type(wz, "k l w");
    KeyPress(wz, kKeyBackspace);
    rig.clock.Set(9, 31, 0);
    Tick(wz, wz.TimerGetTime);
    EXPECT_EQ(wz.LabelFigures.caption, U"速度 5.0 击键 0.27 码长 3.20 回改 1 键准 75.0%");  // 16 keys, 5 characters so far
    Type(wz, "w ");

    ASSERT_TRUE(own.Loaded());  // the end: the window shows the result
    const std::u32string line = U"速度 6.0 击键 0.30 码长 3.00 回改 1 键准 77.8% 字数 6 用时 1:00";
    EXPECT_EQ(own.LabelResult.caption, line);
    EXPECT_FALSE(wz.TimerGetTime.enabled);
    Click(own, own.ImageCopy);
    EXPECT_EQ(desktop.clipboard, line);
}

TEST_F(OwnTextTest, TheReportNamesWhatNoKeyTypesAndTheDrillSkipsOrDropsIt) {
    // A right-to-left mark and a control character are left out and told;
    // 《》 and 鑫 are in no table and no sign key writes them; ASCII is typed as itself.
    Paste(U"我们《是》\u200F中国\x01人鑫 ok");
    EXPECT_EQ(own.Waiting().characters, 11u);
    EXPECT_EQ(own.Waiting().untypeableCount, 3u);
    EXPECT_EQ(own.Waiting().untypeable, U"《》鑫");
    EXPECT_NE(own.LabelReport.caption.find(U"共 11 字"), std::u32string::npos) << U32ToUtf8(own.LabelReport.caption);
    EXPECT_NE(own.LabelReport.caption.find(U"去掉 2 个"), std::u32string::npos);
    EXPECT_TRUE(own.ImageDrop.visible && own.ImageKeep.visible);

    // Kept: the drill writes 《 and 》 itself and waits at the next character to type.
    own.Start(false);
    Type(wz, "q wu ");
    EXPECT_EQ(Row(0), U"我们《");
    Type(wz, "j ");
    EXPECT_EQ(Row(0), U"我们《是》");
    Type(wz, "k l w ");
    EXPECT_EQ(Row(0), U"我们《是》中国人鑫");  // 鑫 skipped too
    Type(wz, " ok");                            // the space, then Latin letters as themselves
    EXPECT_EQ(Row(0), U"我们《是》中国人鑫 ok");
    EXPECT_EQ(rig.program.stats.figures.Wrong, 0);

    // Dropped: the characters are gone from the rows.
    Click(wz, wz.Nav("ImageOwn"));
    own.Paste();
    own.ChooseDrop(true);
    own.Start(false);
    EXPECT_EQ(wz.LabelContent[0].caption, U"我们是中国人 ok");
}

TEST_F(OwnTextTest, BadPastesGetAMessageAndNoDrill) {
    for (const std::u32string text : {std::u32string(), std::u32string(U" \n\u3000\n"), std::u32string(U"\u200E\u202E\x07")}) {
        Paste(text);
        EXPECT_FALSE(own.HasWaiting());
        EXPECT_NE(own.LabelReport.caption.find(U"剪贴板里没有文字"), std::u32string::npos);
        EXPECT_FALSE(own.ImageStart.visible);
        own.Start(false);
        EXPECT_TRUE(own.Loaded());
        KeyPress(own, kKeyEscape);
    }
    // One line of 100 000 characters: rows of 23, typed as any other.
    Paste(std::u32string(100000, U'工'));
    own.Start(false);
    EXPECT_EQ(rig.program.own.rows.size(), 100000u / 23 + 1);
    EXPECT_EQ(wz.LabelContent[3].caption, std::u32string(23, U'工'));
    Type(wz, "a ");
    EXPECT_EQ(Row(0), U"工");
}

TEST_F(OwnTextTest, ThePlaceIsKeptAtEachPageAndOfferedAtTheNextStart) {
    std::u32string text;
    for (int r = 0; r < 9; ++r) text += std::u32string(1, U"人们我工中国是人们"[r]) + U"\n";
    Paste(text);
    own.Start(false);
    KeyPress(wz, kKeyEnter);  // four rows left behind: the next page
    KeyPress(wz, kKeyEnter);
    KeyPress(wz, kKeyEnter);
    KeyPress(wz, kKeyEnter);
    EXPECT_EQ(wz.LabelContent[0].caption, U"中");

    // The window opened again (here, after leaving the screen) offers the place.
    rig.windows.Unload(wz);
    rig.windows.Show(wz);
    Click(wz, wz.Nav("ImageOwn"));
    ASSERT_TRUE(own.HasWaiting());
    EXPECT_EQ(own.Waiting().place, 4);
    EXPECT_TRUE(own.ImageResume.visible);
    EXPECT_EQ(own.LabelShelf[0].caption, U"1. 人（第 5/9 行）");
    own.Start(true);
    EXPECT_EQ(wz.LabelTitle.caption, U"人");
    EXPECT_EQ(wz.LabelContent[0].caption, U"中");
    EXPECT_EQ(wz.LinesDone, 4);
    Type(wz, "k ");
    EXPECT_EQ(Row(0), U"中");

    // From the start: the place goes back to the first row.
    Click(wz, wz.Nav("ImageOwn"));
    own.Start(false);
    EXPECT_EQ(wz.LabelContent[0].caption, U"人");
    EXPECT_EQ(OwnTextShelf(rig.program.ownShelf).Entries().at(0).row, 0);
}

}  // namespace
