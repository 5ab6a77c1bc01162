#include <gtest/gtest.h>

#include "app/FormEnd.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;

namespace {

// The short-code screen stands for every drill screen here: the tick is shared.
class DrillTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.clock.Set(10, 0, 0);
        rig.windows.Show(jm);
        Click(jm, jm.Nav("ImageJm1"));  // starts the clock at 10:00:00
        rig.program.stats.ElapsedSeconds = 1;
        CountItem(rig.program, {{}, {}, {}, true});
        CountItem(rig.program, {{}, {}, {}, false});
    }
    // Ticks with the clock at `seconds` after the start; true if the end dialog was shown.
    bool TickAt(int seconds) {
        rig.clock.Set(10, seconds / 60, seconds % 60);
        const auto before = rig.backend.log.size();
        Tick(jm, jm.TimerGetTime);
        for (auto i = before; i < rig.backend.log.size(); ++i)
            if (rig.backend.log[i] == "show formend") return true;
        return false;
    }
    void TimedTestOn() {
        Click(jm, jm.ImageCheck);
        rig.clock.Set(10, 0, 0);  // the switch restarted the clock; start it at 10:00:00 again
        jm.st.StartMinute = 0;
        jm.st.StartSecond = 0;
    }

    AppRig rig;
    Formjm& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    formend& end = rig.Screen<formend>(ScreenId::formend);
};

TEST_F(DrillTickTest, TheDialogAppearsAtTheLimitOrOneSecondLater) {
    TimedTestOn();
    rig.program.opts.TimeLimitChoice = 1;
    EXPECT_FALSE(TickAt(479));
    EXPECT_TRUE(TickAt(480));
    EXPECT_TRUE(TickAt(481));
    EXPECT_FALSE(TickAt(482));
}

TEST_F(DrillTickTest, ASkippedSecondStillReachesTheLimit) {
    TimedTestOn();
    for (auto [choice, limit] : {std::pair{0, 180}, std::pair{2, 900}}) {
        rig.program.opts.TimeLimitChoice = static_cast<std::int16_t>(choice);
        EXPECT_FALSE(TickAt(limit - 1));
        EXPECT_TRUE(TickAt(limit + 1)) << limit;
    }
    rig.program.opts.TimeLimitChoice = 3;  // no such choice: no limit
    EXPECT_FALSE(TickAt(180));
    EXPECT_FALSE(TickAt(900));
}

TEST_F(DrillTickTest, EachTickShowsTheSpeedOfTheLastJudgedItem) {
    EXPECT_FALSE(TickAt(30));
    EXPECT_EQ(rig.program.stats.ElapsedSeconds, 30);
    EXPECT_EQ(jm.LabelTime.caption, rig.program.stats.SpeedText);
    EXPECT_EQ(jm.LabelTime.caption, U"120/m");  // two items in the first second
}

TEST_F(DrillTickTest, WithoutTheTimedTestNoDialogAndNoResetHappen) {
    rig.program.opts.TimeLimitChoice = 0;
    rig.program.opts.EndAcknowledged = 1;
    EXPECT_FALSE(TickAt(180));
    EXPECT_FALSE(TickAt(181));
    EXPECT_EQ(rig.program.opts.EndAcknowledged, 1);
    EXPECT_TRUE(jm.TimerGetTime.enabled);
    EXPECT_EQ(rig.program.stats.figures.Total, 2);
}

TEST_F(DrillTickTest, ConfirmingWithinTheSecondShowsTheDialogAgainAndResetsTheDrill) {
    TimedTestOn();
    rig.program.opts.TimeLimitChoice = 0;
    jm.LabelDz[0].caption = U"工";
    jm.LabelDz[0].foreColor = kRight;
    ASSERT_TRUE(TickAt(180));
    Click(end, end.ImageOk);
    EXPECT_FALSE(end.Loaded());
    EXPECT_EQ(rig.program.opts.EndAcknowledged, 1);

    EXPECT_TRUE(TickAt(181));  // shown again ...
    EXPECT_TRUE(end.Loaded());
    // ... and the drill is reset in the same tick.
    EXPECT_EQ(rig.program.opts.EndAcknowledged, 0);
    EXPECT_FALSE(jm.TimerGetTime.enabled);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    for (const Label* l : {&jm.LabelTime, &jm.LabelCount, &jm.LabelErr, &jm.LabelPercent})
        EXPECT_EQ(l->caption, U"") << l->name;
    EXPECT_EQ(jm.LabelDz[0].caption, U"");
    EXPECT_EQ(jm.LabelDz[0].foreColor, kUntyped);
    for (const Image& ptr : jm.ImagePointer.Items()) EXPECT_EQ(ptr.picture, "");
}

TEST_F(DrillTickTest, TheTimedTestSwitchRestartsTheClockAndKeepsTheCounts) {
    EXPECT_FALSE(TickAt(45));
    EXPECT_EQ(rig.program.stats.ElapsedSeconds, 45);
    rig.media.Clear();

    Click(jm, jm.ImageCheck);
    EXPECT_EQ(jm.st.TimedTest, TimedTest::On);
    EXPECT_EQ(jm.st.CheckState, 1);
    EXPECT_EQ(jm.ImageCheck.picture, "\\picture\\other\\check@.GIF");
    EXPECT_EQ(rig.program.stats.ElapsedSeconds, 1);
    EXPECT_EQ(jm.LabelTime.caption, rig.program.stats.SpeedText);
    EXPECT_EQ(rig.program.stats.figures.Total, 2);
    EXPECT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_TRUE(jm.TimerGetTime.enabled);

    Click(jm, jm.ImageCheck);
    EXPECT_EQ(jm.st.TimedTest, TimedTest::Off);
    EXPECT_EQ(jm.st.CheckState, 0);
    EXPECT_EQ(jm.ImageCheck.picture, "\\picture\\other\\check.GIF");
}

TEST_F(DrillTickTest, TheTickAlsoKeepsTheMusicLooping) {
    rig.program.opts.MusicTicks = 109;
    rig.media.Clear();
    TickAt(5);
    EXPECT_EQ(rig.media.commands, (std::vector<std::string>{"seek Mainmidi to start", "play Mainmidi"}));
}

}  // namespace
