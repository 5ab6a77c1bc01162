#pragma once
// A record of practice that keeps what it is handed: the items, the figures
// of every sitting ended, and how often it was asked to write.
#include <vector>

#include "platform/record/PracticeRecord.h"

namespace qm::testing {

struct ListedRecord final : IPracticeRecord {
    std::vector<RecordedItem> items;
    std::vector<SittingFigures> ends;
    int sittingsEnded = 0;
    int flushes = 0;
    void Item(const RecordedItem& item) override { items.push_back(item); }
    void EndSitting(const SittingFigures& shown) override {
        ends.push_back(shown);
        ++sittingsEnded;
    }
    void Flush() override { ++flushes; }
};

}  // namespace qm::testing
