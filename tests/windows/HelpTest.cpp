// The help window: paging clamped at both ends, short, long and missing page
// files, opening at page 1, and the pressed pictures.
#include <gtest/gtest.h>

#include "app/FormMain.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/Cp936Lines.h"
#include "windows/FormHelp.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;

namespace {

class HelpTest : public ::testing::Test {
protected:
    // Page n holds n lines "n.1", "n.2", ... (at most nine); page 1 holds
    // eleven, page 4 is missing.
    void SetUp() override {
        for (int page = 1; page <= 11; ++page) {
            if (page == 4) continue;
            const int lines = page == 1 ? 11 : std::min(page, 9);
            std::vector<std::string> text;
            for (int i = 1; i <= lines; ++i) text.push_back("第" + std::to_string(page) + "页 " + std::to_string(i));
            rig.memoryFiles.Put(help::PageFile(page), qm::testing::Cp936Lines(text));
        }
        rig.windows.Show(menu);
        rig.media.Clear();
    }
    std::vector<std::u32string> Page() {
        std::vector<std::u32string> captions;
        for (const Label& l : help.Labelhelp.Items()) captions.push_back(l.caption);
        return captions;
    }
    static std::vector<std::u32string> Expected(int page, int lines) {
        std::vector<std::u32string> captions(9);
        for (int i = 0; i < lines; ++i)
            captions[static_cast<std::size_t>(i)] =
                Utf8ToU32("第" + std::to_string(page) + "页 " + std::to_string(i + 1));
        return captions;
    }
    void Open() { Click(menu, menu.ImageHelp); }

    AppRig rig;
    FormMain& menu = rig.Screen<FormMain>(ScreenId::FormMain);
    FormHelp& help = rig.Screen<FormHelp>(ScreenId::FormHelp);
};

TEST_F(HelpTest, OpensAtPageOneShowingItsFirstNineLines) {
    Open();
    EXPECT_TRUE(help.Loaded());
    EXPECT_TRUE(menu.Loaded());
    EXPECT_EQ(help.picture, "\\picture\\help\\helpmain.bmp");
    EXPECT_EQ(help.HelpPage, 1);
    EXPECT_EQ(Page(), Expected(1, 9)) << "lines ten and eleven are not shown";
    EXPECT_EQ(help.Labelhelp[0].fontName, "隶书");
    EXPECT_DOUBLE_EQ(help.Labelhelp[0].fontSize, 14.25);
    EXPECT_EQ(help.Labelhelp[8].top, 5220);
    EXPECT_EQ(rig.media.sounds.size(), 1u);
}

// Next goes up to page 11 and stays there; previous goes down to page 1 and
// stays there; each click reads the page file again and clicks.
TEST_F(HelpTest, PagingIsClampedAtBothEnds) {
    Open();
    struct Step {
        Image* button;
        int page;
    };
    std::vector<Step> steps;
    for (int page = 2; page <= 11; ++page) steps.push_back({&help.ImageNpage, page});
    steps.push_back({&help.ImageNpage, 11});
    steps.push_back({&help.ImageNpage, 11});
    for (int page = 10; page >= 1; --page) steps.push_back({&help.ImageLpage, page});
    steps.push_back({&help.ImageLpage, 1});
    for (const Step& s : steps) {
        rig.memoryFiles.opened.clear();
        Click(help, *s.button);
        EXPECT_EQ(help.HelpPage, s.page);
        ASSERT_EQ(rig.memoryFiles.opened.size(), 1u);
        EXPECT_EQ(rig.memoryFiles.opened[0], rig.program.FullPath(help::PageFile(s.page)));
        EXPECT_EQ(Page(), Expected(s.page, s.page == 4 ? 0 : std::min(s.page == 1 ? 9 : s.page, 9))) << s.page;
    }
    EXPECT_EQ(rig.media.sounds.size(), 1u + steps.size());
}

TEST_F(HelpTest, AShortPageLeavesTheRestEmpty) {
    Open();
    ASSERT_EQ(Page(), Expected(1, 9));
    Click(help, help.ImageNpage);
    EXPECT_EQ(Page(), Expected(2, 2)) << "lines three to nine of page 1 are gone";
}

TEST_F(HelpTest, AMissingPageShowsEmptyAndIsToldOnStderrOnce) {
    Open();
    Click(help, help.ImageNpage);
    Click(help, help.ImageNpage);
    ::testing::internal::CaptureStderr();
    Click(help, help.ImageNpage);
    Click(help, help.ImageLpage);
    Click(help, help.ImageNpage);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(help.HelpPage, 4);
    EXPECT_EQ(Page(), std::vector<std::u32string>(9));
    EXPECT_NE(told.find("help page"), std::string::npos) << told;
    EXPECT_NE(told.find("helpid04.txt"), std::string::npos) << told;
    EXPECT_EQ(told.find("helpid04.txt"), told.rfind("helpid04.txt")) << "told once: " << told;
    EXPECT_TRUE(rig.system.errorTexts.empty()) << "no message box stops the learner";
    Click(help, help.ImageNpage);
    EXPECT_EQ(Page(), Expected(5, 5)) << "the window goes on";
}

TEST_F(HelpTest, EachOpeningStartsAtPageOne) {
    Open();
    for (int i = 0; i < 6; ++i) Click(help, help.ImageNpage);
    ASSERT_EQ(help.HelpPage, 7);
    Click(help, help.ImageReturn);
    EXPECT_FALSE(help.Loaded());
    EXPECT_TRUE(menu.Loaded());
    Open();
    EXPECT_EQ(help.HelpPage, 1);
    EXPECT_EQ(Page(), Expected(1, 9));
}

TEST_F(HelpTest, ButtonsShowTheirPressedPictureOnlyWhileHeld) {
    Open();
    const std::pair<Image*, std::string> buttons[] = {{&help.ImageLpage, "\\picture\\help\\lpage@.bmp"},
                                                      {&help.ImageNpage, "\\picture\\help\\npage@.bmp"},
                                                      {&help.ImageReturn, "\\picture\\help\\return@.bmp"}};
    for (const auto& [img, down] : buttons) {
        EXPECT_EQ(img->picture, "") << img->name;
        MouseDown(help, *img);
        EXPECT_EQ(img->picture, down);
        MouseUpOutside(help);
        EXPECT_EQ(img->picture, "") << img->name;
    }
    EXPECT_TRUE(help.Loaded());
    PressBackground(help, 1);
    EXPECT_EQ(rig.backend.log.back(), "drag FormHelp");
}

}  // namespace
