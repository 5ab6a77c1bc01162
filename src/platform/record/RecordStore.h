#pragma once
// The record of practice on disk: an SQLite file in the learner's data folder
// with a row per judged item and a row per sitting, and the mistakes notebook
// kept from them.
//
// The key path only appends to a buffer. A worker thread writes the buffer
// in one transaction at most once a second, and at once when asked to flush
// (leaving a screen, the exit). The file is opened on that thread too, so a
// second program holding it never holds up the start. A file that cannot be
// opened or written is reported once; the drills go on and the items are
// dropped.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Services.h"
#include "platform/Sqlite.h"
#include "platform/record/PracticeRecord.h"

namespace qm {

// Milliseconds since 1970 (UTC); a test sets its own.
using MillisClock = std::function<std::int64_t()>;
std::int64_t SystemMillis();

// $XDG_DATA_HOME/qm/record.sqlite, or ~/.local/share/qm/record.sqlite.
std::filesystem::path DefaultRecordFile();

inline constexpr int kRecordSchemaVersion = 1;

class RecordStore final : public IPracticeRecord, public IPracticeHistory {
public:
    // Starts the writer, which opens the file (creating the folder and the file where needed).
    RecordStore(std::filesystem::path file, IFileReports& reports, MillisClock now = SystemMillis);
    ~RecordStore() override;  // ends the open sitting and writes everything
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    void Item(const RecordedItem& item) override;
    void EndSitting(const SittingFigures& shown) override;
    void Flush() override;

    // Whether the file could be opened and written (waits for the opening).
    bool Usable();
    // Reports a file that could not be opened, if that is known by now; the
    // program's own thread calls it once the first window is painted.
    void TellIfUnusable();
    const std::filesystem::path& File() const { return file_; }

    // Reading, on the caller's thread (after a flush, so it sees every item).
    std::vector<SittingRow> Sittings() override;
    std::vector<NotebookRow> Notebook(int limit) override;
    std::vector<WrongLetters> WrongLettersOf(int limit) override;
    std::int64_t ItemCount();
    std::int64_t Now() override { return now_(); }
    std::int64_t ItemsAfter(std::int64_t afterId, const std::function<void(const StoredItem&)>& each) override;
    bool ExportCsv(const std::filesystem::path& to) override;
    std::filesystem::path CsvFile() const override { return file_.parent_path() / "record.csv"; }

private:
    struct Event {
        enum Kind : std::uint8_t { Open, Item, Close } kind = Item;
        std::int64_t at = 0;
        RecordedItem item;  // Open: screen and drill; Item: the item
        SittingFigures shown;
        std::int64_t gapMs = 0;
    };

    void Run();
    bool OpenDb();
    bool Migrate(sqlite3* db);
    // Writes a batch in one transaction; false when it must be tried again (busy).
    bool Write(const std::vector<Event>& batch);
    void Fail(const char* why);
    void ReportPending();
    sqlite3* Reader();
    // A query on the reading connection after a flush; empty when the file cannot be read.
    SqliteStatement Read(const char* sql);
    void WaitOpened();

    std::filesystem::path file_;
    IFileReports& reports_;
    MillisClock now_;

    // Shared with the writer.
    std::mutex mu_;
    std::condition_variable wake_, written_;
    std::vector<Event> buffer_;
    std::uint64_t flushAsked_ = 0, flushDone_ = 0;
    bool stop_ = false;
    bool opened_ = false;  // the writer has tried to open the file
    std::atomic<bool> failed_{false};
    std::atomic<bool> reportDue_{false};
    bool reported_ = false;

    // The key path's own: the sitting open now.
    bool sittingOpen_ = false;
    std::string openScreen_, openDrill_;
    std::int64_t lastAt_ = 0;

    // The writer's own.
    SqliteDb db_;
    std::int64_t sittingRow_ = 0;

    SqliteDb reader_;
    std::thread worker_;
};

}  // namespace qm
