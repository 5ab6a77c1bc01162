#pragma once
// The shared figures of the running drill, the drill clock and the options
// that steer the time limit and the music.
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

struct DrillStats {
    std::int16_t Right = 0;
    std::int16_t Wrong = 0;
    std::int16_t Total = 0;
    std::int16_t Percent = 0;
};

// The keys behind the figures: every key the code entry sees (letters,
// space, digits, signs, backspace), the backspaces among them, and the
// written characters a backspace took back.
struct KeyCounts {
    std::int32_t keys = 0;
    std::int32_t backspaces = 0;
    std::int32_t takenBack = 0;
};

struct Stats {
    DrillStats figures;
    KeyCounts keys;
    KeyCounts keysRecorded;  // the part of `keys` already handed to the record with an item
    std::int32_t ElapsedSeconds = 0;
    std::u32string CountText, ErrText, PercentText, SpeedText;
    // The seconds SpeedText was worked out over: the record keeps them with a
    // sitting, so that the progress window charts the speed the drill showed.
    std::int32_t SpeedSeconds = 0;
};

struct Options {
    std::int16_t TimeLimitChoice = 0;  // 0, 1, 2: 3, 8, 15 minutes
    std::int16_t LevelChoice = 0;      // 0, 1, 2: easy, standard, difficult
    std::int16_t MusicOff = 0;         // 1 while the music is switched off
    std::int16_t EndAcknowledged = 0;  // 1 once the end dialog was confirmed
    std::int16_t SplitHintOff = 0;     // 1: a miss shows its code without the split diagram
    float MusicTicks = 0.0f;           // seconds since the music was last restarted
    std::int16_t VolumeKnob = -1;      // the volume knob's kept place in pixels; -1: never moved
    int ScaleChoice = 0;               // 界面大小 in percent; 0 follows the desktop
};

// Values a leaving button hands to the Load of the screen it shows.
struct Handover {
    std::int16_t DzKind = 0;
    std::int16_t RadicalSet = 0;
    std::int16_t WordStartLength = 0;
    std::int16_t NotebookDrill = 0;  // 1: the short-code screen drills the mistakes notebook
    std::int16_t AdaptiveDrill = 0;  // 1: the short-code screen runs the adaptive drill
    std::u32string LookupText;       // what the lookup window opens on (taken when it opens)
};

// Whether a screen runs its drill as a timed test (stored as -1 and 0).
enum class TimedTest : std::int16_t { Off = 0, On = -1 };

struct Program;

// One judged item, as the screen that judged it hands it to the count.
struct Judged {
    std::u32string target;     // the text to type (none where the item is a picture: a radical)
    std::u32string candidate;  // what was handed in
    std::string letters;       // the letters typed for it
    bool right = false;
};

// The sitting the items counted from now on belong to: the screen, and its
// practice file's name or the drill's kind; an own text also has its title.
struct SittingName {
    std::string screen, drill;
    std::u32string title{};
};

// Whether a text is one a Wubi code types: Chinese characters only, no sign,
// digit or Latin letter. Only such a text enters the mistakes notebook.
bool TypedByACode(std::u32string_view text);

// Counts a key the code entry saw; a backspace counts as a backspace too.
void CountKey(Program& p, int keyAscii);
// A written character was taken back (回改).
void CountTakenBack(Program& p);

// Counts one judged item: the figures and their four caption texts, and the
// item to the record under the sitting's name.
void CountItem(Program& p, const Judged& item);
// Clears the figures and rebuilds the captions; the record is not told.
void ResetFigures(Program& p);
// The drill on a screen starts: items counted from now on belong to a sitting
// of this screen and drill (a practice file is named without its folder).
void NoteDrill(Program& p, std::string screen, std::string drill);
// The record closes the open sitting with the figures shown now.
void EndSitting(Program& p);
// The record writes what it holds and waits for it (leaving a screen, the end).
void WriteRecord(Program& p);
// Rebuilds the captions from the figures and the elapsed time now (the speed
// otherwise stays that of the last judged item).
void RefreshCaptions(Program& p);
// Seconds since the start time, from minutes and seconds of the time of day.
void UpdateElapsed(Program& p, std::int16_t startHour, std::int16_t startMinute, std::int16_t startSecond);
// Seconds of the timed test for a TimeLimitChoice, or 0 for no limit.
int TimeLimitSeconds(std::int16_t choice);

}  // namespace qm
