#pragma once
// What the record of practice says about the learner: for every character and
// word typed, how often right and wrong, how fast and when last; whether it
// is due for review; for every key, how often it was mistyped; and how many
// of the common characters the learner has mastered, day by day.
//
// The model learns from the hand-ins in the order they were made and keeps
// no file of its own: it is built again from the record when the program
// runs and then kept up to date with the items added since.
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

namespace learner {

inline constexpr std::int64_t kDayMs = 86'400'000;
// A hand-in is fast under this time: a character in 2 s, a word in 3 s.
inline constexpr std::int64_t kFastCharMs = 2'000;
inline constexpr std::int64_t kFastWordMs = 3'000;
// Mastered: right and fast this many times in a row.
inline constexpr int kMasteryStreak = 3;
// After a miss or a slow hand-in an item comes back at the next sitting, and
// then, each time it is right and fast, after these intervals; right and fast
// at the last one, it leaves the reviews.
inline constexpr std::array<std::int64_t, 4> kReviewSteps = {0, 1 * kDayMs, 3 * kDayMs, 7 * kDayMs};
// The learner's recent form is read from this many hand-ins of items met before.
inline constexpr int kRecentHandIns = 40;

constexpr std::int64_t FastLimitMs(std::size_t length) { return length > 1 ? kFastWordMs : kFastCharMs; }

}  // namespace learner

// One hand-in as the model learns from it.
struct HandIn {
    std::int64_t at = 0;  // ms since 1970
    std::int64_t ms = 0;  // how long it took; 0 when not known (the first item of a sitting)
    std::u32string_view target;
    std::string_view letters;  // the letters typed
    // The target's code nearest to the letters, for telling which key was
    // missed; empty when the code is not known.
    std::string_view code;
    bool right = false;
};

struct LearnedItem {
    std::int64_t lastSeen = 0;
    std::int64_t due = 0;  // when it is to be reviewed, while in review
    std::int32_t right = 0, wrong = 0;
    std::int32_t lastMs = 0;  // the last hand-in's time, 0 when not known
    std::int8_t stage = -1;   // the step of kReviewSteps it waits for; -1 when not in review
    std::uint8_t streak = 0;  // right and fast in a row

    bool InReview() const { return stage >= 0; }
    bool Mastered() const { return streak >= learner::kMasteryStreak; }
};

struct KeyRecord {
    std::int32_t uses = 0, misses = 0;
    float recentMissRate = 0;  // weighs the latest uses most
};

// The share of right hand-ins and of fast ones among the learner's latest
// hand-ins of items met before.
struct RecentForm {
    int handIns = 0;
    double accuracy = 0, fastShare = 0;
};

// Mastered common characters at the end of a day of practice.
struct DayMastery {
    std::int64_t day = 0;  // days since 1970 on the learner's calendar
    int mastered = 0;
};

// Days since 1970 in local time.
std::int64_t LocalDay(std::int64_t ms);

// The code among `codes` the letters were meant for: the one sharing the
// longest beginning with them, of equals the one nearest their length (letters
// typed past a short code were meant for a longer one), then the first.
std::string_view NearestCode(const auto& codes, std::string_view letters) {
    std::string_view best;
    std::size_t bestShared = 0, bestApart = 0;
    for (const auto& c : codes) {
        const std::string_view code(c);
        std::size_t shared = 0;
        while (shared < code.size() && shared < letters.size() && code[shared] == letters[shared]) ++shared;
        const std::size_t apart =
            code.size() > letters.size() ? code.size() - letters.size() : letters.size() - code.size();
        if (best.empty() || shared > bestShared || (shared == bestShared && apart < bestApart))
            best = code, bestShared = shared, bestApart = apart;
    }
    return best;
}

class LearnerModel {
public:
    using DayOf = std::function<std::int64_t(std::int64_t ms)>;
    explicit LearnerModel(DayOf dayOf = LocalDay) : dayOf_(std::move(dayOf)) {}

    void Learn(const HandIn& h);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view s) const { return std::hash<std::u32string_view>{}(s); }
    };
    using Items = std::unordered_map<std::u32string, LearnedItem, Hash, std::equal_to<>>;
    const Items& AllItems() const { return items_; }
    const LearnedItem* Find(std::u32string_view text) const;

    // Keys a to y.
    const KeyRecord& Key(char key) const { return keys_[static_cast<std::size_t>(key - 'a')]; }
    // The keys missed most of late (at least twice ever), most missed first.
    std::vector<char> WeakestKeys(int count) const;

    RecentForm Recent() const;

    // Of the common characters (GB2312 level 1): how many are mastered now,
    // at the end of every day practised, and those not mastered that are
    // nearest to it (longest streak, then fastest, then most often right).
    int MasteredCommon() const { return masteredCommon_; }
    const std::vector<DayMastery>& MasteryByDay() const { return byDay_; }
    std::vector<std::u32string> NearestToMastery(int count) const;

    std::int64_t HandIns() const { return handIns_; }

private:
    void LearnKeys(const HandIn& h);

    DayOf dayOf_;
    Items items_;
    std::array<KeyRecord, 25> keys_{};
    // The latest hand-ins of items met before, as a ring: bit 0 right, bit 1 fast.
    std::array<std::uint8_t, learner::kRecentHandIns> recent_{};
    int recentNext_ = 0, recentCount_ = 0;
    int masteredCommon_ = 0;
    std::vector<DayMastery> byDay_;
    std::int64_t dayQuarter_ = INT64_MIN, day_ = 0;  // the last hand-in's quarter hour and its day
    std::int64_t handIns_ = 0;
};

}  // namespace qm
