#pragma once
// The learner's choices kept between runs: a small text file in the user's
// config folder ($XDG_CONFIG_HOME/qm/settings.conf, else ~/.config/qm/), never
// in the program folder. A file that is damaged or cannot be read gives the
// defaults and one line on stderr; a missing file is simply the first run.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace qm {

// The sizes the learner can choose for the program's windows, in percent;
// 0 follows the desktop's scale.
inline constexpr int kScaleChoices[] = {0, 100, 125, 150, 200};

struct KeptChoices {
    std::int16_t LevelChoice = 0;      // 0, 1, 2
    std::int16_t TimeLimitChoice = 0;  // 0, 1, 2
    std::int16_t MusicOff = 0;         // 1: switched off
    std::int16_t KnobLeft = -1;        // the volume knob's left edge in pixels; -1: never moved
    int ScalePercent = 0;              // one of kScaleChoices
    std::int16_t SplitHintOff = 0;     // 1: a miss shows its code without the split diagram
    bool operator==(const KeptChoices&) const = default;
};

std::filesystem::path DefaultSettingsFile();

// The file's text and back. A line Parse does not know, a value out of range
// or a repeated key fails the whole file, with the reason in `why`: half a
// file of choices is not what the learner chose.
std::string FormatSettings(const KeptChoices& c);
bool ParseSettings(const std::string& text, KeptChoices& out, std::string& why);

// Where the choices are kept. `errors` receives the one line per fault.
class SettingsFile {
public:
    SettingsFile(std::filesystem::path file, std::ostream& errors);
    // The kept choices, or the defaults (the line said) when the file is
    // damaged or unreadable.
    KeptChoices Read();
    // Writes the choices (a new file renamed over the old, so a crash never
    // leaves half a file). A failure is said once per run.
    void Write(const KeptChoices& c);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::ostream& errors_;
    bool toldWriteFailure_ = false;
};

}  // namespace qm
