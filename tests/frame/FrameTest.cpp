#include <gtest/gtest.h>

#include <map>

#include "frame/PracticeScreen.h"
#include "platform/headless/Headless.h"
#include "support/ProgramFolder.h"
#include "support/Rig.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::Rig;

namespace {

// A practice screen with the frame only; its Load records what it found.
class FrameOnly final : public PracticeScreen {
public:
    FrameOnly(Program& p, ScreenId id) : PracticeScreen(p, id) { SaveDesign(); }
    void Load() override {
        LoadFrame();
        seenDzKind = p_.handover.DzKind;
        seenRadicalSet = p_.handover.RadicalSet;
        seenWordStartLength = p_.handover.WordStartLength;
    }
    void GroupClick(const NavButtonSpec& b) override { groupClicks.push_back(b.name); }

    std::int16_t seenDzKind = -1, seenRadicalSet = -1, seenWordStartLength = -1;
    std::vector<std::string> groupClicks;
};

struct FrameScreens final : IScreens {
    explicit FrameScreens(Rig& rig) {
        for (const FrameSpec& f : AllFrames()) {
            auto s = std::make_unique<FrameOnly>(rig.program, f.id);
            forms[f.id] = std::move(s);
        }
        rig.program.screens = this;
    }
    Form* Get(ScreenId id) override {
        auto it = forms.find(id);
        return it == forms.end() ? nullptr : it->second.get();
    }
    FrameOnly& operator[](ScreenId id) { return *forms.at(id); }
    std::map<ScreenId, std::unique_ptr<FrameOnly>> forms;
};

class FrameTest : public ::testing::Test {
protected:
    FrameOnly& Open(ScreenId id) {
        FrameOnly& s = screens[id];
        rig.windows.Show(s);
        rig.backend.log.clear();
        rig.media.Clear();
        return s;
    }
    Rig rig;
    FrameScreens screens{rig};
};

TEST_F(FrameTest, LeavingClicksSetsTheHandOverShowsTheTargetThenUnloads) {
    struct Case {
        ScreenId from;
        std::string button;
        ScreenId to;
        std::int16_t dzKind, radicalSet, wordStartLength;
    } cases[] = {
        {ScreenId::FormDznan, "ImageDz3", ScreenId::FormDz, 3, 0, 0},
        {ScreenId::FormZgge, "ImageZg4", ScreenId::FormZg, 0, 4, 0},
        {ScreenId::FormCiMore, "ImageCi2", ScreenId::FormCi, 0, 0, 2},
        {ScreenId::Formjm, "ImageWz", ScreenId::Formwz, 0, 0, 0},
        {ScreenId::FormZg, "ImageZg2", ScreenId::FormZgge, 0, 0, 0},
    };
    qm::testing::ProgramFolder folder("qm-frame");
    folder.WriteDictionary({{"工", "a"}});
    for (const auto& c : cases) {
        rig.program.handover = {};
        FrameOnly& from = Open(c.from);
        FrameOnly& to = screens[c.to];
        // The dictionary is open as the screen's Load left it; it must be shut before the click.
        ASSERT_TRUE(rig.program.dict.CodeDb.Open((folder.Path() / "lib" / "qm86.mdb").string()));
        bool openAtClick = false;
        rig.media.onSound = [&] { openAtClick = rig.program.dict.CodeDb.IsOpen(); };
        Click(from, from.Nav(c.button));
        EXPECT_EQ(openAtClick, !from.Frame().holdsDictionary) << c.button;
        rig.program.dict.CodeDb.Close();
        const std::size_t sounds = rig.media.sounds.size();
        EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show " + to.Name(), "unload " + from.Name()}))
            << c.button;
        EXPECT_EQ(to.seenDzKind, c.dzKind) << c.button;
        EXPECT_EQ(to.seenRadicalSet, c.radicalSet) << c.button;
        EXPECT_EQ(to.seenWordStartLength, c.wordStartLength) << c.button;
        EXPECT_EQ(sounds, 1u);
        EXPECT_FALSE(from.Loaded());
        rig.windows.Unload(to);
    }
}

TEST_F(FrameTest, GroupButtonsThatStayAreLeftToTheScreen) {
    FrameOnly& dz = Open(ScreenId::FormDz);
    Click(dz, dz.Nav("ImageDz2"));
    EXPECT_EQ(dz.groupClicks, (std::vector<std::string>{"ImageDz2"}));
    EXPECT_TRUE(dz.Loaded());
    EXPECT_TRUE(rig.backend.log.empty());
}

// Every group button shows its highlight, then `button` is pressed and
// released away from it (no Click): the pictures afterwards.
std::map<std::string, std::string> PressOutside(FrameOnly& s, const std::string& button) {
    const FrameSpec& f = s.Frame();
    for (const NavButtonSpec& b : f.nav) s.Nav(b.name).picture = b.group ? f.HighlightOf(b) : "";
    PressAndReleaseOutside(s, s.Nav(button));
    std::map<std::string, std::string> pictures;
    for (const NavButtonSpec& b : f.nav) pictures[b.name] = s.Nav(b.name).picture;
    return pictures;
}

TEST_F(FrameTest, PressAndReleasePicturesFollowEachScreensRules) {
    struct Case {
        ScreenId screen;
        std::string pressed;
        std::map<std::string, std::string> expect;  // "" = empty
    } cases[] = {
        {ScreenId::Formjm,
         "ImageZg",
         {{"ImageZg", "\\picture\\003\\select_002.GIF"}, {"ImageJm1", ""}, {"ImageHz1500", ""}}},
        {ScreenId::Formjm, "ImageWz", {{"ImageWz", "\\picture\\003\\select_012.GIF"}, {"ImageJm3", ""}}},
        {ScreenId::Formjm, "ImageJm2", {{"ImageJm2", "\\picture\\003\\select_006.GIF"}, {"ImageJm1", ""}}},
        {ScreenId::FormZg, "ImageDz", {{"ImageDz", "\\picture\\001\\Select_008.GIF"}, {"ImageZg5", ""}}},
        {ScreenId::FormZgge,
         "ImageZg3",
         {{"ImageZg3", "\\picture\\001\\Select_005.GIF"},
          {"ImageZg2", ""},
          {"ImageZg1", "\\picture\\001\\Select_003.GIF"}}},
        {ScreenId::FormZgge, "ImageZg2", {{"ImageZg2", "\\picture\\001\\Select_004.GIF"}}},
        // A navigation button on FormDz empties every kind button: no kind shows as chosen.
        {ScreenId::FormDz,
         "ImageJm",
         {{"ImageJm", ""}, {"ImageDz1", ""}, {"ImageDz2", ""}, {"ImageDz3", ""}, {"ImageDz4", ""}, {"ImageDz5", ""}}},
        {ScreenId::FormDznan, "ImageDz5", {{"ImageDz5", "\\picture\\002\\Select_008.GIF"}}},
        {ScreenId::FormDznan,
         "ImageDz2",
         {{"ImageDz2", ""}, {"ImageDz5", ""}, {"ImageDz1", "\\picture\\002\\Select_004.GIF"}}},
        {ScreenId::FormCi,
         "ImageJm",
         {{"ImageJm", "\\picture\\004\\Select_004.GIF"}, {"ImageCi2", ""}, {"ImageCimore", ""}}},
        {ScreenId::FormCi,
         "ImageCi3",
         {{"ImageCi3", "\\picture\\004\\Select_007.GIF"},
          {"ImageCi2", ""},
          {"ImageCimore", "\\picture\\004\\Select_009.GIF"}}},
        {ScreenId::FormCiMore,
         "ImageCi2",
         {{"ImageCi2", ""}, {"ImageCimore", ""}, {"ImageCi3", "\\picture\\004\\Select_007.GIF"}}},
        {ScreenId::Formwz, "ImageTs", {{"ImageTs", "\\picture\\005\\Select_009.GIF"}, {"ImageSc", ""}}},
        {ScreenId::Formwz, "ImageGame", {{"ImageGame", "\\picture\\005\\Select_011.GIF"}, {"ImageJoke", ""}}},
    };
    for (const auto& c : cases) {
        FrameOnly& s = Open(c.screen);
        auto pictures = PressOutside(s, c.pressed);
        for (const auto& [name, picture] : c.expect)
            EXPECT_EQ(pictures[name], picture) << s.Name() << " pressing " << c.pressed << ": " << name;
        EXPECT_TRUE(s.Loaded());
        EXPECT_TRUE(rig.backend.log.empty());
        rig.windows.Unload(s);
    }
}

TEST_F(FrameTest, BottomButtonPictures) {
    struct Case {
        ScreenId screen;
        int which;  // 0 option, 1 help, 2 exit
        std::string down, up;
    } cases[] = {
        {ScreenId::Formjm, 0, "\\picture\\button\\Select_down.GIF", "\\picture\\button\\Select.GIF"},
        {ScreenId::FormCi, 0, "\\picture\\button\\Select_Down.GIF", "\\picture\\button\\Select_Down.GIF"},
        {ScreenId::FormDz, 1, "\\picture\\button\\Help_Down.GIF", ""},
        {ScreenId::FormZg, 2, "\\picture\\button\\Exit_Down.GIF", "\\picture\\button\\Exit.GIF"},
        {ScreenId::FormZgge, 2, "\\picture\\button\\Exit.GIF", "\\picture\\button\\Exit.GIF"},
        {ScreenId::Formwz, 1, "\\picture\\button\\Help_Down.GIF", ""},
    };
    for (const auto& c : cases) {
        FrameOnly& s = Open(c.screen);
        Image& b = c.which == 0 ? s.ImageOption : c.which == 1 ? s.ImageHelp : s.ImageExit;
        MouseDown(s, b);
        EXPECT_EQ(b.picture, c.down) << s.Name() << " " << b.name;
        MouseUpOutside(s);
        EXPECT_EQ(b.picture, c.up) << s.Name() << " " << b.name;
        rig.windows.Unload(s);
    }
}

TEST_F(FrameTest, OptionsAndHelpStayOnTheScreen) {
    FrameOnly& ci = Open(ScreenId::FormCi);
    Click(ci, ci.ImageOption);
    Click(ci, ci.ImageHelp);
    EXPECT_TRUE(ci.Loaded());
    EXPECT_EQ(rig.media.sounds.size(), 2u);
    EXPECT_EQ(ci.ImageOption.picture, "\\picture\\button\\Select_Down.GIF");
    EXPECT_EQ(ci.ImageHelp.picture, "");
}

TEST_F(FrameTest, ExitEndsTheProgramFromAnyScreen) {
    FrameOnly& jm = Open(ScreenId::Formjm);
    EXPECT_EQ(jm.ImageExit.name, "ImageEsc");
    Click(jm, jm.ImageExit);
    EXPECT_EQ(rig.media.commands, (std::vector<std::string>{"close /qm-test\\music\\1.mid", "close Mainmidi"}));
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"unload Formjm", "end"}));
}

TEST_F(FrameTest, LoadResetsTheTimedTestAndTheRadicalScreensDisableTheCheckBox) {
    FrameOnly& jm = Open(ScreenId::Formjm);
    Click(jm, jm.ImageCheck);
    EXPECT_EQ(jm.st.TimedTest, TimedTest::On);
    rig.windows.Unload(jm);
    rig.windows.Show(jm);
    EXPECT_EQ(jm.st.TimedTest, TimedTest::Off);
    EXPECT_EQ(jm.st.CheckState, 0);
    EXPECT_EQ(jm.ImageCheck.picture, "\\picture\\other\\check.GIF");

    FrameOnly& zg = Open(ScreenId::FormZg);
    Click(zg, zg.ImageCheck);
    EXPECT_EQ(zg.st.TimedTest, TimedTest::Off);
    EXPECT_TRUE(rig.media.sounds.empty());
}

TEST_F(FrameTest, OnlyTheLeftButtonDragsAPracticeScreen) {
    FrameOnly& wz = Open(ScreenId::Formwz);
    PressBackground(wz, 2);
    EXPECT_TRUE(rig.backend.log.empty());
    PressBackground(wz, 1);
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"drag Formwz"}));
}

TEST(FrameLayout, ButtonsStayInsideTheScreenAndNeverOverlapOnScreen) {
    // Compared in whole pixels, as the buttons are drawn.
    auto px = [](int twips) { return (twips + 7) / 15; };
    for (const FrameSpec& f : AllFrames()) {
        int lastBottom = 0;
        for (const NavButtonSpec& b : f.nav) {
            EXPECT_GE(px(b.top), px(lastBottom)) << f.formName << " " << b.name;
            lastBottom = b.top + kNavHeight;
            EXPECT_TRUE(b.top >= f.titleTop + kNavHeight || b.top + kNavHeight <= f.titleTop)
                << f.formName << " " << b.name << " covers the title";
        }
        EXPECT_LE(lastBottom, kBottomTops[0]) << f.formName;
        EXPECT_EQ(f.bottom.size(), 3u);
    }
}

}  // namespace
