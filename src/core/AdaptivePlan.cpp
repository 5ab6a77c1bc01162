#include "core/AdaptivePlan.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/Encoding.h"

namespace qm {

namespace {

using Entry = LearnerModel::Items::value_type;

// Fills the portion cell by cell; a text is taken once and only where it fits.
class Filler {
public:
    explicit Filler(int cells) : left_(cells) {}

    bool Take(std::u32string_view text, PickKind kind, std::vector<Pick>& into) {
        if (text.empty() || static_cast<int>(text.size()) > left_ || !used_.emplace(text).second) return false;
        into.push_back({std::u32string(text), kind});
        left_ -= static_cast<int>(text.size());
        return true;
    }
    int Left() const { return left_; }

private:
    int left_;
    std::unordered_set<std::u32string, LearnerModel::Hash, std::equal_to<>> used_;
};

}  // namespace

int PortionPlan::Count(PickKind kind) const {
    return static_cast<int>(std::count_if(picks.begin(), picks.end(), [&](const Pick& p) { return p.kind == kind; }));
}

std::u32string PortionPlan::MixLine() const {
    std::u32string line = U"复习 ";
    line += NumberText(Count(PickKind::Review)) + U" · 新字 " + NumberText(Count(PickKind::New));
    if (const int weak = Count(PickKind::Weak); weak > 0) {
        line += U" · 弱键 ";
        for (std::size_t i = 0; i < weakKeys.size(); ++i) {
            if (i > 0) line += U'、';
            line += static_cast<char32_t>(weakKeys[i] - 'a' + 'A');
        }
        line += U' ' + NumberText(weak);
    }
    return line;
}

std::vector<std::u32string> PortionPlan::Cells() const {
    std::vector<std::u32string> cells;
    for (const Pick& p : picks)
        for (char32_t c : p.text) cells.emplace_back(1, c);
    return cells;
}

PortionPlan PlanPortion(const LearnerModel& model, const Lexicon& lexicon, std::int64_t now, int cells) {
    using namespace adaptive;
    PortionPlan plan;
    Filler fill(cells);
    std::vector<Pick> reviews, fresh, weak;

    // Only what the drill can offer: characters of the ranking, and words made of them.
    const auto typeable = [&](const Entry& e) {
        return std::all_of(e.first.begin(), e.first.end(), [&](char32_t c) { return lexicon.RankOf(c) >= 0; });
    };
    std::vector<const Entry*> due, unsure, mastered;
    for (const Entry& e : model.AllItems()) {
        if (!typeable(e)) continue;
        if (e.second.InReview()) {
            if (e.second.due <= now) due.push_back(&e);
        } else if (e.first.size() == 1) {
            (e.second.Mastered() ? mastered : unsure).push_back(&e);
        }
    }
    // The earliest step first (missed last), then the longest overdue.
    std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) {
        if (a->second.stage != b->second.stage) return a->second.stage < b->second.stage;
        if (a->second.due != b->second.due) return a->second.due < b->second.due;
        return a->first < b->first;
    });
    const auto longestUnseen = [](const Entry* a, const Entry* b) {
        if (a->second.lastSeen != b->second.lastSeen) return a->second.lastSeen < b->second.lastSeen;
        return a->first < b->first;
    };
    std::sort(unsure.begin(), unsure.end(), longestUnseen);
    std::sort(mastered.begin(), mastered.end(), longestUnseen);

    const RecentForm form = model.Recent();
    const bool newOpen =
        form.handIns < kFormHandIns || (form.accuracy >= kNewAccuracy && form.fastShare >= kNewFastShare);
    const int newCells = newOpen ? kNewPerPortion : 0;

    const std::vector<char> weakKeys = model.WeakestKeys(kWeakKeys);
    int weakCells = 0;
    if (!weakKeys.empty())
        weakCells =
            std::min(kMostWeakCells,
                     static_cast<int>(std::lround(model.Key(weakKeys[0]).recentMissRate * kWeakCellsPerMissRate)));

    // Reviews first, leaving room for the new and the weak-key cells.
    int room = cells - newCells - weakCells;
    for (const Entry* e : due)
        if (static_cast<int>(e->first.size()) <= room && fill.Take(e->first, PickKind::Review, reviews))
            room -= static_cast<int>(e->first.size());

    std::size_t nextNew = 0;
    const std::vector<char32_t>& ranked = lexicon.Ranked();
    const auto takeNew = [&](int count) {
        for (; count > 0 && nextNew < ranked.size() && fill.Left() > 0; ++nextNew) {
            const std::u32string c(1, ranked[nextNew]);
            if (!model.Find(c) && fill.Take(c, PickKind::New, fresh)) --count;
        }
    };
    takeNew(newCells);

    if (weakCells > 0) {
        std::vector<const Entry*> pool;
        for (const auto* group : {&unsure, &mastered, &due})
            for (const Entry* e : *group) {
                if (e->first.size() != 1) continue;
                const auto codes = lexicon.KnownCodesOf(e->first);
                if (std::any_of(codes.begin(), codes.end(), [&](const std::string& code) {
                        return std::any_of(weakKeys.begin(), weakKeys.end(),
                                           [&](char k) { return code.find(k) != std::string::npos; });
                    }))
                    pool.push_back(e);
            }
        for (std::size_t i = 0; i < pool.size() && weakCells > 0; ++i)
            if (fill.Take(pool[i]->first, PickKind::Weak, weak)) --weakCells;
        if (!weak.empty()) plan.weakKeys.assign(weakKeys.begin(), weakKeys.end());
    }

    // Cells still empty: the rest of the reviews, the items met but not yet
    // sure, then the mastered ones unseen longest. New characters stay a few
    // a portion, but a learner who knows none starts with the most frequent.
    for (const Entry* e : due) fill.Take(e->first, PickKind::Review, reviews);
    for (const Entry* e : unsure) fill.Take(e->first, PickKind::Review, reviews);
    for (const Entry* e : mastered) fill.Take(e->first, PickKind::Review, reviews);
    if (reviews.empty() && weak.empty()) takeNew(cells);

    // The kinds take turns, so that new characters stand between known ones.
    const std::vector<Pick>* groups[] = {&reviews, &fresh, &weak};
    for (std::size_t i = 0; plan.picks.size() < reviews.size() + fresh.size() + weak.size(); ++i)
        for (const auto* g : groups)
            if (i < g->size()) plan.picks.push_back((*g)[i]);
    // With few characters known and new ones held back, the known come twice.
    int left = fill.Left();
    for (std::size_t i = 0, known = plan.picks.size();
         left > 0 && known > 0 && i < known * static_cast<std::size_t>(cells); ++i) {
        const Pick again = plan.picks[i % known];
        if (static_cast<int>(again.text.size()) > left) continue;
        plan.picks.push_back(again);
        left -= static_cast<int>(again.text.size());
    }
    return plan;
}

}  // namespace qm
