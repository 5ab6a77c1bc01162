// What a drill hands to the record of practice: every judged item with the
// text to type, the candidate and the letters, and the end of the sitting
// when the screen is left.
#include <gtest/gtest.h>

#include "drills/shortcodes/Formjm.h"
#include "drills/words/FormCi.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/ProgramFolder.h"

using namespace qm;
using namespace qm::headless;

namespace {

struct FakeRecord final : IPracticeRecord {
    std::vector<RecordedItem> items;
    std::vector<SittingFigures> ends;  // the sittings ended, each after items of its own
    int flushesAfterItems = 0;
    std::size_t endedAt = 0;
    void Item(const RecordedItem& item) override { items.push_back(item); }
    void EndSitting(const SittingFigures& shown) override {
        if (items.size() == endedAt) return;  // no sitting open, as the real record sees it
        ends.push_back(shown);
        endedAt = items.size();
    }
    void Flush() override {
        if (!items.empty()) ++flushesAfterItems;
    }
};

TEST(FormjmRecord, EveryHandInIsRecordedWithWhatWasToTypeAndLeavingEndsTheSitting) {
    qm::testing::ProgramFolder folder("qm-formjm-record");
    folder.WriteDictionary({{"事", "gk"}, {"工", "a"}, {"式", "aa"}, {"节", "ab"}, {"一", "g"}, {"五", "gg"}});
    folder.WriteText("source/jianma1.txt", {"事工式节一五事工式节一五事工式节一五事工式节一五"});
    qm::testing::AppRig rig(folder.Path(), qm::testing::Files::Disk);
    FakeRecord record;
    rig.program.record = &record;
    rig.random.fallback = 0.5;
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    rig.windows.Show(jm);
    Click(jm, jm.Nav("ImageJm1"));

    Type(jm, "gk ");   // 事, right
    Type(jm, "aa ");   // 式 for 工: wrong
    Type(jm, "aa ");   // 式 in its own cell... now the pointer is at 式: right
    Type(jm, "ab2");   // a digit beyond the candidates: nothing handed in, nothing recorded
    Type(jm, "\b\b");  // the code taken back
    Type(jm, "gg ");   // 五 for 节: wrong

    struct Expected {
        const char32_t* target;
        const char32_t* candidate;
        const char* letters;
        bool right;
    };
    const Expected expected[] = {
        {U"事", U"事", "gk", true}, {U"工", U"式", "aa", false}, {U"式", U"式", "aa", true}, {U"节", U"五", "gg", false}};
    ASSERT_EQ(record.items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const RecordedItem& it = record.items[i];
        EXPECT_EQ(it.screen, "Formjm");
        EXPECT_EQ(it.drill, "jianma1.txt");
        EXPECT_EQ(it.target, expected[i].target);
        EXPECT_EQ(it.candidate, expected[i].candidate);
        EXPECT_EQ(it.letters, expected[i].letters);
        EXPECT_EQ(it.right, expected[i].right);
    }
    EXPECT_TRUE(record.ends.empty());

    Click(jm, jm.Nav("ImageCi"));  // to the word drill
    ASSERT_EQ(record.ends.size(), 1u);
    EXPECT_EQ(record.ends[0].total, 4);
    EXPECT_EQ(record.ends[0].wrong, 2);
    EXPECT_EQ(record.ends[0].percent, 50);
    EXPECT_EQ(record.flushesAfterItems, 1);
    // The next screen's items are its own, without a drill until one is chosen.
    EXPECT_EQ(rig.program.sitting.screen, "FormCi");
    EXPECT_EQ(rig.program.sitting.drill, "");
}

}  // namespace
