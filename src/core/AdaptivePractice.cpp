#include "core/AdaptivePractice.h"

namespace qm {

void LearnStored(LearnerModel& model, Lexicon& lexicon, const StoredItem& item) {
    std::string_view code;
    if (!item.right) code = NearestCode(lexicon.CodesOf(item.target), item.letters);
    model.Learn({item.at, item.gapMs, item.target, item.letters, code, item.right});
}

bool AdaptivePractice::CatchUp(IPracticeHistory* history, const CodeDictionary& dictionary) {
    if (!lexicon_.Loaded() && !lexicon_.Load(dictionary)) return false;
    const Lexicon::WordsFrom words(lexicon_, dictionary);
    if (history)
        lastItem_ =
            history->ItemsAfter(lastItem_, [&](const StoredItem& item) { LearnStored(model_, lexicon_, item); });
    return true;
}

PortionPlan AdaptivePractice::NextPortion(IPracticeHistory* history, int cells) const {
    return PlanPortion(model_, lexicon_, history ? history->Now() : 0, cells);
}

}  // namespace qm
