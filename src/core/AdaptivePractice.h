#pragma once
// The adaptive drill's side of the running program: the learner model, built
// from the record the first time it is needed and then brought up to date
// with the items stored since, and the lexicon it chooses from.
#include <cstdint>

#include "core/AdaptivePlan.h"
#include "core/LearnerModel.h"
#include "core/Lexicon.h"
#include "platform/record/PracticeRecord.h"

namespace qm {

// A stored item as a hand-in: a miss is told the target's code nearest to
// the letters typed, so that the model learns which key went astray.
void LearnStored(LearnerModel& model, Lexicon& lexicon, const StoredItem& item);

class AdaptivePractice {
public:
    // Reads the lexicon on first use (through the open dictionary) and
    // learns the items stored since the last call. False without a lexicon.
    bool CatchUp(IPracticeHistory* history, const CodeDictionary& dictionary);
    // The next portion, on the record's clock.
    PortionPlan NextPortion(IPracticeHistory* history, int cells = adaptive::kCells) const;

    const LearnerModel& Model() const { return model_; }
    const Lexicon& Words() const { return lexicon_; }

private:
    LearnerModel model_;
    Lexicon lexicon_;
    std::int64_t lastItem_ = 0;
};

}  // namespace qm
