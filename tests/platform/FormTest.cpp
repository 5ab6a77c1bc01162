#include <gtest/gtest.h>

#include "platform/Form.h"
#include "platform/Placement.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"

using namespace qm;
using namespace qm::headless;

namespace {

// A small screen that records its events.
class ProbeForm final : public Form {
public:
    ProbeForm() : Form("Probe") {
        DeclareImage(button, "button", 150, 150, 600, 300).picture = "\\design.gif";
        DeclareImage(other, "other", 1500, 150, 600, 300);
        DeclareLabel(label, "label", 150, 1500, 900, 300).caption = U"设计";
        DeclareArray(cells, "cells", 3);
        DeclareTimer(timer, "timer", 1000, true);
        button.MouseDown = [this](int b, int, int, int) { events.push_back("down " + std::to_string(b)); };
        button.MouseUp = [this](int b, int, int, int) { events.push_back("up " + std::to_string(b)); };
        button.Click = [this] { events.push_back("click"); };
        other.Click = [this] { events.push_back("other click"); };
        timer.Tick = [this] { ++ticks; };
        SaveDesign();
    }
    void Load() override {
        ++loads;
        events.push_back("load");
    }
    void Unload() override { events.push_back("unload"); }
    void KeyPress(int k) override { events.push_back("key " + std::to_string(k)); }

    Image button, other;
    Label label;
    ControlArray<Label> cells;
    Timer timer;
    std::vector<std::string> events;
    int loads = 0;
    int ticks = 0;
    int ownValue = 0;  // a screen's own variable
};

class FormTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    WindowManager windows{backend};
    ProbeForm form;
};

TEST_F(FormTest, ClickFollowsOnlyAReleaseOverTheSamePressedControl) {
    windows.Show(form);
    form.events.clear();

    Click(form, form.button);
    EXPECT_EQ(form.events, (std::vector<std::string>{"down 1", "up 1", "click"}));

    form.events.clear();
    PressAndReleaseOutside(form, form.button);  // MouseUp still reaches the pressed button
    EXPECT_EQ(form.events, (std::vector<std::string>{"down 1", "up 1"}));

    form.events.clear();
    MouseDown(form, form.button);
    MouseUpInside(form, form.other);  // released over another control
    EXPECT_EQ(form.events, (std::vector<std::string>{"down 1", "up 1"}));

    form.events.clear();
    MouseDown(form, form.button, 2);
    MouseUpInside(form, form.button, 2);  // the right button never clicks
    EXPECT_EQ(form.events, (std::vector<std::string>{"down 2", "up 2"}));
}

TEST_F(FormTest, OnlyTheLeftButtonOnTheBackgroundDragsTheWindow) {
    windows.Show(form);
    backend.log.clear();
    PressBackground(form, 2);
    PressBackground(form, 4);
    EXPECT_TRUE(backend.log.empty());
    PressBackground(form, 1);
    EXPECT_EQ(backend.log, (std::vector<std::string>{"drag Probe"}));
}

TEST_F(FormTest, ShowingAnUnloadedScreenRestoresItsDesignThenRunsLoad) {
    windows.Show(form);
    form.button.Show("\\changed.gif");
    form.label.caption = U"changed";
    form.label.fontSize = 14;
    form.timer.enabled = false;
    form.cells[1].caption = U"x";
    form.ownValue = 7;

    windows.Show(form);  // already loaded: only brought to the front
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.label.caption, U"changed");

    windows.Unload(form);
    EXPECT_FALSE(form.Loaded());
    windows.Show(form);
    EXPECT_EQ(form.loads, 2);
    EXPECT_EQ(form.button.picture, "\\design.gif");
    EXPECT_EQ(form.label.caption, U"设计");
    EXPECT_EQ(form.label.fontSize, 8.25);
    EXPECT_TRUE(form.timer.enabled);
    EXPECT_EQ(form.cells[1].caption, U"");
    EXPECT_EQ(form.ownValue, 7);  // the screen's own variables outlive unloading
    EXPECT_EQ(backend.log, (std::vector<std::string>{"show Probe", "show Probe", "unload Probe", "show Probe"}));
}

TEST_F(FormTest, UnloadedOrEndedScreensGetNoEvents) {
    windows.Show(form);
    windows.Unload(form);
    form.events.clear();
    Click(form, form.button);
    KeyPress(form, 'a');
    EXPECT_FALSE(Tick(form, form.timer));
    EXPECT_TRUE(form.events.empty());

    windows.Show(form);
    windows.End();
    EXPECT_TRUE(windows.Ended());
    EXPECT_FALSE(form.Loaded());
    form.events.clear();
    windows.Show(form);  // nothing comes back after the end
    EXPECT_TRUE(form.events.empty());
    EXPECT_EQ(backend.log.back(), "end");
}

TEST_F(FormTest, TimersTickOnlyWhileEnabled) {
    windows.Show(form);
    EXPECT_TRUE(Tick(form, form.timer));
    form.timer.enabled = false;
    EXPECT_FALSE(Tick(form, form.timer));
    EXPECT_EQ(form.ticks, 1);
}

TEST_F(FormTest, AnIndexOutsideAControlArrayChangesNothingVisible) {
    windows.Show(form);
    form.cells[3].caption = U"lost";
    form.cells[-1].foreColor = Color::Rgb(255, 0, 0);
    for (const Label& c : form.cells.Items()) EXPECT_EQ(c.caption, U"");
    EXPECT_EQ(std::as_const(form.cells)[5].caption, U"");
    EXPECT_EQ(form.cells.Count(), 3);
}

TEST_F(FormTest, KeysReachTheScreen) {
    windows.Show(form);
    form.events.clear();
    Type(form, "a \b");
    EXPECT_EQ(form.events, (std::vector<std::string>{"key 97", "key 32", "key 8"}));
}

}  // namespace

namespace {

// A window is centred in the screen's available area and never placed beyond
// it: a 640 × 480 window at scale 2 on a 1024 × 768 screen is 1280 × 960
// device pixels, and its corner once landed at (−128, −96) with the exit out
// of reach.
TEST(WindowPlacement, CentredInsideTheAvailableArea) {
    struct Case {
        qm::ScreenRect area;
        int width, height;
        qm::WindowPoint at;
        const char* why;
    } cases[] = {
        {{0, 0, 1920, 1080}, 640, 480, {640, 300}, "room to spare: centred"},
        {{0, 32, 1024, 736}, 640, 480, {192, 160}, "a panel at the top: centred below it"},
        {{0, 0, 512, 384}, 640, 480, {0, 0}, "larger than the area: its corner at the area's"},
        {{1920, 24, 512, 744}, 640, 480, {1920, 156}, "a second screen, narrower than the window"},
    };
    for (const auto& c : cases) EXPECT_EQ(qm::CentredInside(c.area, c.width, c.height), c.at) << c.why;
}

// The size the windows get at start-up: the learner's choice, or the
// desktop's scale, made smaller where the screen's available area (device
// pixels) would not hold the 640 × 480 world.
TEST(WindowPlacement, TheStartScaleFitsTheScreen) {
    struct Case {
        int chosen;
        double desktop;
        int areaWidth, areaHeight;
        double scale;
        bool shrunk;
        const char* why;
    } cases[] = {
        {0, 1.0, 1920, 1050, 1.0, false, "follows a desktop at 100 %"},
        {0, 2.0, 3840, 2100, 2.0, false, "follows a 4K desktop at 200 %"},
        {0, 1.5, 2560, 1400, 1.5, false, "an in-between desktop scale kept as it is"},
        {200, 1.0, 1920, 1050, 2.0, false, "a chosen size the screen holds"},
        {125, 2.0, 3840, 2100, 1.25, false, "a chosen size below the desktop's"},
        {200, 1.0, 1024, 738, 1.5, true, "200 % on 1024 × 768 less a panel: the largest step that fits"},
        {0, 2.0, 1024, 768, 1.5, true, "the desktop's 200 % on 1024 × 768: 960 × 720 fits exactly"},
        {150, 1.0, 900, 700, 1.25, true, "150 % is 720 high: 125 % fits"},
        {125, 1.0, 700, 500, 1.0, true, "only 100 % fits"},
        {200, 1.0, 600, 400, 1.0, true, "a screen smaller than the world keeps 100 %"},
        {100, 1.0, 600, 400, 1.0, false, "100 % asked: nothing smaller is offered"},
    };
    for (const auto& c : cases) {
        const qm::StartScale s = qm::ChooseStartScale(c.chosen, c.desktop, c.areaWidth, c.areaHeight);
        EXPECT_DOUBLE_EQ(s.scale, c.scale) << c.why;
        EXPECT_EQ(s.shrunk, c.shrunk) << c.why;
        if (!s.shrunk) continue;
        EXPECT_LE(640 * s.scale, std::max(640, c.areaWidth)) << c.why;
        EXPECT_LE(480 * s.scale, std::max(480, c.areaHeight)) << c.why;
    }
}

}  // namespace
