#include "core/LearnerModel.h"

#include <algorithm>
#include <ctime>

#include "core/Lexicon.h"

namespace qm {

namespace {

// Uses of a key the recent miss rate mostly stands for.
constexpr float kKeyMemory = 20.0f;

constexpr std::uint8_t kRightBit = 1, kFastBit = 2, kTimedBit = 4;

}  // namespace

std::int64_t LocalDay(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<std::int64_t>(timegm(&tm)) / 86'400;
}

const LearnedItem* LearnerModel::Find(std::u32string_view text) const {
    auto it = items_.find(text);
    return it == items_.end() ? nullptr : &it->second;
}

void LearnerModel::Learn(const HandIn& h) {
    if (h.target.empty()) return;
    ++handIns_;
    auto it = items_.find(h.target);
    const bool met = it != items_.end();
    if (!met) it = items_.emplace(std::u32string(h.target), LearnedItem{}).first;
    LearnedItem& item = it->second;

    const bool timed = h.ms > 0;
    const bool fast = timed && h.ms < learner::FastLimitMs(h.target.size());
    const bool setBack = !h.right || (timed && !fast);
    if (met) {
        recent_[static_cast<std::size_t>(recentNext_)] =
            static_cast<std::uint8_t>((h.right ? kRightBit : 0) | (fast ? kFastBit : 0) | (timed ? kTimedBit : 0));
        recentNext_ = (recentNext_ + 1) % learner::kRecentHandIns;
        recentCount_ = std::min(recentCount_ + 1, learner::kRecentHandIns);
    }

    const bool wasMastered = item.Mastered();
    (h.right ? item.right : item.wrong) += 1;
    item.lastSeen = h.at;
    item.lastMs = timed ? static_cast<std::int32_t>(std::min<std::int64_t>(h.ms, INT32_MAX)) : 0;
    // A right hand-in of unknown time neither adds to the streak nor breaks it.
    if (setBack)
        item.streak = 0;
    else if (fast && item.streak < UINT8_MAX)
        ++item.streak;

    if (setBack) {
        item.stage = 0;
        item.due = h.at + learner::kReviewSteps[0];
    } else if (item.InReview() && h.at >= item.due) {
        // Right and fast when due: the next, longer interval, or out after the last.
        if (static_cast<std::size_t>(++item.stage) >= learner::kReviewSteps.size())
            item.stage = -1;
        else
            item.due = h.at + learner::kReviewSteps[static_cast<std::size_t>(item.stage)];
    }

    if (h.target.size() == 1 && item.Mastered() != wasMastered && InGb2312Level1(h.target[0]))
        masteredCommon_ += item.Mastered() ? 1 : -1;
    // Time zones lie on quarter hours, so a quarter hour falls on one day.
    constexpr std::int64_t kQuarterMs = 15 * 60'000;
    if (h.at / kQuarterMs != dayQuarter_) {
        dayQuarter_ = h.at / kQuarterMs;
        day_ = dayOf_(h.at);
    }
    if (byDay_.empty() || byDay_.back().day != day_)
        byDay_.push_back({day_, masteredCommon_});
    else
        byDay_.back().mastered = masteredCommon_;

    LearnKeys(h);
}

void LearnerModel::LearnKeys(const HandIn& h) {
    const auto use = [&](char key, bool missed) {
        if (key < 'a' || key > 'y') return;
        KeyRecord& k = keys_[static_cast<std::size_t>(key - 'a')];
        ++k.uses;
        if (missed) ++k.misses;
        k.recentMissRate += ((missed ? 1.0f : 0.0f) - k.recentMissRate) / kKeyMemory;
    };
    if (h.right) {
        for (char key : h.letters) use(key, false);
        return;
    }
    // Missed: the keys typed as the code has them, then the key of the code
    // where the letters went astray or stopped short. A whole code handed in
    // with the wrong candidate misses no key.
    std::size_t i = 0;
    for (; i < h.code.size() && i < h.letters.size() && h.code[i] == h.letters[i]; ++i) use(h.code[i], false);
    if (i < h.code.size()) use(h.code[i], true);
}

std::vector<char> LearnerModel::WeakestKeys(int count) const {
    std::vector<char> keys;
    for (char k = 'a'; k <= 'y'; ++k)
        if (Key(k).misses >= 2 && Key(k).recentMissRate > 0) keys.push_back(k);
    std::stable_sort(keys.begin(), keys.end(),
                     [&](char a, char b) { return Key(a).recentMissRate > Key(b).recentMissRate; });
    if (keys.size() > static_cast<std::size_t>(count)) keys.resize(static_cast<std::size_t>(count));
    return keys;
}

RecentForm LearnerModel::Recent() const {
    int right = 0, timedRight = 0, fast = 0;
    for (int i = 0; i < recentCount_; ++i) {
        const std::uint8_t r = recent_[static_cast<std::size_t>(i)];
        if (!(r & kRightBit)) continue;
        ++right;
        if (r & kTimedBit) ++timedRight;
        if (r & kFastBit) ++fast;
    }
    RecentForm form;
    form.handIns = recentCount_;
    form.accuracy = recentCount_ ? static_cast<double>(right) / recentCount_ : 0.0;
    form.fastShare = timedRight ? static_cast<double>(fast) / timedRight : 1.0;
    return form;
}

std::vector<std::u32string> LearnerModel::NearestToMastery(int count) const {
    std::vector<const Items::value_type*> open;
    for (const auto& entry : items_)
        if (entry.first.size() == 1 && !entry.second.Mastered() && entry.second.right > 0 &&
            InGb2312Level1(entry.first[0]))
            open.push_back(&entry);
    const auto msOrLast = [](const LearnedItem& i) { return i.lastMs > 0 ? i.lastMs : INT32_MAX; };
    const auto nearer = [&](const Items::value_type* a, const Items::value_type* b) {
        const LearnedItem &x = a->second, &y = b->second;
        if (x.streak != y.streak) return x.streak > y.streak;
        if (msOrLast(x) != msOrLast(y)) return msOrLast(x) < msOrLast(y);
        if (x.right != y.right) return x.right > y.right;
        return a->first < b->first;
    };
    const std::size_t n = std::min(open.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::partial_sort(open.begin(), open.begin() + static_cast<std::ptrdiff_t>(n), open.end(), nearer);
    std::vector<std::u32string> texts;
    for (std::size_t i = 0; i < n; ++i) texts.push_back(open[i]->first);
    return texts;
}

}  // namespace qm
