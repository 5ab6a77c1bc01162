// What the single- and difficult-character screens hand to the record of
// practice: the character of the cell, what was handed in, the letters.
#include "CharsFixture.h"
#include "platform/record/PracticeRecord.h"

using namespace qm;
using namespace qm::headless;

namespace {

using qm::testing::ListedRecord;

class CharsRecordTest : public qm::testing::CharsTest {};

TEST_F(CharsRecordTest, EveryHandInIsRecordedWithTheCharacterOfItsCell) {
    struct Item {
        const char32_t* target;
        const char32_t* candidate;
        const char* letters;
        bool right;
    };
    struct Case {
        ScreenId screen;
        const char* name;
        const char* kindButton;  // nullptr: the drill runs once shown
        const char* typed;
        std::string drill;
        std::vector<Item> items;
    } cases[] = {
        {ScreenId::FormDz, "FormDz", "ImageDz1", "aaaa" "aad " "x\b" "gg ", "Dzzg.txt",  // 工式节基斟
         {{U"工", U"工", "aaaa", true}, {U"式", U"式", "aad", true}, {U"节", U"五", "gg", false}}},
        {ScreenId::FormDznan, "FormDznan", nullptr, "hgmg" "gg ", "Dznan.txt",  // 凸凹鼎舞身乘
         {{U"凸", U"凸", "hgmg", true}, {U"凹", U"五", "gg", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListedRecord record;
        rig.program.record = &record;
        rig.program.texts.DrillLinePos = 0;
        Form& screen = *rig.screens.Get(c.screen);
        auto& ps = static_cast<PracticeScreen&>(screen);
        rig.windows.Show(screen);
        if (c.kindButton) Click(screen, ps.Nav(c.kindButton));
        Type(screen, c.typed);

        ASSERT_EQ(record.items.size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            SCOPED_TRACE(i);
            const RecordedItem& it = record.items[i];
            EXPECT_EQ(it.screen, c.name);
            EXPECT_EQ(it.drill, c.drill);
            EXPECT_EQ(it.target, c.items[i].target);
            EXPECT_EQ(it.candidate, c.items[i].candidate);
            EXPECT_EQ(it.letters, c.items[i].letters);
            EXPECT_EQ(it.right, c.items[i].right);
        }
        rig.windows.Unload(screen);
        rig.program.record = &NullPracticeRecord::Instance();
    }
}

}  // namespace
