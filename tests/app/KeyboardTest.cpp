// The menu, the end dialog, the options and the help window from the
// keyboard: arrows or Tab move the ring, Enter presses the button ringed,
// Esc closes a window over a screen. No practice screen has a ring.
#include <gtest/gtest.h>

#include "app/FormEnd.h"
#include "app/FormMain.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/KeyRing.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "windows/FormHelp.h"
#include "windows/FormOption.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;

namespace {

constexpr int kShift = 1;

void Key(Form& f, int code, int shift = 0) { f.DispatchKeyDown(code, shift); }

// The ring lies around the button it marks, and takes no click.
bool RingAround(const Image& ring, const Image& button) {
    return !ring.enabled && ring.sketch && ring.left < button.left && ring.top < button.top &&
           ring.left + ring.width > button.left + button.width && ring.top + ring.height > button.top + button.height;
}

TEST(Keyboard, TheMenuMovesItsRingWithArrowsAndTabAndEnterPressesTheButton) {
    AppRig rig;
    auto& menu = rig.Screen<FormMain>(ScreenId::FormMain);
    Main(rig.program);
    EXPECT_TRUE(RingAround(menu.ImageRing, menu.ImageLx));
    struct Step {
        int key, shift;
        Image* at;
    } steps[] = {
        {kKeyDown, 0, &menu.ImageGame},   {kKeyTab, 0, &menu.ImageZn},      {kKeyRight, 0, &menu.ImageRecord},
        {kKeyUp, 0, &menu.ImageZn},       {kKeyTab, kShift, &menu.ImageGame}, {kKeyLeft, 0, &menu.ImageLx},
        {kKeyLeft, 0, &menu.ImageExit},  // round from the first to the last
        {kKeyDown, 0, &menu.ImageLx},
    };
    for (const Step& s : steps) {
        Key(menu, s.key, s.shift);
        EXPECT_TRUE(RingAround(menu.ImageRing, *s.at)) << s.at->name;
    }
    Key(menu, kKeyEscape);  // the menu does not end the program on Esc
    EXPECT_TRUE(menu.Loaded());
    rig.backend.log.clear();
    Key(menu, kKeyDown);
    Key(menu, kKeyEnter);  // 游戏
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show FormGame", "unload FormMain"}));
}

TEST(Keyboard, EnterOrEscConfirmsTheEndDialog) {
    for (int key : {kKeyEnter, kKeyEscape}) {
        AppRig rig;
        auto& end = rig.Screen<formend>(ScreenId::formend);
        rig.windows.Show(end);
        EXPECT_TRUE(RingAround(end.ImageRing, end.ImageOk));
        Key(end, kKeyTab);  // one button: the ring stays on it
        EXPECT_TRUE(RingAround(end.ImageRing, end.ImageOk));
        Key(end, key);
        EXPECT_FALSE(end.Loaded()) << key;
        EXPECT_EQ(rig.program.opts.EndAcknowledged, 1) << key;
    }
}

class WindowsOverADrill : public ::testing::Test {
protected:
    WindowsOverADrill() { rig.windows.Show(jm); }
    AppRig rig;
    Formjm& jm = rig.Screen<Formjm>(ScreenId::Formjm);
};

TEST_F(WindowsOverADrill, TheOptionsAreChosenWithTabAndEnterAndEscClosesThem) {
    auto& opt = rig.Screen<FormOption>(ScreenId::FormOption);
    Click(jm, jm.ImageOption);
    ASSERT_TRUE(opt.Loaded());
    EXPECT_TRUE(RingAround(opt.ImageRing, opt.ImageTime[0]));
    Key(opt, kKeyTab);
    Key(opt, kKeyTab);
    Key(opt, kKeyEnter);  // 15 minutes
    EXPECT_EQ(rig.program.opts.TimeLimitChoice, 2);
    Key(opt, kKeyDown);
    Key(opt, kKeyDown);
    Key(opt, kKeyEnter);  // 中级
    EXPECT_EQ(rig.program.opts.LevelChoice, 1);
    EXPECT_TRUE(RingAround(opt.ImageRing, opt.ImageLevel[1]));
    Key(opt, kKeyEscape);
    EXPECT_FALSE(opt.Loaded());
    EXPECT_TRUE(jm.Loaded());
}

TEST_F(WindowsOverADrill, TheHelpWindowSaysItsPageAndTurnsWithEnterAndEscReturns) {
    auto& help = rig.Screen<FormHelp>(ScreenId::FormHelp);
    Click(jm, jm.ImageHelp);
    ASSERT_TRUE(help.Loaded());
    EXPECT_EQ(help.LabelPage.caption, U"第 1 / 11 页");
    EXPECT_TRUE(RingAround(help.ImageRing, help.ImageNpage));  // opens on 下一页
    Key(help, kKeyEnter);
    Key(help, kKeyEnter);
    EXPECT_EQ(help.LabelPage.caption, U"第 3 / 11 页");
    Key(help, kKeyUp);  // 上一页
    Key(help, kKeyEnter);
    EXPECT_EQ(help.HelpPage, 2);
    EXPECT_EQ(help.LabelPage.caption, U"第 2 / 11 页");
    Key(help, kKeyEscape);
    EXPECT_FALSE(help.Loaded());
}

}  // namespace
