#include <gtest/gtest.h>

#include "app/FormEnd.h"
#include "app/FormMain.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;

namespace {

const std::string P = "/qm-test\\music\\1.mid";
const std::vector<std::string> kStartMusic = {"close " + P, "open " + P + " alias Mainmidi", "play " + P};
const std::vector<std::string> kRestart = {"seek Mainmidi to start", "play Mainmidi"};

class MenuTest : public ::testing::Test {
protected:
    AppRig rig;
    FormMain& menu = rig.Screen<FormMain>(ScreenId::FormMain);
};

TEST_F(MenuTest, StartUpShowsTheTaskbarWindowThenTheMenuAndStartsTheMusic) {
    rig.program.opts.MusicOff = 1;  // start-up switches it on again
    Main(rig.program);
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show FormPre", "show FormMain"}));
    EXPECT_EQ(rig.media.commands, kStartMusic);
    EXPECT_EQ(menu.picture, "\\picture\\Login\\Main.GIF");
    EXPECT_EQ(menu.ImageOption.picture, "\\picture\\Login\\Option.GIF");
    EXPECT_EQ(menu.ImageHelp.picture, "\\picture\\Login\\Help.GIF");
    EXPECT_EQ(menu.ImageExit.picture, "\\picture\\Login\\Exit.GIF");
    EXPECT_EQ(menu.ImageLx.picture, "");  // the background shows the big buttons until first released
    const Form& pre = *rig.screens.Get(ScreenId::FormPre);
    EXPECT_EQ(pre.caption, U"五笔练习");
    EXPECT_TRUE(pre.showInTaskbar);
    EXPECT_FALSE(menu.showInTaskbar);
}

TEST_F(MenuTest, WithTheMusicSwitchedOffTheMenuSendsNoCommand) {
    rig.program.opts.MusicOff = 1;
    rig.windows.Show(menu);
    EXPECT_TRUE(rig.media.commands.empty());
}

TEST_F(MenuTest, ButtonsShowTheirPressedAndReleasedPictures) {
    Main(rig.program);
    struct Case {
        Image* button;
        std::string down, up;
    } cases[] = {
        {&menu.ImageOption, "\\picture\\Login\\Option_Down.GIF", "\\picture\\Login\\Option.GIF"},
        {&menu.ImageHelp, "\\picture\\Login\\Help_Down.GIF", "\\picture\\Login\\Help.GIF"},
        {&menu.ImageExit, "\\picture\\Login\\Exit_Down.GIF", "\\picture\\Login\\Exit.GIF"},
        {&menu.ImageGame, "\\picture\\Login\\Kongjian_down.GIF", "\\picture\\Login\\Kongjian.GIF"},
        {&menu.ImageLx, "\\picture\\Login\\Lianxi_down.GIF", "\\picture\\Login\\Lianxi.GIF"},
        {&menu.ImageZn, "\\picture\\Login\\Zhineng_down.GIF", "\\picture\\Login\\Zhineng.GIF"},
    };
    for (const auto& c : cases) {
        MouseDown(menu, *c.button);
        EXPECT_EQ(c.button->picture, c.down) << c.button->name;
        MouseUpOutside(menu);  // released away from the button: no Click
        EXPECT_EQ(c.button->picture, c.up) << c.button->name;
    }
    EXPECT_TRUE(menu.Loaded());
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show FormPre", "show FormMain"}));
    EXPECT_TRUE(rig.media.sounds.empty());
}

TEST_F(MenuTest, PracticeOpensTheShortCodeScreenBeforeTheMenuGoes) {
    Main(rig.program);
    rig.backend.log.clear();
    Click(menu, menu.ImageLx);
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show Formjm", "unload FormMain"}));
    ASSERT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_EQ(rig.media.sounds[0].path, "/qm-test\\sound\\click.wav");
    EXPECT_TRUE(rig.media.sounds[0].async);
}

TEST_F(MenuTest, ExitClosesTheMusicTwiceAndEnds) {
    for (std::int16_t musicOff : {0, 1}) {
        AppRig r;
        r.program.opts.MusicOff = musicOff;
        auto& m = r.Screen<FormMain>(ScreenId::FormMain);
        r.windows.Show(m);
        r.media.Clear();
        Click(m, m.ImageExit);
        EXPECT_EQ(r.media.commands, (std::vector<std::string>{"close " + P, "close Mainmidi"}));
        EXPECT_EQ(r.media.sounds.size(), 1u);
        EXPECT_EQ(r.backend.log.back(), "end");
        EXPECT_TRUE(r.windows.Ended());
    }
}

TEST_F(MenuTest, TheTickRestartsTheMusicEvery110SecondsCountedAcrossScreens) {
    rig.program.opts.MusicTicks = 100;  // counted on another screen before
    rig.windows.Show(menu);
    rig.media.Clear();
    for (int i = 0; i < 9; ++i) Tick(menu, menu.TimerGetTime);
    EXPECT_TRUE(rig.media.commands.empty());
    Tick(menu, menu.TimerGetTime);
    EXPECT_EQ(rig.media.commands, kRestart);
    EXPECT_EQ(rig.program.opts.MusicTicks, 0.0f);
    for (int i = 0; i < 110; ++i) Tick(menu, menu.TimerGetTime);
    EXPECT_EQ(rig.media.commands.size(), 4u);
}

TEST(EndDialog, ConfirmingUnloadsItAndAcknowledgesTheEnd) {
    AppRig rig;
    auto& end = rig.Screen<formend>(ScreenId::formend);
    rig.windows.Show(end);
    EXPECT_EQ(end.caption, U"练习结束");
    EXPECT_EQ(end.picture, "\\picture\\form\\EndMain.GIF");
    EXPECT_EQ(end.ImageOk.picture, "\\picture\\button\\button.GIF");
    MouseDown(end, end.ImageOk);
    EXPECT_EQ(end.ImageOk.picture, "\\picture\\button\\button@.GIF");
    EXPECT_EQ(rig.program.opts.EndAcknowledged, 0);
    MouseUpInside(end, end.ImageOk);
    EXPECT_FALSE(end.Loaded());
    EXPECT_EQ(rig.program.opts.EndAcknowledged, 1);
    EXPECT_EQ(rig.media.sounds.size(), 1u);
}

}  // namespace
