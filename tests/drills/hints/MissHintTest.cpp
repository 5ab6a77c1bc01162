// After a miss every judging screen shows the missed character's split
// beside its code (unless the options turned it off), and a click on either
// opens the item in the lookup window while the drill runs on. Neither the
// judging nor the figures change with it. Typed on the generated program
// folder, so the splits are the real ones.
#include <gtest/gtest.h>

#include "drills/articles/Formwz.h"
#include "drills/chars/FormDz.h"
#include "drills/shortcodes/Formjm.h"
#include "drills/words/FormCi.h"
#include "frame/PracticeScreen.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/InstalledFolder.h"
#include "windows/FormLookup.h"

using namespace qm;
using namespace qm::headless;

namespace {

struct Drill {
    ScreenId id;
    const char* button;  // the source button that starts it
    const char* why;
};

const Drill kDrills[] = {
    {ScreenId::FormDz, "ImageDz2", "single characters"},
    {ScreenId::Formjm, "ImageHz1500", "short codes"},
    {ScreenId::FormCi, "ImageCi3", "words"},
    {ScreenId::Formwz, "ImageTs", "articles"},
};

// What one miss leaves on a screen.
struct AfterMiss {
    DrillStats figures;
    std::u32string count, err, percent, answer;
    bool diagram = false;
};

// Starts the drill and hands in a code that is wrong for its first item:
// 一 (ggll) unless the item is 一, then 工 (a).
AfterMiss MissOnce(const Drill& d, bool hintOff) {
    qm::testing::AppRig rig(qm::testing::InstalledFolder(), qm::testing::Files::Disk);
    rig.program.opts.SplitHintOff = hintOff ? 1 : 0;
    auto& screen = rig.Screen<PracticeScreen>(d.id);
    rig.windows.Show(screen);
    Click(screen, screen.Nav(d.button));
    Type(screen, "ggll");
    if (rig.program.stats.figures.Wrong == 0) Type(screen, "a ");
    AfterMiss out{rig.program.stats.figures, screen.LabelCount.caption, screen.LabelErr.caption,
                  screen.LabelPercent.caption, screen.LabelAnswer.caption, screen.ImageAnswerSplit.sketch != nullptr};
    return out;
}

TEST(MissHint, EveryJudgingScreenShowsTheSplitAndTheOptionTurnsOnlyThatOff) {
    for (const Drill& d : kDrills) {
        const AfterMiss on = MissOnce(d, false), off = MissOnce(d, true);
        ASSERT_EQ(on.figures.Wrong, 1) << d.why;
        ASSERT_TRUE(on.answer.starts_with(U"应为 ")) << d.why << ": " << U32ToUtf8(on.answer);
        // The item is what stands between "应为 " and the codes.
        const std::u32string item = on.answer.substr(3, on.answer.find(U"  ") - 3);
        EXPECT_EQ(on.diagram, item.size() == 1) << d.why << ": " << U32ToUtf8(item);
        EXPECT_FALSE(off.diagram) << d.why;
        // The same judging, the same figures and captions, the same answer.
        EXPECT_EQ(off.figures.Right, on.figures.Right) << d.why;
        EXPECT_EQ(off.figures.Wrong, on.figures.Wrong) << d.why;
        EXPECT_EQ(off.figures.Total, on.figures.Total) << d.why;
        EXPECT_EQ(off.figures.Percent, on.figures.Percent) << d.why;
        EXPECT_EQ(std::tie(off.count, off.err, off.percent, off.answer), std::tie(on.count, on.err, on.percent, on.answer))
            << d.why;
    }
}

TEST(MissHint, AClickOpensTheItemInTheLookupWindowAndTheDrillRunsOn) {
    qm::testing::AppRig rig(qm::testing::InstalledFolder(), qm::testing::Files::Disk);
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    auto& lookup = rig.Screen<FormLookup>(ScreenId::FormLookup);
    rig.windows.Show(jm);
    Click(jm, jm.Nav("ImageHz1500"));
    const std::u32string first = jm.LabelDz[0].caption;
    Type(jm, first == U"一" ? "a " : "ggll");
    ASSERT_TRUE(jm.ImageAnswerSplit.sketch);
    Click(jm, jm.ImageAnswerSplit);
    ASSERT_TRUE(lookup.Loaded());
    EXPECT_EQ(lookup.LabelBig.caption, first);
    EXPECT_TRUE(jm.Loaded());
    EXPECT_TRUE(jm.TimerGetTime.enabled) << "the clock runs on";
    // Closed, and opened again by its key on the next miss: on the new item.
    lookup.DispatchKeyPress(kKeyEscape);
    EXPECT_FALSE(lookup.Loaded());
    const std::u32string second = jm.LabelDz[1].caption;
    Type(jm, second == U"一" ? "a " : "ggll");
    jm.DispatchKeyDown(kLookupKeyCode, 0);
    ASSERT_TRUE(lookup.Loaded());
    EXPECT_EQ(lookup.LabelBig.caption, second);
    EXPECT_EQ(rig.program.stats.figures.Wrong, 2);
}

}  // namespace
