#pragma once
// 智能练习: the characters of the next portion of the adaptive drill, chosen
// from what the learner model knows: the items due for review, a few new
// characters in order of frequency while the learner's recent form is good,
// and characters whose codes use the keys missed most of late.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LearnerModel.h"
#include "core/Lexicon.h"

namespace qm {

namespace adaptive {

inline constexpr int kCells = 24;
inline constexpr int kNewPerPortion = 6;
// New characters come while the latest hand-ins of known items are at least
// this right and this fast, or while they are too few to tell.
inline constexpr double kNewAccuracy = 0.9;
inline constexpr double kNewFastShare = 0.7;
inline constexpr int kFormHandIns = 12;
// The two weakest keys take cells in proportion to how often they were
// missed of late: a key missed one time in four takes the most, 9 cells.
inline constexpr int kWeakKeys = 2;
inline constexpr int kMostWeakCells = 9;
inline constexpr double kWeakCellsPerMissRate = 36.0;

}  // namespace adaptive

enum class PickKind : std::uint8_t { Review, New, Weak };

struct Pick {
    std::u32string text;  // a character, or a word due for review
    PickKind kind = PickKind::Review;
};

struct PortionPlan {
    std::vector<Pick> picks;  // in the order shown
    std::string weakKeys;     // the keys the weak-key picks use, weakest first

    int Count(PickKind kind) const;
    // "复习 9 · 新字 6 · 弱键 I、H 9": how many picks of each kind.
    std::u32string MixLine() const;
    // One character a cell, the picks in order.
    std::vector<std::u32string> Cells() const;
};

// The next portion of `cells` cells at time `now` (the record's clock).
PortionPlan PlanPortion(const LearnerModel& model, const Lexicon& lexicon, std::int64_t now,
                        int cells = adaptive::kCells);

}  // namespace qm
