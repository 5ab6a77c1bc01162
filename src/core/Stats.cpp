#include "core/Stats.h"

#include <cstdint>
#include <limits>

#include "core/Program.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

// Counters stop at the largest 16-bit value instead of wrapping.
void Bump(std::int16_t& v) {
    if (v < std::numeric_limits<std::int16_t>::max()) ++v;
}

SittingFigures Shown(const Program& p) {
    const DrillStats& s = p.stats.figures;
    return {s.Right, s.Wrong, s.Total, s.Percent, p.stats.ElapsedSeconds};
}

void Record(Program& p, bool right) {
    ItemNote& n = p.judging;
    p.record->Item({n.screen, n.drill, n.target, n.candidate, n.letters, right});
    n.target.clear();
    n.candidate.clear();
    n.letters.clear();
}

}  // namespace

void NoteDrill(Program& p, std::string screen, std::string drill) {
    // A practice file is named by its own name, without the folder.
    const std::size_t slash = drill.find_last_of("\\/");
    if (slash != std::string::npos) drill.erase(0, slash + 1);
    p.judging = ItemNote{std::move(screen), std::move(drill), {}, {}, {}};
}

void EndSitting(Program& p) {
    p.record->EndSitting(Shown(p));
    p.record->Flush();
}

void CountKey(Program& p, std::int16_t outcome, std::int16_t reset) {
    DrillStats& s = p.stats.figures;
    std::int32_t t = p.stats.ElapsedSeconds;
    if (t > std::numeric_limits<std::int16_t>::max()) t = std::numeric_limits<std::int16_t>::max();
    if (t == 0) t = 1;

    if (reset != 0) {
        p.record->EndSitting(Shown(p));
        s = DrillStats{};
    } else {
        Record(p, outcome == -1);
        Bump(outcome == -1 ? s.Right : s.Wrong);
        Bump(s.Total);
        s.Percent = static_cast<std::int16_t>(static_cast<double>(s.Right) / s.Total * 100.0);
    }
    const auto speed = static_cast<long long>(static_cast<double>(std::int64_t{s.Total} * 60) / t);

    p.stats.CountText = NumberText(s.Total);
    p.stats.ErrText = NumberText(s.Wrong);
    p.stats.PercentText = NumberText(s.Percent) + U"%";
    p.stats.SpeedText = NumberText(speed) + U"/m";
}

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
