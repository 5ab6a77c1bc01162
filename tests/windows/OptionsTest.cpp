// The options window over a running drill: the choices it shows and sets, the
// music switch's commands, and the volume knob with what it writes.
#include <gtest/gtest.h>

#include "app/FormMain.h"
#include "drills/game/FormGame.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/FolderRig.h"
#include "windows/FormOption.h"

#include <sstream>

#include "frame/DialogLayout.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;
using qm::testing::FolderRig;
using qm::testing::ProgramFolder;

namespace {

using Writes = std::vector<std::pair<MixerLine, long>>;

class OptionsTest : public ::testing::Test, protected FolderRig<AppRig> {
protected:
    OptionsTest() : FolderRig("qm-options", Write) {}
    static void Write(ProgramFolder& f) {
        f.WriteDictionary({{"工", "a"}, {"一", "g"}, {"事", "gk"}});
        f.WriteText("source/jianma1.txt", {"一工事一工事一工事一工事一工事一工事一工事一工事"});
        f.WriteText("source/hz1500.txt", {"事工一事工一事工一事工一事工一事工一事工一事工一"});
    }
    void SetUp() override {
        rig.clock.Set(9, 30, 0);
        rig.windows.Show(jm);
        Click(jm, jm.Nav("ImageJm1"));  // a drill runs beneath the window
        rig.media.Clear();
    }
    void Open() { Click(jm, jm.ImageOption); }
    void Close() { Click(opt, opt.ImageExit); }
    // Press the knob with the pointer at desktop x, move it to each x in turn
    // (one timer tick each), release it.
    void Drag(int pressX, std::initializer_list<int> moves) {
        rig.cursor.at = {pressX, 200};
        MouseDown(opt, opt.ImageButton);
        for (int x : moves) {
            rig.cursor.at.x = x;
            EXPECT_TRUE(Tick(opt, opt.TimerGetTime));
        }
        MouseUpOutside(opt);
    }
    std::vector<std::string> Shown(const ControlArray<Image>& images) {
        std::vector<std::string> pictures;
        for (const Image& img : images.Items()) pictures.push_back(img.picture);
        return pictures;
    }

    Formjm& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    FormOption& opt = rig.Screen<FormOption>(ScreenId::FormOption);
};

TEST_F(OptionsTest, OpensOverTheDrillWhichRunsOnBeneath) {
    Open();
    EXPECT_TRUE(opt.Loaded());
    EXPECT_TRUE(jm.Loaded());
    EXPECT_EQ(rig.backend.log.back(), "show FormOption");
    EXPECT_EQ(rig.media.sounds.size(), 1u) << "the click";
    EXPECT_EQ(opt.picture, "\\picture\\option\\Optionmain.bmp");
    EXPECT_EQ(opt.caption, U"选项");
    EXPECT_EQ(opt.ImageButton.picture, "\\picture\\option\\button.GIF");
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());

    // The drill goes on: its clock ticks and a key is judged.
    rig.clock.Set(9, 30, 30);
    EXPECT_TRUE(Tick(jm, jm.TimerGetTime));
    Type(jm, "g ");
    EXPECT_EQ(jm.LabelDz[0].foreColor, kRight);
    EXPECT_EQ(jm.LabelCount.caption, U"1");

    Close();
    EXPECT_FALSE(opt.Loaded());
    EXPECT_TRUE(jm.Loaded());
    EXPECT_EQ(rig.mixer.handlesAlive, 0) << "the volume object is released at Unload";
}

// The window shows the choices in effect, whatever was chosen before, and
// what is chosen applies to the program at once and for the rest of the run.
TEST_F(OptionsTest, ShowsTheChoicesInEffectAndSetsThem) {
    Open();
    EXPECT_EQ(Shown(opt.ImageLevel), (std::vector<std::string>{"\\picture\\option\\easy.GIF", "", ""}));
    EXPECT_EQ(Shown(opt.ImageTime), (std::vector<std::string>{"\\picture\\option\\3min.GIF", "", ""}));
    EXPECT_EQ(opt.ImageSound.picture, "");

    Click(opt, opt.ImageLevel[2]);
    Click(opt, opt.ImageTime[1]);
    Click(opt, opt.ImageSound);
    EXPECT_EQ(rig.program.opts.LevelChoice, 2);
    EXPECT_EQ(rig.program.opts.TimeLimitChoice, 1);
    EXPECT_EQ(rig.program.opts.MusicOff, 1);
    EXPECT_EQ(Shown(opt.ImageLevel), (std::vector<std::string>{"", "", "\\picture\\option\\difficult.GIF"}));
    EXPECT_EQ(Shown(opt.ImageTime), (std::vector<std::string>{"", "\\picture\\option\\8min.GIF", ""}));
    Close();

    Open();
    EXPECT_EQ(Shown(opt.ImageLevel), (std::vector<std::string>{"", "", "\\picture\\option\\difficult.GIF"}))
        << "showing easy while difficult applies";
    EXPECT_EQ(Shown(opt.ImageTime), (std::vector<std::string>{"", "\\picture\\option\\8min.GIF", ""}));
    EXPECT_EQ(opt.ImageSound.picture, "\\picture\\option\\sound.GIF") << "the music is still off";

    Click(opt, opt.ImageLevel[1]);
    Click(opt, opt.ImageTime[2]);
    EXPECT_EQ(Shown(opt.ImageLevel), (std::vector<std::string>{"", "\\picture\\option\\standard.GIF", ""}));
    EXPECT_EQ(Shown(opt.ImageTime), (std::vector<std::string>{"", "", "\\picture\\option\\15min.GIF"}));
    EXPECT_EQ(rig.program.opts.LevelChoice, 1);
    EXPECT_EQ(TimeLimitSeconds(rig.program.opts.TimeLimitChoice), 15 * 60) << "the timed test now lasts 15 minutes";
    Close();
    EXPECT_EQ(rig.media.sounds.size(), 2u * 2u + 3u + 2u) << "a click for each opening, closing and choice";
}

// The split diagram after a miss: on by default, switched by its box or its
// words, and shown as it is when the window opens again.
TEST_F(OptionsTest, TheSplitAfterAMissIsSwitchedByItsBoxOrItsWords) {
    Open();
    EXPECT_EQ(rig.program.opts.SplitHintOff, 0);
    EXPECT_EQ(opt.ImageSplitHint.picture, "\\picture\\other\\check@.GIF");
    Click(opt, opt.ImageSplitHint);
    EXPECT_EQ(rig.program.opts.SplitHintOff, 1);
    EXPECT_EQ(opt.ImageSplitHint.picture, "\\picture\\other\\check.GIF");
    Close();
    Open();
    EXPECT_EQ(opt.ImageSplitHint.picture, "\\picture\\other\\check.GIF");
    Click(opt, opt.LabelSplitHint);
    EXPECT_EQ(rig.program.opts.SplitHintOff, 0);
    EXPECT_EQ(opt.ImageSplitHint.picture, "\\picture\\other\\check@.GIF");
}

// The game takes the level chosen over it at its next Play; until then it
// runs on at the pace it was started with.
TEST_F(OptionsTest, ALevelChosenHereSetsTheGamesPaceAtItsNextPlay) {
    auto& game = rig.Screen<FormGame>(ScreenId::FormGame);
    rig.windows.Unload(jm);
    rig.windows.Show(game);
    Click(game, game.ImagePlay);
    ASSERT_EQ(game.TimerGetTime.interval, 300);
    struct Case {
        int level;
        int interval;
    };
    int before = 300;
    for (const Case c : {Case{2, 100}, Case{1, 200}, Case{0, 300}}) {
        Click(game, game.ImageOption);
        ASSERT_TRUE(opt.Loaded());
        Click(opt, opt.ImageLevel[c.level]);
        Close();
        EXPECT_EQ(game.TimerGetTime.interval, before) << "level " << c.level << ": changed before the next Play";
        EXPECT_TRUE(Tick(game, game.TimerGetTime)) << "the game stopped beneath the window";
        Click(game, game.ImagePlay);
        EXPECT_EQ(game.TimerGetTime.interval, c.interval) << "level " << c.level;
        before = c.interval;
    }
}

TEST_F(OptionsTest, MusicOffSendsOnlyTheCloseAndOnAgainClosesOpensAndPlays) {
    Open();
    const std::string p = rig.program.MusicPath();
    rig.media.Clear();
    Click(opt, opt.ImageSound);
    EXPECT_EQ(rig.media.commands, (std::vector<std::string>{"close " + p}));
    EXPECT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_EQ(opt.ImageSound.picture, "\\picture\\option\\sound.GIF");
    rig.media.Clear();
    Click(opt, opt.ImageSound);
    EXPECT_EQ(rig.media.commands,
              (std::vector<std::string>{"close " + p, "open " + p + " alias Mainmidi", "play " + p}));
    EXPECT_EQ(opt.ImageSound.picture, "");
    EXPECT_EQ(rig.program.opts.MusicOff, 0);
    EXPECT_EQ(rig.media.sounds.size(), 1u);
}

// The first Load writes the knob's place × 100 + 10000; so does every Load
// until the knob was once released; after that a Load only puts the knob back.
TEST_F(OptionsTest, LoadWritesTheVolumeUntilTheKnobWasOnceMoved) {
    Open();
    EXPECT_EQ(opt.KnobLeftPx(), 168);
    EXPECT_EQ(opt.VolumeControl->prSpeakerVolume(), 26800);
    EXPECT_EQ(rig.mixer.writes, (Writes{{MixerLine::Speakers, 26800}}));
    EXPECT_EQ(opt.LabelVolumeNote.caption, U"") << "a card's volume control needs no note";
    Close();
    Open();
    EXPECT_EQ(rig.mixer.writes, (Writes{{MixerLine::Speakers, 26800}, {MixerLine::Speakers, 26800}}))
        << "the knob was never released";

    Drag(500, {540});
    EXPECT_EQ(opt.KnobMoved, 1);
    EXPECT_EQ(opt.KnobLeft, 208);
    Close();
    rig.mixer.writes.clear();
    Open();
    EXPECT_TRUE(rig.mixer.writes.empty()) << "a later Load leaves the volume alone";
    EXPECT_EQ(opt.KnobLeftPx(), 208) << "and puts the knob where it was left";
    EXPECT_EQ(opt.ImageButton.picture, "\\picture\\option\\button.GIF");
    EXPECT_EQ(rig.system.errorTexts.size(), 0u);
}

// The pointer is held on the segment reckoned at MouseDown: the knob moves
// with it but never past a track end (144 to 316, the knob 44 wide before
// the end at 360), and the volume is the knob's place × 100.
TEST_F(OptionsTest, TheKnobFollowsThePointerBetweenTheTrackEnds) {
    Open();
    struct Case {
        int pointerX;
        int knob;
        const char* why;
    };
    const Case cases[] = {
        {1000, 168, "not moved yet: the first tick writes the place × 100"},
        {1030, 198, "30 pixels to the right"},
        {1148, 316, "the right end exactly"},
        {1400, 316, "far past the right end: held there"},
        {976, 144, "the left end exactly"},
        {600, 144, "far past the left end: held there"},
        {1001, 169, "back on the track"},
    };
    rig.cursor.at = {1000, 200};
    MouseDown(opt, opt.ImageButton);
    EXPECT_EQ(opt.Dragging, 1);
    EXPECT_EQ(opt.ImageButton.picture, "\\picture\\option\\button@.GIF");
    EXPECT_TRUE(opt.TimerGetTime.enabled);
    EXPECT_EQ(opt.TimerGetTime.interval, 1);
    for (const Case& c : cases) {
        rig.cursor.at.x = c.pointerX;
        rig.mixer.writes.clear();
        Tick(opt, opt.TimerGetTime);
        EXPECT_EQ(opt.KnobLeftPx(), c.knob) << c.why;
        EXPECT_EQ(opt.KnobLeft, c.knob) << c.why;
        EXPECT_EQ(opt.VolumeControl->prSpeakerVolume(), c.knob * 100) << c.why;
    }
    // A tick that finds the knob where it was writes nothing more.
    rig.mixer.writes.clear();
    Tick(opt, opt.TimerGetTime);
    EXPECT_TRUE(rig.mixer.writes.empty());

    MouseUpOutside(opt);
    EXPECT_EQ(opt.Dragging, 0);
    EXPECT_EQ(opt.KnobMoved, 1);
    EXPECT_EQ(opt.ImageButton.picture, "\\picture\\option\\button.GIF");
    EXPECT_FALSE(Tick(opt, opt.TimerGetTime)) << "the timer follows the pointer only while the knob is held";

    // Pressed again where it was left: the segment is reckoned from there.
    Drag(300, {100, 500});
    EXPECT_EQ(opt.KnobLeftPx(), 316);
    EXPECT_EQ(rig.mixer.writes.back(), (std::pair{MixerLine::Speakers, 31600L}));
}

TEST_F(OptionsTest, KnobPlaceAndMovedFlagLastTheRunNotTheWindow) {
    Open();
    Drag(700, {720});
    Close();
    // The drill is left and reloaded; the window opens over the menu later.
    auto& menu = rig.Screen<FormMain>(ScreenId::FormMain);
    rig.windows.Unload(jm);
    rig.windows.Show(menu);
    rig.mixer.writes.clear();
    Click(menu, menu.ImageOption);
    EXPECT_TRUE(opt.Loaded());
    EXPECT_EQ(opt.KnobLeftPx(), 188);
    EXPECT_TRUE(rig.mixer.writes.empty());
}

// Without a mixer: no box, a note in the window beside the slider, and the
// slider sets the program's own output level so that the learner still hears it.
TEST_F(OptionsTest, WithoutAMixerTheWindowSaysSoAndTheProgramsOwnLevelFollows) {
    rig.mixer.openError = -19;
    Open();
    EXPECT_TRUE(rig.system.errorTexts.empty());
    EXPECT_EQ(opt.LabelVolumeNote.caption, U"未找到音量控制，滑块调节本程序音量");
    EXPECT_NE(opt.VolumeControl->prMixerErr(), 0);
    ASSERT_EQ(rig.mixer.ownVolumes.size(), 1u);
    EXPECT_DOUBLE_EQ(rig.mixer.ownVolumes[0], 26800 / 65535.0);
    Drag(1000, {1148});
    EXPECT_DOUBLE_EQ(rig.mixer.ownVolumes.back(), 31600 / 65535.0);
    Click(opt, opt.ImageLevel[1]);
    EXPECT_EQ(rig.program.opts.LevelChoice, 1) << "the window stays usable";
    Close();
    Open();
    EXPECT_TRUE(rig.system.errorTexts.empty());
    EXPECT_TRUE(rig.mixer.writes.empty());
}

// Every choice of the window is kept in the settings file as it is made, and
// a program started on that file shows and applies them.
TEST_F(OptionsTest, ChoicesAreKeptAsTheyAreMadeAndComeBackAtTheNextStart) {
    qm::testing::TempFolder config("qm-options-config");
    std::ostringstream errors;
    SettingsFile file(config.Path() / "qm" / "settings.conf", errors);
    rig.program.settings = &file;
    Open();
    Click(opt, opt.ImageLevel[2]);
    EXPECT_EQ(file.Read().LevelChoice, 2) << "kept at once, not at the exit";
    Click(opt, opt.ImageTime[1]);
    Click(opt, opt.ImageSound);
    Click(opt, opt.ImageScale[3]);
    Click(opt, opt.ImageSplitHint);
    Drag(300, {340});
    const KeptChoices kept = file.Read();
    EXPECT_EQ(kept, (KeptChoices{2, 1, 1, static_cast<std::int16_t>(opt.KnobLeft), 150, 1}));
    EXPECT_NE(opt.KnobLeft, 0);
    EXPECT_EQ(errors.str(), "");

    // The next start: a program whose options come from the file.
    ProgramFolder other("qm-options-next");
    Write(other);
    AppRig next(other.Path(), qm::testing::Files::Disk);
    next.program.TakeChoices(file.Read());
    FormOption reopened(next.program);  // made after the choices were read, as at start-up
    next.windows.Show(reopened);
    EXPECT_EQ(reopened.ImageLevel[2].picture, option::kLevelPictures[2]);
    EXPECT_EQ(reopened.ImageTime[1].picture, option::kTimePictures[1]);
    EXPECT_EQ(reopened.ImageSound.picture, option::kSoundOffPicture);
    EXPECT_EQ(reopened.ImageScale[3].picture, option::kScalePictures[3]);
    EXPECT_EQ(reopened.ImageSplitHint.picture, "\\picture\\other\\check.GIF") << "the split diagram off";
    EXPECT_EQ(reopened.KnobLeftPx(), opt.KnobLeft) << "the knob where it was left";
}

// 界面大小: one choice shown at a time; the size takes effect at the next
// start, which the window says; without a settings file (tests, a run whose
// file cannot be written) the choice still holds for the run.
TEST_F(OptionsTest, TheSizeChoiceShowsOneAtATimeAndSaysWhenItTakesEffect) {
    rig.program.scaleNote = U"此屏幕放不下 200%，现用 150%";
    Open();
    EXPECT_EQ(Shown(opt.ImageScale), (std::vector<std::string>{option::kScalePictures[0], "", "", "", ""}))
        << "follows the desktop by default";
    EXPECT_EQ(opt.LabelScaleNote.caption, rig.program.scaleNote) << "the screen's limit, said in the window";
    for (int i : {4, 1}) {
        Click(opt, opt.ImageScale[i]);
        std::vector<std::string> expected(5, "");
        expected[static_cast<std::size_t>(i)] = option::kScalePictures[i];
        EXPECT_EQ(Shown(opt.ImageScale), expected);
        EXPECT_EQ(rig.program.opts.ScaleChoice, kScaleChoices[i]);
        EXPECT_EQ(opt.LabelScaleNote.caption, option::kScaleNextStart);
    }
}

TEST_F(OptionsTest, ExitButtonPicturesAndWindowDrag) {
    Open();
    MouseDown(opt, opt.ImageExit);
    EXPECT_EQ(opt.ImageExit.picture, "\\picture\\option\\Exit.GIF");
    MouseUpOutside(opt);
    EXPECT_EQ(opt.ImageExit.picture, "");
    EXPECT_TRUE(opt.Loaded()) << "released away from the button: no Click";

    PressBackground(opt, 2);
    EXPECT_NE(rig.backend.log.back(), "drag FormOption");
    PressBackground(opt, 1);
    EXPECT_EQ(rig.backend.log.back(), "drag FormOption");

    rig.media.Clear();
    Close();
    EXPECT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_EQ(rig.backend.log.back(), "unload FormOption");
}

}  // namespace
