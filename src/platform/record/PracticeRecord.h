#pragma once
// The record of practice as the drills see it: every judged item and the end
// of every sitting go to a recorder. The key path only hands the item over;
// where and when it is stored is the recorder's business.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
    bool forNotebook = true;  // a character or word a code types (not a sign): a miss enters the notebook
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

// A pause between two items counts as this much practice time at most.
inline constexpr std::int64_t kLongestCountedGapMs = 30'000;
// Typed right this many times in a row, an entry leaves the notebook.
inline constexpr int kNotebookExitStreak = 5;

struct SittingRow {
    std::int64_t id = 0;
    std::int64_t started = 0, ended = 0;  // ms since 1970
    std::string screen, drill;
    int items = 0, right = 0, chars = 0;
    std::int64_t activeMs = 0;  // practice time: the pauses between items, each at most kLongestCountedGapMs
    // The sitting's seconds: those the drill's clock showed when the sitting
    // ended, else (a sitting never ended) from its first item to its last; at least 1.
    std::int64_t seconds = 1;

    // The speed the drill shows: items × 60 ÷ seconds.
    double ItemsPerMinute() const { return items * 60.0 / static_cast<double>(std::max<std::int64_t>(1, seconds)); }
    double Accuracy() const { return items > 0 ? 100.0 * right / items : 0.0; }
};

struct NotebookRow {
    std::u32string target;
    int wrong = 0, right = 0;  // since it entered the notebook
    int streak = 0;            // right in a row since the last miss
};

// How often a target was handed in wrong after these letters.
struct WrongLetters {
    std::u32string target;
    std::string letters;
    int count = 0;
};

// One stored item, as the learner model reads it.
struct StoredItem {
    std::int64_t id = 0;
    std::int64_t at = 0;     // ms since 1970, on the record's clock
    std::int64_t gapMs = 0;  // since the item before it in its sitting; 0 for a sitting's first
    std::u32string target;
    std::string letters;
    bool right = false;
};

// The record as the progress window and the adaptive drill read it.
class IPracticeHistory {
public:
    virtual ~IPracticeHistory() = default;
    // The time on the record's clock (ms since 1970), which stamps the items.
    virtual std::int64_t Now() = 0;
    // The items with a text to type stored after item `afterId`, oldest
    // first; returns the last id read (`afterId` when there were none).
    virtual std::int64_t ItemsAfter(std::int64_t afterId, const std::function<void(const StoredItem&)>& each) = 0;
    // Sittings with at least one item, oldest first.
    virtual std::vector<SittingRow> Sittings() = 0;
    // The notebook, most missed first.
    virtual std::vector<NotebookRow> Notebook(int limit) = 0;
    virtual std::vector<WrongLetters> WrongLettersOf(int limit) = 0;
    // Every item with its sitting, as CSV (UTF-8, a header line, RFC 4180
    // quoting). False when the record or the file cannot be read or written.
    virtual bool ExportCsv(const std::filesystem::path& to) = 0;
    virtual std::filesystem::path CsvFile() const = 0;  // where the progress window writes it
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
