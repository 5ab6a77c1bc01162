// The adaptive drill's learner model fed from the record of practice on disk.
#include "core/AdaptivePractice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "support/ManualRecordClock.h"
#include "support/ProgramFolder.h"

namespace qm {
namespace {

RecordedItem Typed(const char* target, const char* letters, bool right) {
    const std::u32string text = Utf8ToU32(target);
    return {"Formjm", "hz1500.txt", text, right ? text : U"工", letters, right};
}

TEST(AdaptivePractice, LearnsTheRecordOnceAndThenOnlyTheItemsStoredSince) {
    testing::ProgramFolder folder("qm-adaptive");
    folder.WriteDictionary({{"的", "r"},
                            {"的", "rqyy"},
                            {"一", "g"},
                            {"一", "ggll"},
                            {"中", "k"},
                            {"中", "khk"},
                            {"国", "l"},
                            {"国", "lgyi"}},
                           {{"中国", "khlg"}});
    CodeDictionary dictionary;
    ASSERT_TRUE(dictionary.Open((folder.Path() / "lib" / "qm86.mdb").string()));
    headless::RecordingReports reports;
    qm::testing::ManualRecordClock clock{1'700'000'000'000};
    RecordStore store(folder.Path() / "record.sqlite", reports, clock);

    store.Item(Typed("的", "r", true));  // the sitting's first: its time is not known
    clock.Advance(1000);
    store.Item(Typed("一", "g", true));
    clock.Advance(2500);
    store.Item(Typed("中国", "khlf", false));  // astray at the G of khlg
    AdaptivePractice practice;
    ASSERT_TRUE(practice.CatchUp(&store, dictionary));
    const LearnerModel& model = practice.Model();
    EXPECT_EQ(model.HandIns(), 3);
    EXPECT_EQ(model.Find(U"的")->lastMs, 0);
    EXPECT_EQ(model.Find(U"一")->lastMs, 1000);
    EXPECT_EQ(model.Find(U"中国")->wrong, 1);
    EXPECT_EQ(model.Key('g').misses, 1);

    clock.Advance(60'000);
    const PortionPlan plan = practice.NextPortion(&store);
    EXPECT_EQ(plan.picks.front().text, U"中国");
    EXPECT_EQ(plan.picks.front().kind, PickKind::Review);

    clock.Advance(1500);
    store.Item(Typed("中国", "khlg", true));
    ASSERT_TRUE(practice.CatchUp(&store, dictionary));
    EXPECT_EQ(model.HandIns(), 4);
    EXPECT_EQ(model.Find(U"中国")->right, 1);

    AdaptivePractice withoutDictionary;
    EXPECT_FALSE(withoutDictionary.CatchUp(&store, CodeDictionary{}));
}

}  // namespace
}  // namespace qm
