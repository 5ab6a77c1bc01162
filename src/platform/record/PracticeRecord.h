#pragma once
// The record of practice as the drills see it: every judged item and the end
// of every sitting go to a recorder. The key path only hands the item over;
// where and when it is stored is the recorder's business.
#include <cstdint>
#include <string>

namespace qm {

// One judged item. `screen` and `drill` name the sitting it belongs to (the
// screen's name and its practice file or kind); a new pair opens a new sitting.
struct RecordedItem {
    std::string screen;
    std::string drill;
    std::u32string target;     // the text to type
    std::u32string candidate;  // what was handed in
    std::string letters;       // the letters typed for it
    bool right = false;
};

// The figures a drill shows when its sitting ends.
struct SittingFigures {
    int right = 0, wrong = 0, total = 0, percent = 0;
    int elapsedSeconds = 0;
};

class IPracticeRecord {
public:
    virtual ~IPracticeRecord() = default;
    // On the key path: must not wait for a disk.
    virtual void Item(const RecordedItem& item) = 0;
    // Closes the open sitting (if any) with the figures the drill showed.
    virtual void EndSitting(const SittingFigures& shown) = 0;
    // Writes what is buffered now and waits for it (leaving a screen, the exit).
    virtual void Flush() = 0;
};

// Records nothing: the program without a record, and the test rigs.
class NullPracticeRecord final : public IPracticeRecord {
public:
    void Item(const RecordedItem&) override {}
    void EndSitting(const SittingFigures&) override {}
    void Flush() override {}
    static NullPracticeRecord& Instance() {
        static NullPracticeRecord none;
        return none;
    }
};

}  // namespace qm
