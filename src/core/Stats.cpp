#include "core/Stats.h"

#include <cstdint>
#include <limits>

#include "core/Program.h"
#include "platform/Controls.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

// Counters stop at the largest 16-bit value instead of wrapping.
void Bump(std::int16_t& v) {
    if (v < std::numeric_limits<std::int16_t>::max()) ++v;
}

SittingFigures Shown(const Program& p) {
    const DrillStats& s = p.stats.figures;
    SittingFigures f{s.Right, s.Wrong, s.Total, s.Percent, p.stats.SpeedSeconds};
    // Keys typed after the last item still belong to the sitting.
    f.keys = p.stats.keys.keys - p.stats.keysRecorded.keys;
    f.backspaces = p.stats.keys.backspaces - p.stats.keysRecorded.backspaces;
    f.takenBack = p.stats.keys.takenBack - p.stats.keysRecorded.takenBack;
    return f;
}

void Bump32(std::int32_t& v) {
    if (v < std::numeric_limits<std::int32_t>::max()) ++v;
}

// The four caption texts from the figures and the elapsed time.
void Captions(Program& p) {
    const DrillStats& s = p.stats.figures;
    std::int32_t t = p.stats.ElapsedSeconds;
    if (t > std::numeric_limits<std::int16_t>::max()) t = std::numeric_limits<std::int16_t>::max();
    if (t == 0) t = 1;
    p.stats.SpeedSeconds = t;
    const auto speed = static_cast<long long>(static_cast<double>(std::int64_t{s.Total} * 60) / t);
    p.stats.CountText = NumberText(s.Total);
    p.stats.ErrText = NumberText(s.Wrong);
    p.stats.PercentText = NumberText(s.Percent) + U"%";
    p.stats.SpeedText = NumberText(speed) + U"/m";
}

}  // namespace

bool TypedByACode(std::u32string_view text) {
    // The dictionary holds Chinese characters only, and every one a practice
    // file holds is proven in it when the program is built; signs, digits and
    // Latin letters in a text are typed directly, never by a code.
    if (text.empty()) return false;
    for (char32_t c : text) {
        const bool han = (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == U'〇';
        if (!han) return false;
    }
    return true;
}

void NoteDrill(Program& p, std::string screen, std::string drill) {
    const std::size_t slash = drill.find_last_of("\\/");
    if (slash != std::string::npos) drill.erase(0, slash + 1);
    p.sitting = SittingName{std::move(screen), std::move(drill)};
}

void EndSitting(Program& p) {
    p.record->EndSitting(Shown(p));
    p.stats.keysRecorded = p.stats.keys;
}

void CountKey(Program& p, int keyAscii) {
    const bool counted = keyAscii == kKeyBackspace || (keyAscii >= ' ' && keyAscii <= '~');
    if (!counted) return;
    Bump32(p.stats.keys.keys);
    if (keyAscii == kKeyBackspace) Bump32(p.stats.keys.backspaces);
}

void CountTakenBack(Program& p) { Bump32(p.stats.keys.takenBack); }

void WriteRecord(Program& p) { p.record->Flush(); }

void CountItem(Program& p, const Judged& item) {
    RecordedItem recorded{p.sitting.screen, p.sitting.drill, item.target, item.candidate, item.letters, item.right,
                          TypedByACode(item.target)};
    // The keys since the item before go with this one.
    const KeyCounts& k = p.stats.keys;
    KeyCounts& done = p.stats.keysRecorded;
    recorded.keys = k.keys - done.keys;
    recorded.backspaces = k.backspaces - done.backspaces;
    recorded.takenBack = k.takenBack - done.takenBack;
    recorded.title = p.sitting.title;
    done = k;
    p.record->Item(recorded);
    DrillStats& s = p.stats.figures;
    Bump(item.right ? s.Right : s.Wrong);
    Bump(s.Total);
    s.Percent = static_cast<std::int16_t>(static_cast<double>(s.Right) / s.Total * 100.0);
    Captions(p);
}

void ResetFigures(Program& p) {
    p.stats.figures = DrillStats{};
    p.stats.keys = p.stats.keysRecorded = KeyCounts{};
    Captions(p);
}

void RefreshCaptions(Program& p) { Captions(p); }

void UpdateElapsed(Program& p, std::int16_t /*startHour*/, std::int16_t startMinute, std::int16_t startSecond) {
    const TimeOfDay now = p.sv.clock.Now();
    std::int32_t d = (now.minute * 60 + now.second) - (startMinute * 60 + startSecond);
    while (d < 0) d += 3600;
    if (d == 0) d = 1;
    p.stats.ElapsedSeconds = d;
}

int TimeLimitSeconds(std::int16_t choice) {
    switch (choice) {
        case 0: return 180;
        case 1: return 480;
        case 2: return 900;
        default: return 0;
    }
}

}  // namespace qm
