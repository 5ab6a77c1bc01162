#pragma once
// The shooting game: a character flies across the sky on a parabola and the
// learner shoots it down by typing its code. A hit shows an explosion and
// sends the next character; a character that reaches the right side is
// replaced without counting. The level sets the speed; every game ends after
// three minutes with the end-of-practice dialog.
#include <cstdint>
#include <string>

#include "core/Program.h"
#include "frame/CodeEntry.h"
#include "frame/GameLayout.h"
#include "platform/Form.h"

namespace qm {

class FormGame final : public Form {
public:
    explicit FormGame(Program& p);
    void Load() override;
    void KeyPress(int keyAscii) override;

    Image ImageRen;                   // the figure
    Image ImageYan;                   // the explosion, moved onto the target on a hit
    ControlArray<Label> LabelGameHz;  // 0: the flying character, 1: the target at the bottom left
    Label Labelbm, Labeljm;           // code and hint lines
    Label LabelTime, LabelCount, LabelCorrect;
    Image ImagePlay, ImageOption, ImageExit;
    Timer TimerGetTime;  // the game tick; its interval is set by Play

    // The screen's own values; they outlive unloading.
    std::int16_t GameStarted = 0;  // 1 after the first Play; keys are ignored before
    std::int16_t ShotResult = 0;   // 1 after a hit, 2 after a miss, until the next tick
    std::string CharSourcePath;
    std::int16_t StartHour = 0, StartMinute = 0, StartSecond = 0;
    std::int16_t GameElapsed = 0;

    // The flying character's place in game units (x to the right, y down).
    double FlightX() const;
    double FlightY() const;
    // The window's coordinate origin: where game x and y meet its top-left corner.
    int OriginLeft() const { return originLeft_; }
    int OriginTop() const { return originTop_; }

    // Where a character starts, how far it moves a tick and where it escapes.
    static double PathY(double x) { return x * x / 512.0 + game::kPathTop; }
    static constexpr int kStep = 20;
    static constexpr int kEscapeX = 300;
    // Every game ends this many seconds after Play.
    static constexpr int kGameSeconds = 180;
    // The characters' ink; a missed character turns kWrong.
    static constexpr Color kCharInk = Color::Hex(theme::kGameCharacter);

private:
    void Play();
    void Tick();
    // Closes the game's sitting in the record with the game's seconds.
    void EndGameSitting();
    void Exit();
    void PlaceFlight(double x, double y);
    // Puts the flying character at the left of its path with the next
    // character of the line read last.
    void StartFlight();
    void NextCharacter();
    void Aim();
    void Shoot(const EntryResult& shot);
    void ShowFigures();
    std::string SourcePath() const;

    Program& p_;
    CodeEntry entry_;
    // Before the first Play the window's origin is its own (-320, -480).
    static constexpr int kDesignOriginLeft = -320, kDesignOriginTop = -480;
    int originLeft_ = kDesignOriginLeft, originTop_ = kDesignOriginTop;
};

// The time of day as the system writes it, e.g. "9:05:30".
std::u32string TimeOfDayText(const TimeOfDay& t);

}  // namespace qm
