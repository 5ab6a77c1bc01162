#pragma once
// What the progress window shows, worked out from the record (no drawing
// here): the drills practised, a chart of speed and accuracy per sitting that stays readable
// with one sitting or a thousand, the best and the last sitting, today's
// practice time, and the keys missed most.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CodeDictionary.h"
#include "platform/AssetPaths.h"
#include "platform/record/PracticeRecord.h"

namespace qm {

struct DrillKey {
    std::string screen, drill;
    friend bool operator==(const DrillKey&, const DrillKey&) = default;
};

// The drills with sittings, the one practised last first.
std::vector<DrillKey> DrillsOf(const std::vector<SittingRow>& sittings);

struct ChartPoints {
    std::vector<double> itemsPerMinute, accuracy;
    std::vector<std::pair<int, std::u32string>> labels;  // point, date or time under it
    int sittingsPerPoint = 1;
};
// One point a sitting; beyond maxPoints, neighbouring sittings share a point
// (their items × 60 over their seconds, as a drill shows its speed; their
// right over their items).
ChartPoints ChartOf(const std::vector<const SittingRow*>& sittings, int maxPoints);

// A sitting counts for the best and the chart once it has this many items
// over this much practice time: three items, or a burst typed without a pause,
// say nothing about a learner's speed (and would chart at thousands a minute).
inline constexpr int kCountedSittingItems = 20;
inline constexpr std::int64_t kCountedSittingMs = 30'000;
std::vector<const SittingRow*> Counted(const std::vector<const SittingRow*>& sittings);

// The practice time of the sittings begun on the local day of `nowMs`.
std::int64_t PracticeMsOn(const std::vector<SittingRow>& sittings, std::int64_t nowMs);
// The sitting with most items per minute (the first of equals).
const SittingRow* BestOf(const std::vector<const SittingRow*>& sittings);

// The best speed (items per minute) of a drill before the sitting under way:
// over its sittings that count, leaving out the record's last sitting when
// that is the one under way. None when there is none to compare with.
std::optional<double> PreviousBest(const std::vector<SittingRow>& sittings, const DrillKey& drill,
                                   bool lastIsUnderWay);
// How a speed compares with that best: "此前最佳 28", "超过此前最佳 28",
// "平此前最佳 28", or that there is none yet.
std::u32string AgainstBest(long long speed, std::optional<double> best);

// "12 分钟", "1 小时 5 分", "40 秒".
std::u32string DurationText(std::int64_t ms);
// "9月14日 20:05" in local time.
std::u32string DateTimeText(std::int64_t ms);

// The key a wrong hand-in missed: the first letter where the letters typed
// leave every code of the target (the code that agrees longest), or 0 when
// the letters follow a code to its end (a wrong candidate, not a wrong key).
char MissedKey(const std::string& letters, const std::vector<std::string>& codes);
// Misses per key, 'a' to 'y', from the wrong hand-ins the record holds.
std::array<int, 25> KeyMisses(const CodeDictionary& dict, const std::vector<WrongLetters>& wrong);

// The split picture a notebook entry shows: the picture of a single character
// the split data covers, when the program folder holds it; empty for a word
// and for a character without one.
std::string SplitPictureOf(const std::u32string& target, const AssetResolver& assets);

}  // namespace qm
