// A simulated learner practises for 30 days, 240 characters a day, once with
// the adaptive drill and once with hz1500.txt typed line by line in order.
// Each character is typed right, and fast, with a chance that grows with the
// times it was practised. The adaptive drill must bring the learner to the
// same number of mastered common characters in fewer items.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/AdaptivePlan.h"
#include "core/LearnerModel.h"
#include "core/Lexicon.h"
#include "platform/Encoding.h"
#include "support/InstalledFolder.h"

namespace qm {
namespace {

using learner::kDayMs;

constexpr int kDays = 30;
constexpr int kItemsPerDay = 240;  // ten portions of 24
constexpr int kMasteryGoal = 300;
constexpr std::int64_t kFirstDay = 1'700'006'400'000;  // 00:00 UTC

class SimulatedLearner {
public:
    explicit SimulatedLearner(Lexicon& lexicon) : lexicon_(lexicon) {}

    // Types one character and tells the model.
    void Type(char32_t c, LearnerModel& model) {
        int& n = practised_[c];
        const bool right = Chance(1.0 - 0.6 * std::pow(0.6, n));
        const bool fast = right && Chance(1.0 - std::pow(0.7, n + 1));
        ++n;
        const std::int64_t ms = !right ? 4000 : fast ? 1500 : 3000;
        now_ += ms;
        const std::u32string text(1, c);
        const auto codes = lexicon_.CodesOf(text);
        std::string letters = codes.empty() ? "" : std::string(codes.back());
        if (!right && !letters.empty())
            letters.back() = letters.back() == 'y' ? 'x' : static_cast<char>(letters.back() + 1);
        model.Learn({now_, ms, text, letters, NearestCode(codes, letters), right});
    }
    std::int64_t Now() const { return now_; }
    void StartDay(int day) { now_ = kFirstDay + day * kDayMs + 19 * 3'600'000; }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }

    Lexicon& lexicon_;
    std::unordered_map<char32_t, int> practised_;
    std::mt19937 random_{20240601};
    std::int64_t now_ = 0;
};

struct PracticeRun {
    std::vector<int> masteredAfterDay;
    long itemsToGoal = -1;  // -1: not reached in the days
};

template <typename NextCells>
PracticeRun Simulate(Lexicon& lexicon, NextCells next) {
    LearnerModel model([](std::int64_t ms) { return ms / kDayMs; });
    SimulatedLearner learner(lexicon);
    PracticeRun run;
    long items = 0;
    for (int day = 0; day < kDays; ++day) {
        learner.StartDay(day);
        for (int typed = 0; typed < kItemsPerDay;) {
            for (const std::u32string& cell : next(model, learner.Now())) {
                learner.Type(cell[0], model);
                ++items, ++typed;
                if (run.itemsToGoal < 0 && model.MasteredCommon() >= kMasteryGoal) run.itemsToGoal = items;
            }
        }
        run.masteredAfterDay.push_back(model.MasteredCommon());
    }
    return run;
}

TEST(LearnerSimulation, TheAdaptiveDrillMastersCommonCharactersInFewerItemsThanHz1500InOrder) {
    const auto folder = qm::testing::InstalledFolder();
    Lexicon lexicon;
    {
        CodeDictionary dictionary;
        ASSERT_TRUE(dictionary.Open((folder / "lib" / "qm86.mdb").string()));
        ASSERT_TRUE(lexicon.Load(dictionary));
    }
    std::ifstream file(folder / "source" / "hz1500.txt", std::ios::binary);
    const std::u32string hz1500 =
        Cp936ToU32(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    std::vector<std::vector<std::u32string>> lines(1);
    for (char32_t c : hz1500) {
        if (c == U'\r') continue;
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().emplace_back(1, c);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_GE(lines.size(), 60u);

    const PracticeRun adaptive = Simulate(
        lexicon, [&](const LearnerModel& model, std::int64_t now) { return PlanPortion(model, lexicon, now).Cells(); });
    std::size_t line = 0;
    const PracticeRun inOrder =
        Simulate(lexicon, [&](const LearnerModel&, std::int64_t) { return lines[line++ % lines.size()]; });

    std::printf("mastered common characters after each day (adaptive / hz1500.txt in order):\n");
    for (int day = 0; day < kDays; ++day)
        std::printf("  day %2d: %4d / %4d\n", day + 1, adaptive.masteredAfterDay[static_cast<std::size_t>(day)],
                    inOrder.masteredAfterDay[static_cast<std::size_t>(day)]);
    std::printf("items to %d mastered: adaptive %ld, in order %ld (-1: not within %d days)\n", kMasteryGoal,
                adaptive.itemsToGoal, inOrder.itemsToGoal, kDays);

    ASSERT_GT(adaptive.itemsToGoal, 0);
    if (inOrder.itemsToGoal > 0) {
        EXPECT_LT(adaptive.itemsToGoal, inOrder.itemsToGoal);
    }
    EXPECT_GT(adaptive.masteredAfterDay.back(), inOrder.masteredAfterDay.back());
}

}  // namespace
}  // namespace qm
