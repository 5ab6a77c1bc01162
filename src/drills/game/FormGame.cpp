#include "drills/game/FormGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/CodeDictionary.h"
#include "core/Stats.h"
#include "frame/GameLayout.h"
#include "frame/Sequences.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

template <class Control>
Control& Place(Control& c, const TwipBox& b) {
    c.left = b.left;
    c.top = b.top;
    c.width = b.width;
    c.height = b.height;
    return c;
}

void PressPictures(Image& img, const game::GameButton& b) {
    img.MouseDown = [&img, b](int, int, int, int) { img.Show(b.pressed); };
    img.MouseUp = [&img, b](int, int, int, int) { img.Show(b.released); };
}

// The tick interval of a level; any other level keeps the interval it has.
int TickInterval(std::int16_t level, int current) {
    switch (level) {
        case 0: return 300;
        case 1: return 200;
        case 2: return 100;
        default: return current;
    }
}

// Seconds of music a tick stands for at a level (its interval, roughly).
float MusicSecondsPerTick(std::int16_t level) {
    switch (level) {
        case 0: return 0.33f;
        case 1: return 0.2f;
        case 2: return 0.1f;
        default: return 0.0f;
    }
}

// The game ends in the first of these windows it reaches; the first comes
// 180 seconds after Play, so every game lasts three minutes.
bool AtTheEnd(int elapsed) {
    return (elapsed >= 180 && elapsed <= 200) || (elapsed >= 480 && elapsed <= 500) ||
           (elapsed >= 900 && elapsed <= 920);
}

}  // namespace

std::u32string TimeOfDayText(const TimeOfDay& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", t.hour, t.minute, t.second);
    return std::u32string(text, text + std::char_traits<char>::length(text));
}

FormGame::FormGame(Program& p) : Form("FormGame"), p_(p), entry_(p, Labelbm, Labeljm, kGameEntry) {
    caption = U"游戏";
    width = game::kWidth;
    height = game::kHeight;
    // The figure and the explosion lie beneath the labels.
    DeclareImage(ImageRen, "ImageRen", 0, 0, 0, 0);
    Place(ImageRen, game::kFigure).picture = game::kFigureAtRest;
    DeclareImage(ImageYan, "ImageYan", 0, 0, 0, 0);
    Place(ImageYan, game::kExplosion);

    DeclareArray(LabelGameHz, "LabelGameHz", 2);
    Place(LabelGameHz[0], game::kFlyingChar);
    Place(LabelGameHz[1], game::kTargetChar);
    for (Label& l : LabelGameHz) {
        l.alignment = Alignment::Center;
        l.transparent = true;
        l.fontName = game::kCharFont;
        l.fontSize = game::kCharPoints;
        l.foreColor = kCharInk;
    }
    DeclareLabel(Labelbm, "Labelbm", 0, 0, 0, 0);
    Place(Labelbm, game::kCodeLine).fontSize = 12;
    DeclareLabel(Labeljm, "Labeljm", 0, 0, 0, 0);
    Place(Labeljm, game::kHintLine).fontSize = 9.75;
    for (auto [label, name, box] :
         {std::tuple{&LabelTime, "LabelTime", game::kTime}, std::tuple{&LabelCount, "LabelCount", game::kCount},
          std::tuple{&LabelCorrect, "LabelCorrect", game::kCorrect}}) {
        DeclareLabel(*label, name, 0, 0, 0, 0);
        Place(*label, box).foreColor = colors::kWhite;
    }

    for (auto [img, b] : {std::pair{&ImagePlay, game::kPlay}, std::pair{&ImageOption, game::kOption},
                          std::pair{&ImageExit, game::kExit}}) {
        DeclareImage(*img, b.name, 0, 0, 0, 0);
        Place(*img, b.box);
        PressPictures(*img, b);
    }
    DeclareTimer(TimerGetTime, "TimerGetTime", 300, false);

    ImagePlay.Click = [this] { Play(); };
    ImageOption.Click = [this] { ShowOver(p_, ScreenId::FormOption); };
    ImageExit.Click = [this] { Exit(); };
    TimerGetTime.Tick = [this] { Tick(); };
    SaveDesign();
}

void FormGame::Load() {
    OpenCodeDb(p_);
    TimerGetTime.enabled = false;
    picture = game::kBackground;
    icon = game::kIcon;
    LabelGameHz[0].fontName = game::kCharFont;
    LabelGameHz[1].fontName = game::kCharFont;
    // The coordinate origin belongs to the window: a window loaded again has its own.
    originLeft_ = kDesignOriginLeft;
    originTop_ = kDesignOriginTop;
}

double FormGame::FlightX() const {
    return std::as_const(LabelGameHz)[0].left / static_cast<double>(kTwipsPerPixel) + originLeft_;
}

double FormGame::FlightY() const {
    return std::as_const(LabelGameHz)[0].top / static_cast<double>(kTwipsPerPixel) + originTop_;
}

void FormGame::PlaceFlight(double x, double y) {
    LabelGameHz[0].left = static_cast<int>(std::lround((x - originLeft_) * kTwipsPerPixel));
    LabelGameHz[0].top = static_cast<int>(std::lround((y - originTop_) * kTwipsPerPixel));
}

std::string FormGame::SourcePath() const { return p_.FullPath(game::kCharSource); }

void FormGame::StartFlight() {
    const double x0 = p_.texts.GameScaleLeft + 1;
    PlaceFlight(x0, PathY(x0));
    LabelGameHz[0].caption = p_.texts.CharCells[0];
    LabelGameHz[1].caption = p_.texts.CharCells[0];
    for (Label& l : LabelGameHz) l.foreColor = kCharInk;
}

void FormGame::NextCharacter() {
    PickCharLine(p_, CharSourcePath);
    StartFlight();
}

void FormGame::Play() {
    p_.PlayClick();
    TimerGetTime.enabled = true;
    TimerGetTime.interval = TickInterval(p_.opts.LevelChoice, TimerGetTime.interval);
    ResetGameScale(p_);
    if (p_.texts.CharLinePos == 0 || p_.texts.CharLinePos > 3000) p_.texts.CharLinePos = 1;
    // Each game is a sitting of its own in the record, under its level.
    if (GameStarted == 1) EndGameSitting();
    GameStarted = 1;
    CharSourcePath = SourcePath();
    NoteDrill(p_, Name(), game::kLevelDrills[std::clamp<int>(p_.opts.LevelChoice, 0, 2)]);
    PickCharLine(p_, CharSourcePath);
    originLeft_ = p_.texts.GameScaleLeft;
    originTop_ = p_.texts.GameScaleTop;
    StartFlight();
    const TimeOfDay now = p_.sv.clock.Now();
    StartHour = static_cast<std::int16_t>(now.hour);
    StartMinute = static_cast<std::int16_t>(now.minute);
    StartSecond = static_cast<std::int16_t>(now.second);
}

void FormGame::Tick() {
    const double x = FlightX() + kStep;
    PlaceFlight(x, PathY(x));
    if (x >= kEscapeX) {
        // Escaped: the next character, nothing counted.
        CharSourcePath = SourcePath();
        NextCharacter();
    }

    // The last shot is answered now: its sound plays to the end before the game goes on.
    if (ShotResult == 1) {
        ShotResult = 0;
        p_.sv.media.PlaySound(p_.FullPath(game::kHitSound), false);
        ImageYan.Clear();
        ImageRen.Show(game::kFigureAtRest);
        NextCharacter();
    } else if (ShotResult == 2) {
        ShotResult = 0;
        p_.sv.media.PlaySound(p_.FullPath(game::kMissSound), false);
        ImageYan.Clear();
        ImageRen.Show(game::kFigureAtRest);
    }

    const TimeOfDay now = p_.sv.clock.Now();
    LabelTime.caption = TimeOfDayText(now);
    int elapsed = (now.minute * 60 + now.second) - (StartMinute * 60 + StartSecond);
    while (elapsed < 0) elapsed += 3600;
    if (elapsed == 0) elapsed = 1;
    GameElapsed = static_cast<std::int16_t>(elapsed);
    if (AtTheEnd(GameElapsed)) {
        TimerGetTime.enabled = false;
        EndGameSitting();  // the end dialog's speed too is over the game's seconds
        LabelGameHz[0].caption.clear();
        LabelGameHz[1].caption.clear();
        if (Form* end = p_.screens->Get(ScreenId::formend)) p_.sv.windows.Show(*end);
    }
    MusicTick(p_, MusicSecondsPerTick(p_.opts.LevelChoice));
}

void FormGame::KeyPress(int keyAscii) {
    if (GameStarted != 1) return;
    // With no code typed a digit chooses nothing, even while the hint line
    // still says the codes of a missed character.
    if (keyAscii >= '0' && keyAscii <= '9' && !entry_.CodePending()) return;
    const EntryResult r = entry_.Key(keyAscii);
    switch (r.outcome) {
        case EntryOutcome::HandIn: Shoot(r); break;
        case EntryOutcome::Pass: NextCharacter(); break;  // skipped, nothing counted
        case EntryOutcome::Dropped:
            // A fourth letter that matched nothing: a shot into the air, not counted.
            Aim();
            ShotResult = 2;
            ShowFigures();
            break;
        default: break;
    }
}

void FormGame::Aim() {
    const double x = FlightX();
    if (x >= -320 && x <= -100)
        ImageRen.Show(game::kFigureAimingLeft);
    else if (x >= -100 && x <= 100)
        ImageRen.Show(game::kFigureAimingUp);
    else if (x >= 100 && x <= 320)
        ImageRen.Show(game::kFigureAimingRight);
}

void FormGame::Shoot(const EntryResult& shot) {
    const std::u32string target = LabelGameHz[0].caption;
    const bool hit = shot.text == target;
    Aim();
    if (hit) {
        LabelGameHz[0].caption.clear();
        ShotResult = 1;
        ImageYan.left = LabelGameHz[0].left;
        ImageYan.top = LabelGameHz[0].top;
        ImageYan.Show(game::kExplosionPicture);
    } else {
        ShotResult = 2;
        // Missed: the character turns red until the next one flies, and the
        // hint line says its codes until the next letter.
        for (Label& l : LabelGameHz) l.foreColor = kWrong;
        std::vector<std::string> codes = CodesOf(p_.dict.CodeDb, target);
        if (!codes.empty()) {
            Labeljm.caption = U"应为 " + Utf8ToU32(codes.back());
            if (codes.front() != codes.back()) Labeljm.caption += U" · " + Utf8ToU32(codes.front());
        }
    }
    CountItem(p_, {target, shot.text, shot.letters, hit});
    ShowFigures();
}

void FormGame::ShowFigures() {
    LabelCount.caption = p_.stats.CountText;
    std::u32string percent = p_.stats.PercentText;
    if (!percent.empty()) percent.pop_back();  // without the "%" sign
    LabelCorrect.caption = percent;
}

void FormGame::EndGameSitting() {
    // The record keeps the seconds the speed is worked out over: the game's.
    p_.stats.ElapsedSeconds = GameElapsed;
    RefreshCaptions(p_);
    EndSitting(p_);
}

void FormGame::Exit() {
    if (TimerGetTime.enabled) EndGameSitting();  // a game left while it runs
    LeaveSequence(p_, true);
    if (Form* menu = p_.screens->Get(ScreenId::FormMain)) p_.sv.windows.Show(*menu);
    p_.sv.windows.Unload(*this);
}

}  // namespace qm
