// The shooting game, headless: a fake clock, fixed line draws and timer ticks
// driven one by one.
#include <gtest/gtest.h>

#include "app/FormMain.h"
#include "drills/game/FormGame.h"
#include "drills/shortcodes/Formjm.h"
#include "frame/GameLayout.h"
#include "platform/headless/Headless.h"
#include "support/DrillTest.h"
#include "support/ListedRecord.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;
using qm::testing::Files;

namespace {

// Lines are read from the front; each gives its first character.
class FormGameTest : public qm::testing::DrillTest {
protected:
    FormGameTest() : DrillTest("qm-formgame", qm::testing::CharLinesIn("source/hz1500.txt")) {}
    void SetUp() override {
        DrillTest::SetUp();
        rig.windows.Show(game);
    }
    // Play at a level, then forget the click.
    void Play(std::int16_t level = 0) {
        rig.program.opts.LevelChoice = level;
        Click(game, game.ImagePlay);
        rig.media.Clear();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Tick(game, game.TimerGetTime)) << "tick " << i;
    }
    std::u32string Flying() const { return game.LabelGameHz.Items()[0].caption; }
    std::u32string Target() const { return game.LabelGameHz.Items()[1].caption; }
    std::string Path(const char* relative) const { return folder.Path().string() + relative; }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> s;
        for (const auto& snd : rig.media.sounds) s.push_back(snd.path + (snd.async ? " async" : " to the end"));
        return s;
    }

    FormGame& game = rig.Screen<FormGame>(ScreenId::FormGame);
};

TEST_F(FormGameTest, LoadOpensTheDictionaryAndWaitsForPlay) {
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
    EXPECT_FALSE(game.TimerGetTime.enabled);
    EXPECT_EQ(game.caption, U"游戏");
    EXPECT_EQ(game.picture, "\\picture\\game\\GameMain.GIF");
    EXPECT_EQ(game.icon, "\\picture\\login\\logo.ico");
    EXPECT_EQ(game.ImageRen.picture, "\\picture\\game\\ren1.gif");
    EXPECT_EQ(game.ImagePlay.picture, "");  // the background shows the buttons at rest
    for (int i = 0; i < 2; ++i) {
        const Label& l = game.LabelGameHz.Items()[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.fontName, "隶书");
        EXPECT_EQ(l.foreColor, Color::Rgb(255, 128, 0));
    }
    EXPECT_EQ(game.LabelCount.foreColor, Color::Rgb(255, 255, 255));
    EXPECT_TRUE(rig.system.errorTexts.empty());
}

TEST_F(FormGameTest, KeysBeforeTheFirstPlayChangeNothing) {
    const int left = game.LabelGameHz[0].left;
    Type(game, "gk gkvh a1 Z\b");
    EXPECT_EQ(game.Labelbm.caption, U"");
    EXPECT_EQ(game.Labeljm.caption, U"");
    EXPECT_EQ(Flying(), U"");
    EXPECT_EQ(game.LabelGameHz[0].left, left);
    EXPECT_EQ(game.ImageRen.picture, "\\picture\\game\\ren1.gif");
    EXPECT_EQ(game.ShotResult, 0);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_TRUE(rig.media.sounds.empty());
}

TEST_F(FormGameTest, PlayStartsAFlightAtTheLeftOfThePath) {
    rig.program.texts.CharLinePos = 0;
    rig.program.opts.LevelChoice = 1;
    Click(game, game.ImagePlay);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{Path("\\sound\\click.wav") + " async"}));
    EXPECT_TRUE(game.TimerGetTime.enabled);
    EXPECT_EQ(game.GameStarted, 1);
    EXPECT_EQ(rig.program.texts.GameScaleLeft, -300);
    EXPECT_EQ(rig.program.texts.GameScaleTop, -480);
    EXPECT_EQ(game.OriginLeft(), -300);
    EXPECT_EQ(game.CharSourcePath, Path("\\source\\hz1500.txt"));
    EXPECT_EQ(rig.program.texts.CharLinePos, 2);
    EXPECT_EQ(Flying(), U"事");
    EXPECT_EQ(Target(), U"事");
    // x0 = -299, y = x0² / 512 - 420: one pixel from the left edge, 235 below the top.
    EXPECT_EQ(game.FlightX(), -299);
    EXPECT_NEAR(game.FlightY(), -245.4, 0.07);
    EXPECT_EQ(game.LabelGameHz[0].left, 15);
    EXPECT_EQ(game.LabelGameHz[0].top, 3519);
    EXPECT_EQ(game.StartMinute, 30);
}

TEST_F(FormGameTest, EachLevelSetsTheTickAndTheCharacterEscapesAfter30TicksUncounted) {
    struct Case {
        std::int16_t level;
        int interval;
    } cases[] = {{0, 300}, {1, 200}, {2, 100}, {7, 100}};  // another level keeps the interval it had
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        rig.program.texts.CharLinePos = 1;
        Play(c.level);
        EXPECT_EQ(game.TimerGetTime.interval, c.interval);
        Ticks(15);  // the top of the path: x = 1, y just under -420
        EXPECT_EQ(game.FlightX(), 1);
        EXPECT_NEAR(game.FlightY(), -420, 0.01);
        Ticks(14);
        EXPECT_EQ(game.FlightX(), 281);
        EXPECT_EQ(Flying(), U"事");
        Ticks(1);  // x = 301: escaped, the next line's character starts at the left
        EXPECT_EQ(Flying(), U"工");
        EXPECT_EQ(Target(), U"工");
        EXPECT_EQ(game.FlightX(), -299);
        EXPECT_EQ(rig.program.stats.figures.Total, 0);
        EXPECT_TRUE(rig.media.sounds.empty());
    }
}

TEST_F(FormGameTest, AHitEmptiesTheLabelAtOnceAndTheRestFollowsAtTheNextTick) {
    Play();
    Ticks(3);  // x = -239
    Type(game, "gk");
    EXPECT_EQ(game.Labeljm.caption, U"1. 事 2. 事v 3. 事vh");
    Type(game, " ");
    EXPECT_EQ(Flying(), U"");
    EXPECT_EQ(Target(), U"事");
    EXPECT_EQ(game.ShotResult, 1);
    EXPECT_EQ(game.ImageRen.picture, "\\picture\\game\\Ren2.gif");
    EXPECT_EQ(game.ImageYan.picture, "\\picture\\game\\yan0002.gif");
    EXPECT_EQ(game.ImageYan.left, game.LabelGameHz[0].left);
    EXPECT_EQ(game.ImageYan.top, game.LabelGameHz[0].top);
    EXPECT_EQ(game.LabelCount.caption, U"1");
    EXPECT_EQ(game.LabelCorrect.caption, U"100");
    EXPECT_EQ(game.Labelbm.caption, U"");
    EXPECT_EQ(game.Labeljm.caption, U"");
    EXPECT_TRUE(rig.media.sounds.empty()) << "the gun sounds at the next tick";

    // While the sound plays the game waits: no new character, the figure still aims.
    std::vector<std::u32string> flyingDuringSound;
    std::vector<std::string> figureDuringSound;
    rig.media.onSound = [&] {
        flyingDuringSound.push_back(Flying());
        figureDuringSound.push_back(game.ImageRen.picture);
    };
    Ticks(1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{Path("\\sound\\gun1.wav") + " to the end"}));
    EXPECT_EQ(flyingDuringSound, (std::vector<std::u32string>{U""}));
    EXPECT_EQ(figureDuringSound, (std::vector<std::string>{"\\picture\\game\\Ren2.gif"}));
    EXPECT_EQ(game.ShotResult, 0);
    EXPECT_EQ(game.ImageYan.picture, "");
    EXPECT_EQ(game.ImageRen.picture, "\\picture\\game\\ren1.gif");
    EXPECT_EQ(Flying(), U"工");
    EXPECT_EQ(game.FlightX(), -299);
}

TEST_F(FormGameTest, ShotsHitOrMissByTheCandidateTheyFire) {
    struct Case {
        const char* keys;
        std::int16_t shot;  // 1 hit, 2 miss, 0 nothing fired
        const char* sound;  // at the next tick
        std::u32string count, correct;
    } cases[] = {
        {"gk ", 1, "\\sound\\gun1.wav", U"1", U"100"},
        {"GK ", 1, "\\sound\\gun1.wav", U"1", U"100"},   // capitals are code letters too
        {"gkvh", 1, "\\sound\\gun1.wav", U"1", U"100"},  // a fourth letter with one match fires at once
        {"gKvH", 1, "\\sound\\gun1.wav", U"1", U"100"},
        {"gk3", 1, "\\sound\\gun1.wav", U"1", U"100"},  // 事vh, the third candidate
        {"gg ", 2, "\\sound\\gun0.wav", U"1", U"0"},    // 五
        {"ab2", 2, "\\sound\\gun0.wav", U"1", U"0"},    // 节
        {"adwf2", 2, "\\sound\\gun0.wav", U"1", U"0"},  // 斟, from the texts-only hint
        {"z ", 0, nullptr, U"", U""},                   // nothing matched: nothing to fire
        {"ab3", 0, nullptr, U"", U""},                  // beyond the two candidates shown
        {"a\bab4", 0, nullptr, U"", U""},               // slot 4 still holds 工 of the earlier lookup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        AppRig r(folder.Path(), Files::Disk);
        r.random.fallback = 0.5;
        auto& g = r.Screen<FormGame>(ScreenId::FormGame);
        r.windows.Show(g);
        Click(g, g.ImagePlay);
        r.media.Clear();
        Type(g, c.keys);
        EXPECT_EQ(g.ShotResult, c.shot);
        EXPECT_EQ(g.LabelCount.caption, c.count);
        EXPECT_EQ(g.LabelCorrect.caption, c.correct);
        Tick(g, g.TimerGetTime);
        if (c.sound) {
            ASSERT_EQ(r.media.sounds.size(), 1u);
            EXPECT_EQ(r.media.sounds[0].path, folder.Path().string() + c.sound);
            EXPECT_FALSE(r.media.sounds[0].async);
        } else {
            EXPECT_TRUE(r.media.sounds.empty());
            EXPECT_EQ(g.ImageRen.picture, "\\picture\\game\\ren1.gif") << "the figure did not aim";
        }
    }
}

// A miss is marked: the character turns red and the hint line says its
// codes; the next character flies in its own colour.
TEST_F(FormGameTest, AMissTurnsTheCharacterRedAndShowsItsCodes) {
    Play();
    ASSERT_EQ(Flying(), U"事");
    Type(game, "gg ");  // 五
    EXPECT_EQ(game.LabelGameHz[0].foreColor, kWrong);
    EXPECT_EQ(game.LabelGameHz[1].foreColor, kWrong);
    EXPECT_EQ(game.Labeljm.caption, U"应为 gk · gkvh");
    Type(game, "1");  // the codes are no candidates: nothing is fired
    EXPECT_EQ(game.LabelCount.caption, U"1");
    Type(game, "gk ");  // then hit: the next character is not red
    Ticks(1);
    EXPECT_EQ(game.LabelGameHz[0].foreColor, FormGame::kCharInk);
    EXPECT_EQ(game.LabelGameHz[1].foreColor, FormGame::kCharInk);
}

TEST_F(FormGameTest, AShotAfterAHitBeforeTheTickAimsAtNothingAndMisses) {
    Play();
    Type(game, "gk ");
    ASSERT_EQ(game.ShotResult, 1);
    Type(game, "gk ");
    EXPECT_EQ(game.ShotResult, 2);
    EXPECT_EQ(rig.program.stats.figures.Right, 1);
    EXPECT_EQ(rig.program.stats.figures.Wrong, 1);
    EXPECT_EQ(game.LabelCorrect.caption, U"50");
    Ticks(1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{Path("\\sound\\gun0.wav") + " to the end"}));
    EXPECT_EQ(game.ImageYan.picture, "");
    EXPECT_EQ(Flying(), U"");  // no new character: the empty label flies on
}

TEST_F(FormGameTest, AFourthLetterMatchingNothingAimsAndMissesWithoutCounting) {
    Play();
    Type(game, "gk ");  // a hit first, so the captions show something
    Ticks(12);          // the next character, at x = -299 + 11 × 20 = -79
    Type(game, "aaab");
    EXPECT_EQ(game.ImageRen.picture, "\\picture\\game\\Ren3.gif");
    EXPECT_EQ(game.ShotResult, 2);
    EXPECT_EQ(game.Labelbm.caption, U"");
    EXPECT_EQ(game.Labeljm.caption, U"");
    EXPECT_EQ(game.LabelCount.caption, U"1");
    EXPECT_EQ(game.LabelCorrect.caption, U"100");
    EXPECT_EQ(rig.program.stats.figures.Total, 1);
    rig.media.Clear();
    Ticks(1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{Path("\\sound\\gun0.wav") + " to the end"}));
    EXPECT_EQ(Flying(), U"工");  // the character flies on
}

TEST_F(FormGameTest, DigitsWithAnEmptyHintAndTheSpaceWithoutACodeFireNothing) {
    Play();
    Type(game, "1234");
    EXPECT_EQ(game.ShotResult, 0);
    EXPECT_EQ(game.ImageRen.picture, "\\picture\\game\\ren1.gif");
    EXPECT_EQ(Flying(), U"事");

    Ticks(5);
    Type(game, " ");  // skipped: the next character starts at the left, nothing counted, no sound
    EXPECT_EQ(Flying(), U"工");
    EXPECT_EQ(Target(), U"工");
    EXPECT_EQ(game.FlightX(), -299);
    EXPECT_EQ(game.ShotResult, 0);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_TRUE(rig.media.sounds.empty());
    EXPECT_EQ(rig.program.texts.CharLinePos, 3);
}

TEST_F(FormGameTest, TheFigureAimsLeftUpOrRightByWhereTheCharacterFlies) {
    struct Case {
        int ticks;
        int x;
        const char* picture;
    } cases[] = {
        {0, -299, "\\picture\\game\\Ren2.gif"}, {9, -119, "\\picture\\game\\Ren2.gif"},
        {10, -99, "\\picture\\game\\Ren3.gif"}, {19, 81, "\\picture\\game\\Ren3.gif"},
        {20, 101, "\\picture\\game\\Ren4.gif"}, {29, 281, "\\picture\\game\\Ren4.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        rig.program.texts.CharLinePos = 1;
        Play();
        Ticks(c.ticks);
        ASSERT_EQ(game.FlightX(), c.x);
        Type(game, "gg ");  // 五: a miss, the character flies on
        EXPECT_EQ(game.ImageRen.picture, c.picture);
        Ticks(1);
        EXPECT_EQ(game.ImageRen.picture, "\\picture\\game\\ren1.gif");
    }
}

TEST_F(FormGameTest, EveryGameEndsAfter180SecondsWhateverTheTimedTestChoice) {
    for (std::int16_t limit : {0, 1, 2}) {
        SCOPED_TRACE(limit);
        rig.program.opts.TimeLimitChoice = limit;
        rig.windows.Show(game);
        rig.clock.Set(9, 58, 30);  // the clock turns the hour during the game
        Play();
        rig.clock.Set(10, 1, 29);
        Ticks(1);
        EXPECT_EQ(game.LabelTime.caption, U"10:01:29");
        EXPECT_EQ(game.GameElapsed, 179);
        EXPECT_TRUE(game.TimerGetTime.enabled);
        rig.backend.log.clear();
        rig.clock.Set(10, 1, 30);
        Ticks(1);
        EXPECT_EQ(game.GameElapsed, 180);
        EXPECT_FALSE(game.TimerGetTime.enabled);
        EXPECT_EQ(Flying(), U"");
        EXPECT_EQ(Target(), U"");
        EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show formend"}));
        rig.windows.Unload(*rig.screens.Get(ScreenId::formend));
    }
}

// Each game is a sitting of the record under its level, ended with the
// game's seconds when the game ends.
TEST_F(FormGameTest, EachGameIsASittingOfItsLevelEndedWithTheGamesSeconds) {
    qm::testing::ListedRecord record;
    rig.program.record = &record;
    Play(1);
    Type(game, "gk ");  // 事, a hit
    rig.clock.Set(9, 33, 0);
    Ticks(1);
    ASSERT_FALSE(game.TimerGetTime.enabled);
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(record.items[0].screen, "FormGame");
    EXPECT_EQ(record.items[0].drill, "standard");
    ASSERT_EQ(record.ends.size(), 1u);
    EXPECT_EQ(record.ends[0].elapsedSeconds, 180);
    EXPECT_EQ(rig.program.stats.SpeedText, U"0/m");  // one item over the game's 180 s, as the end dialog says it

    rig.windows.Unload(*rig.screens.Get(ScreenId::formend));
    Play(2);
    Ticks(1);
    Type(game, "aaaa");  // 工, a hit
    EXPECT_EQ(record.items.back().drill, "difficult");
    rig.program.record = &NullPracticeRecord::Instance();
}

// The flying character, and the explosion put where it is hit, stay below
// the figures at the top all along the path.
TEST_F(FormGameTest, TheFlightAndTheExplosionStayBelowTheFigures) {
    int strip = 0;
    for (const TwipBox& b : {game::kTime, game::kCount, game::kCorrect}) strip = std::max(strip, b.top + b.height);
    Play();
    for (int tick = 0; tick < 30; ++tick) {
        EXPECT_GT(game.LabelGameHz[0].top, strip) << "x = " << game.FlightX();
        if (tick == 15) {  // the top of the path: 事 shot down there
            Type(game, "gk ");
            EXPECT_EQ(game.ImageYan.picture, game::kExplosionPicture);
            EXPECT_GT(game.ImageYan.top, strip);
        }
        Ticks(1);
    }
}

TEST_F(FormGameTest, PlayDuringAGameRestartsTheClockAndTheCountsGoOn) {
    Play();
    Type(game, "gk ");  // a hit, answered at the next tick
    rig.clock.Set(9, 32, 0);
    Type(game, "g");
    Play();
    EXPECT_EQ(Flying(), U"工");
    EXPECT_EQ(game.FlightX(), -299);
    EXPECT_EQ(game.StartMinute, 32);
    // Play leaves the counts, the pending shot, the code line and the explosion alone.
    EXPECT_EQ(game.ShotResult, 1);
    EXPECT_EQ(game.Labelbm.caption, U"g");
    EXPECT_EQ(game.ImageYan.picture, "\\picture\\game\\yan0002.gif");
    EXPECT_EQ(game.LabelCount.caption, U"1");

    Ticks(1);  // the pending hit: the next character after 工
    EXPECT_EQ(Flying(), U"五");
    rig.clock.Set(9, 34, 59);
    Ticks(1);
    EXPECT_TRUE(game.TimerGetTime.enabled) << "180 seconds count from the second Play";
    Type(game, "\bgg ");
    EXPECT_EQ(game.LabelCount.caption, U"2");
    EXPECT_EQ(game.LabelCorrect.caption, U"100");
    rig.clock.Set(9, 35, 0);
    Ticks(1);
    EXPECT_FALSE(game.TimerGetTime.enabled);

    // After the end Play starts a new game with the counts still going on.
    Play();
    EXPECT_TRUE(game.TimerGetTime.enabled);
    EXPECT_EQ(rig.program.stats.figures.Total, 2);
}

TEST_F(FormGameTest, TheMusicCountsTheTicksByLevel) {
    const std::vector<std::string> restart = {"seek Mainmidi to start", "play Mainmidi"};
    struct Case {
        std::int16_t level;
        int ticksToRestart;  // from 100 seconds counted
    } cases[] = {{0, 31}, {1, 50}, {2, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        rig.program.opts.MusicTicks = 100.05f;
        Ticks(c.ticksToRestart - 1);
        EXPECT_TRUE(rig.media.commands.empty()) << rig.program.opts.MusicTicks;
        Ticks(1);
        EXPECT_EQ(rig.media.commands, restart);
        EXPECT_EQ(rig.program.opts.MusicTicks, 0.0f);
        rig.media.Clear();
    }
    // A level chosen during the game counts at once; its speed waits for Play.
    Play(0);
    rig.program.opts.LevelChoice = 2;
    Ticks(1);
    EXPECT_FLOAT_EQ(rig.program.opts.MusicTicks, 0.1f);
    EXPECT_EQ(game.TimerGetTime.interval, 300);
}

TEST_F(FormGameTest, ButtonsShowTheirPressedAndReleasedPictures) {
    for (auto [button, down, up] :
         {std::tuple{&game.ImagePlay, "\\picture\\game\\play3.gif", "\\picture\\game\\play1.gif"},
          std::tuple{&game.ImageOption, "\\picture\\game\\option3.gif", "\\picture\\game\\option1.gif"},
          std::tuple{&game.ImageExit, "\\picture\\game\\Exit3.gif", "\\picture\\game\\Exit2.gif"}}) {
        MouseDown(game, *button);
        EXPECT_EQ(button->picture, down);
        MouseUpOutside(game);
        EXPECT_EQ(button->picture, up);
    }
    EXPECT_FALSE(game.TimerGetTime.enabled);
    EXPECT_TRUE(rig.media.sounds.empty());
    PressBackground(game, 1);
    EXPECT_EQ(rig.backend.log.back(), "drag FormGame");

    // Options open over the running game (when this build has them) and the game goes on.
    Play();
    Click(game, game.ImageOption);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{Path("\\sound\\click.wav") + " async"}));
    EXPECT_TRUE(game.Loaded());
    EXPECT_TRUE(Tick(game, game.TimerGetTime));
}

TEST_F(FormGameTest, ExitClosesTheMusicAndReturnsToTheMenu) {
    Play();
    std::vector<bool> openAtSound;
    rig.media.onSound = [&] { openAtSound.push_back(rig.program.dict.CodeDb.IsOpen()); };
    rig.backend.log.clear();
    Click(game, game.ImageExit);
    const std::string p = rig.program.MusicPath();
    EXPECT_EQ(openAtSound, std::vector<bool>{false});
    EXPECT_EQ(rig.media.commands, (std::vector<std::string>{"close " + p, "close Mainmidi", "close " + p,
                                                            "open " + p + " alias Mainmidi", "play " + p}));
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show FormMain", "unload FormGame"}));
    EXPECT_FALSE(rig.windows.Ended());

    // With the music off the menu stays silent; only the game's closing commands go out.
    rig.program.opts.MusicOff = 1;
    rig.windows.Show(game);
    rig.windows.Unload(rig.Screen<FormMain>(ScreenId::FormMain));
    rig.media.Clear();
    Click(game, game.ImageExit);
    EXPECT_EQ(rig.media.commands, (std::vector<std::string>{"close " + p, "close Mainmidi"}));
}

TEST_F(FormGameTest, TheMenuCardAndThePracticeScreensLeadToTheGame) {
    rig.windows.Unload(game);
    auto& menu = rig.Screen<FormMain>(ScreenId::FormMain);
    rig.windows.Show(menu);
    rig.backend.log.clear();
    rig.program.dict.CodeDb.Close();
    Click(menu, menu.ImageGame);
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show FormGame", "unload FormMain"}));
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());

    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    rig.windows.Unload(game);
    rig.windows.Show(jm);
    rig.backend.log.clear();
    Click(jm, jm.Nav("ImageGame"));
    EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show FormGame", "unload Formjm"}));
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
}

}  // namespace
