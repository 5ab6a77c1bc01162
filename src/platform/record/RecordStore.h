#pragma once
// The record of practice on disk: an SQLite file in the learner's data folder
// with a row per judged item and a row per sitting, and the mistakes notebook
// kept from them.
//
// The key path only appends to a buffer. A worker thread writes the buffer
// in one transaction at most once a second, and at once when asked to flush
// (leaving a screen, the exit). The file is opened and checked on that thread
// too, so neither a second program holding it nor the check holds up the start.
//
// Items that cannot be written (a full disk, a read-only folder, a second
// program holding the file, a file where the folder should be) wait in memory
// and are tried again every second and on every flush. A damaged file is moved
// aside under a dated name and a new one begun with what could still be read
// from it; a file of a newer version is left alone and this version records
// into a file of its own beside it. The learner is told each of these once, on
// the program's own thread, only while it is still true, and never on the way
// out.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Services.h"
#include "platform/Sqlite.h"
#include "platform/record/PracticeRecord.h"

namespace qm {

// Time as the record sees it: the items' times and the pace of the writes.
class RecordClock {
public:
    virtual ~RecordClock() = default;
    virtual std::int64_t Now() = 0;  // milliseconds since 1970 (UTC)
    // Waits on `wake` (its lock held) until `ready` holds or Now() reaches `until`.
    virtual void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, std::int64_t until,
                           const std::function<bool()>& ready) = 0;
};

std::int64_t SystemMillis();

class SystemRecordClock final : public RecordClock {
public:
    std::int64_t Now() override { return SystemMillis(); }
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, std::int64_t until,
                   const std::function<bool()>& ready) override;
    static SystemRecordClock& Instance();
};

// record.sqlite in the learner's data folder (UserDataFolder).
std::filesystem::path DefaultRecordFile();

inline constexpr int kRecordSchemaVersion = 2;

// The file this version records into when `file` is of a newer version.
std::filesystem::path OwnVersionFile(const std::filesystem::path& file);

class RecordStore final : public IPracticeRecord, public IPracticeHistory {
public:
    // Starts the writer, which opens the file (creating the folder and the file where needed).
    RecordStore(std::filesystem::path file, IFileReports& reports, RecordClock& clock = SystemRecordClock::Instance());
    // The same, but the writer opens the file only at OpenNow() or when it is
    // first needed (an item, a flush, a reading, the end), so that opening it
    // does not compete with the program's start for the processors.
    struct OpenLater {};
    RecordStore(std::filesystem::path file, IFileReports& reports, OpenLater,
                RecordClock& clock = SystemRecordClock::Instance());
    void OpenNow();
    ~RecordStore() override;  // Close()
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    void Item(const RecordedItem& item) override;
    void EndSitting(const SittingFigures& shown) override;
    void Flush() override;
    // Ends the open sitting, writes what it can, and closes the reading
    // connection before the writer's, so that the file alone holds every item
    // (nothing is left only in its write-ahead log). Later items are dropped.
    void Close();

    // Tells the learner, once each, what keeps the record from being written
    // now and what was done with a file it could not use. On the program's own
    // thread; Item calls it too.
    void TellNews();
    // Waits until the writer has done all it would do at the clock's present
    // time: it may be waiting for its next second, or for a fault to pass.
    void Settle();

    const std::filesystem::path& File() const { return file_; }
    // The file written: File(), or this version's own beside a newer one.
    std::filesystem::path FileInUse();

    // Reading, on the caller's thread (after a flush, so it sees every item).
    std::vector<SittingRow> Sittings() override;
    std::vector<NotebookRow> Notebook(int limit) override;
    std::vector<WrongLetters> WrongLettersOf(int limit) override;
    std::int64_t ItemCount();
    std::int64_t Now() override { return clock_.Now(); }
    std::int64_t ItemsAfter(std::int64_t afterId, const std::function<void(const StoredItem&)>& each) override;
    bool ExportCsv(const std::filesystem::path& to) override;
    std::filesystem::path CsvFile() const override { return file_.parent_path() / "record.csv"; }

private:
    // What the buffer holds: a sitting begun, an item judged, a sitting ended.
    struct SittingBegun {
        std::int64_t at = 0;
        std::string screen, drill;
        std::u32string title{};
    };
    struct ItemJudged {
        std::int64_t at = 0, gapMs = 0;
        std::u32string target, candidate;
        std::string letters;
        bool right = false;
        bool forNotebook = true;  // a miss enters the notebook
        int keys = 0, backspaces = 0, takenBack = 0;
    };
    struct SittingEnded {
        SittingFigures shown;
    };
    using Event = std::variant<SittingBegun, ItemJudged, SittingEnded>;

    // What keeps the writer from writing now.
    enum class Trouble { None, DiskFull, ReadOnly, Busy, NoFolder, CannotWrite, Damaged, Newer };

    // The writer's statements, prepared once per connection.
    struct Statements {
        SqliteStatement begin, item, count, end, miss, hit, leave;
    };

    Trouble TroubleOf(sqlite3* db, int rc) const;
    static Trouble TroubleOfErrno(int error);
    static RecordNotice NoticeOf(Trouble t);

    void Run();
    // Writes the batch, opening the file first where it is not open.
    Trouble Attempt(const std::vector<Event>& batch);
    Trouble OpenDb();
    Trouble OpenFile(const std::filesystem::path& path);
    Trouble Recover(const std::filesystem::path& damaged);
    void CopyReadable(const std::filesystem::path& from);
    void CloseDb(bool fold);
    Trouble Write(const std::vector<Event>& batch);
    int WriteEvent(const SittingBegun& e);
    int WriteEvent(const ItemJudged& e);
    int WriteEvent(const SittingEnded& e);
    void SetTrouble(Trouble t);
    void AddNews(RecordNotice notice, std::filesystem::path file, std::filesystem::path other);

    sqlite3* Reader();
    // A query on the reading connection after a flush; empty when the file cannot be read.
    SqliteStatement Read(const char* sql);
    void WaitOpened();
    bool Due() const;  // with mu_ held

    std::filesystem::path file_;
    IFileReports& reports_;
    RecordClock& clock_;

    // Shared with the writer.
    mutable std::mutex mu_;
    std::condition_variable wake_, written_;
    std::vector<Event> buffer_;
    std::uint64_t flushAsked_ = 0, flushDone_ = 0;
    bool stop_ = false;
    bool opened_ = false;        // the writer has tried to open the file
    bool openNow_ = false;       // the writer may open the file
    bool waiting_ = false;       // the writer waits for something to do
    std::size_t unwritten_ = 0;  // events the writer holds, not written yet
    bool unopened_ = false;      // the file is to be opened again
    std::int64_t nextTry_ = 0;   // items alone are written from then on
    std::filesystem::path inUse_;
    std::uint64_t fileGeneration_ = 0;  // a new file replaced the damaged one
    Trouble trouble_ = Trouble::None;
    std::vector<std::pair<RecordNotice, std::pair<std::string, std::string>>> facts_;
    std::atomic<bool> news_{false};

    // The key path's own: the sitting open now.
    bool sittingOpen_ = false;
    std::string openScreen_, openDrill_;
    std::int64_t lastAt_ = 0;
    std::set<Trouble> told_;

    // The writer's own.
    SqliteDb db_;
    Statements q_;
    std::int64_t sittingRow_ = 0;
    SittingBegun lastBegun_;          // to begin the open sitting again in a new file
    std::filesystem::path copyFrom_;  // a damaged file moved aside whose rows are still to copy

    // The reader's own.
    SqliteDb reader_;
    std::uint64_t readerGeneration_ = 0;
    std::thread worker_;
};

}  // namespace qm
