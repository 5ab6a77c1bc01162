#include "platform/record/RecordStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "platform/AssetPaths.h"
#include "platform/Encoding.h"

namespace qm {

namespace fs = std::filesystem;

std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

fs::path DefaultRecordFile() { return UserDataFolder() / "record.sqlite"; }

namespace {

// Each step takes the file from the version before it to its own number.
// A file of a newer program (a higher version) is left alone.
// clang-format off
constexpr const char* kMigrations[] = {
    // 1: sittings, items, the notebook
    "CREATE TABLE sitting ("
    "  id INTEGER PRIMARY KEY,"
    "  started INTEGER NOT NULL, ended INTEGER NOT NULL,"
    "  screen TEXT NOT NULL, drill TEXT NOT NULL,"
    "  items INTEGER NOT NULL DEFAULT 0, right_items INTEGER NOT NULL DEFAULT 0,"
    "  chars INTEGER NOT NULL DEFAULT 0, active_ms INTEGER NOT NULL DEFAULT 0,"
    "  shown_total INTEGER, shown_wrong INTEGER, shown_percent INTEGER, shown_seconds INTEGER);"
    "CREATE TABLE item ("
    "  id INTEGER PRIMARY KEY,"
    "  sitting INTEGER NOT NULL REFERENCES sitting(id),"
    "  at INTEGER NOT NULL, target TEXT NOT NULL, candidate TEXT NOT NULL, letters TEXT NOT NULL,"
    "  right INTEGER NOT NULL, gap_ms INTEGER NOT NULL);"
    "CREATE INDEX item_by_sitting ON item(sitting);"
    "CREATE TABLE notebook ("
    "  target TEXT PRIMARY KEY,"
    "  wrong INTEGER NOT NULL, right_items INTEGER NOT NULL, streak INTEGER NOT NULL, last_at INTEGER NOT NULL);",
    // 2: the keys behind the typists' figures, per item and per sitting, and an own text's title
    "ALTER TABLE item ADD COLUMN keys INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE item ADD COLUMN backspaces INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE item ADD COLUMN taken_back INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE sitting ADD COLUMN keys INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE sitting ADD COLUMN backspaces INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE sitting ADD COLUMN taken_back INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE sitting ADD COLUMN title TEXT NOT NULL DEFAULT '';",
};
// clang-format on
static_assert(std::size(kMigrations) == kRecordSchemaVersion);

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int UserVersion(sqlite3* db) {
    SqliteStatement q = PrepareSqlite(db, "PRAGMA user_version");
    if (!q || sqlite3_step(q.get()) != SQLITE_ROW) return -1;
    return sqlite3_column_int(q.get(), 0);
}

std::string CsvField(std::string_view v) {
    if (v.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(v);
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Local time of `ms` in the strftime `format`.
std::string LocalTime(std::int64_t ms, const char* format) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// A second program may hold the write lock for a moment.
constexpr int kBusyWaitMs = 2000;
// Items alone are written at most this often; so are the tries after a fault.
constexpr std::int64_t kWritePaceMs = 1000;

// The statements of the writer, each for one kind of event.
constexpr const char* kBeginSql =
    "INSERT INTO sitting (started, ended, screen, drill, title) VALUES (?1, ?1, ?2, ?3, ?4)";
constexpr const char* kItemSql =
    "INSERT INTO item (sitting, at, target, candidate, letters, right, gap_ms, keys, backspaces, taken_back)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr const char* kCountSql =
    "UPDATE sitting SET ended = ?2, items = items + 1, right_items = right_items + ?3, chars = chars + ?4,"
    " active_ms = active_ms + ?5, keys = keys + ?6, backspaces = backspaces + ?7, taken_back = taken_back + ?8"
    " WHERE id = ?1";
constexpr const char* kEndSql =
    "UPDATE sitting SET shown_total = ?2, shown_wrong = ?3, shown_percent = ?4, shown_seconds = ?5,"
    " keys = keys + ?6, backspaces = backspaces + ?7, taken_back = taken_back + ?8 WHERE id = ?1";
constexpr const char* kMissSql =
    "INSERT INTO notebook (target, wrong, right_items, streak, last_at) VALUES (?1, 1, 0, 0, ?2)"
    " ON CONFLICT(target) DO UPDATE SET wrong = wrong + 1, streak = 0, last_at = ?2";
constexpr const char* kHitSql =
    "UPDATE notebook SET right_items = right_items + 1, streak = streak + 1, last_at = ?2 WHERE target = ?1";
constexpr const char* kLeaveSql = "DELETE FROM notebook WHERE target = ?1 AND streak >= ?2";

// What can be copied from a damaged file, table by table: the columns, and
// how many of the first of them a row needs (NOT NULL in the table).
struct CopiedTable {
    const char* columns;  // after the rowid
    const char* table;
    const char* insert;
    int count, required;
};
// clang-format off
constexpr CopiedTable kCopied[] = {
    {"id, started, ended, screen, drill, items, right_items, chars, active_ms,"
     " shown_total, shown_wrong, shown_percent, shown_seconds", "sitting",
     "INSERT OR IGNORE INTO sitting (id, started, ended, screen, drill, items, right_items, chars, active_ms,"
     " shown_total, shown_wrong, shown_percent, shown_seconds) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
     13, 9},
    // An item only with its sitting.
    {"id, sitting, at, target, candidate, letters, right, gap_ms", "item",
     "INSERT OR IGNORE INTO item (id, sitting, at, target, candidate, letters, right, gap_ms)"
     " SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8 WHERE EXISTS (SELECT 1 FROM sitting WHERE id = ?2)",
     8, 8},
    {"target, wrong, right_items, streak, last_at", "notebook",
     "INSERT OR IGNORE INTO notebook (target, wrong, right_items, streak, last_at) VALUES (?1, ?2, ?3, ?4, ?5)",
     5, 5},
};
// clang-format on

// Copies the rows of one table that can be read: from the first up to a
// damaged page, then from the last down to one.
void CopyTable(sqlite3* from, sqlite3* to, const CopiedTable& t) {
    SqliteStatement insert = PrepareSqlite(to, t.insert);
    if (!insert) return;
    std::int64_t reached = std::numeric_limits<std::int64_t>::min();
    for (const char* order : {"ASC", "DESC"}) {
        const std::string sql = std::string("SELECT rowid, ") + t.columns + " FROM " + t.table +
                                " WHERE rowid > ?1 ORDER BY rowid " + order;
        SqliteStatement q = PrepareSqlite(from, sql);
        if (!q) return;
        sqlite3_bind_int64(q.get(), 1, reached);
        int rc;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
            if (*order == 'A') reached = sqlite3_column_int64(q.get(), 0);
            bool whole = true;
            for (int c = 1; c <= t.required; ++c) whole = whole && sqlite3_column_type(q.get(), c) != SQLITE_NULL;
            if (!whole) continue;
            for (int c = 1; c <= t.count; ++c) sqlite3_bind_value(insert.get(), c, sqlite3_column_value(q.get(), c));
            sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
        }
        if (rc == SQLITE_DONE) return;
    }
}

}  // namespace

void SystemRecordClock::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, std::int64_t until,
                                  const std::function<bool()>& ready) {
    // At most a second at a time: the caller looks again, whatever the wall clock did meanwhile.
    const std::int64_t ms = std::clamp<std::int64_t>(until - Now(), 0, kWritePaceMs);
    wake.wait_for(lock, std::chrono::milliseconds(ms), ready);
}

SystemRecordClock& SystemRecordClock::Instance() {
    static SystemRecordClock clock;
    return clock;
}

fs::path OwnVersionFile(const fs::path& file) {
    fs::path own = file;
    own.replace_filename(file.stem().string() + "-v" + std::to_string(kRecordSchemaVersion) +
                         file.extension().string());
    return own;
}

// ---- faults ------------------------------------------------------------------------

RecordStore::Trouble RecordStore::TroubleOf(sqlite3* db, int rc) const {
    const int sys = db ? sqlite3_system_errno(db) : 0;
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW: return Trouble::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Trouble::Busy;
        case SQLITE_FULL: return Trouble::DiskFull;
        case SQLITE_READONLY: return Trouble::ReadOnly;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return Trouble::Damaged;
        default: break;
    }
    if (sys != 0) return TroubleOfErrno(sys);
    // A write into the log fails without the system's reason (a file system
    // turned read-only under the open file gives no more): ask the file system
    // SQLite writes through whether the folder may still be written.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::string folder = file_.parent_path().string();
    int exists = 0, writable = 0;
    if (vfs && vfs->xAccess(vfs, folder.c_str(), SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists &&
        vfs->xAccess(vfs, folder.c_str(), SQLITE_ACCESS_READWRITE, &writable) == SQLITE_OK && !writable)
        return Trouble::ReadOnly;
    return Trouble::CannotWrite;
}

RecordStore::Trouble RecordStore::TroubleOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return Trouble::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM: return Trouble::ReadOnly;
        default: return Trouble::CannotWrite;
    }
}

RecordNotice RecordStore::NoticeOf(Trouble t) {
    switch (t) {
        case Trouble::DiskFull: return RecordNotice::DiskFull;
        case Trouble::ReadOnly: return RecordNotice::ReadOnly;
        case Trouble::Busy: return RecordNotice::Busy;
        case Trouble::NoFolder: return RecordNotice::NoFolder;
        default: return RecordNotice::CannotWrite;
    }
}

// ---- the key path --------------------------------------------------------------------

RecordStore::RecordStore(fs::path file, IFileReports& reports, RecordClock& clock)
    : RecordStore(std::move(file), reports, OpenLater{}, clock) {
    OpenNow();
}

RecordStore::RecordStore(fs::path file, IFileReports& reports, OpenLater, RecordClock& clock)
    : file_(std::move(file)), reports_(reports), clock_(clock), inUse_(file_) {
    worker_ = std::thread([this] { Run(); });
}

void RecordStore::OpenNow() {
    {
        std::lock_guard lock(mu_);
        if (openNow_) return;
        openNow_ = true;
    }
    wake_.notify_all();
}

RecordStore::~RecordStore() { Close(); }

void RecordStore::Item(const RecordedItem& item) {
    if (news_.load(std::memory_order_relaxed)) TellNews();
    const std::int64_t at = clock_.Now();
    std::lock_guard lock(mu_);
    if (stop_) return;
    const bool wasEmpty = buffer_.empty();  // the writer waits for the first event
    if (!sittingOpen_ || item.screen != openScreen_ || item.drill != openDrill_) {
        if (sittingOpen_) buffer_.emplace_back(SittingEnded{});
        buffer_.emplace_back(SittingBegun{at, openScreen_ = item.screen, openDrill_ = item.drill, item.title});
        sittingOpen_ = true;
        lastAt_ = at;
    }
    buffer_.emplace_back(
        ItemJudged{at, std::max<std::int64_t>(0, at - lastAt_), item.target, item.candidate, item.letters, item.right,
                   item.forNotebook, item.keys, item.backspaces, item.takenBack});
    lastAt_ = at;
    if (wasEmpty) wake_.notify_one();
}

void RecordStore::EndSitting(const SittingFigures& shown) {
    {
        std::lock_guard lock(mu_);
        if (!sittingOpen_ || stop_) return;
        sittingOpen_ = false;
        buffer_.emplace_back(SittingEnded{shown});
    }
    wake_.notify_all();
}

void RecordStore::Flush() {
    std::unique_lock lock(mu_);
    const std::uint64_t ticket = ++flushAsked_;
    wake_.notify_all();
    written_.wait(lock, [&] { return flushDone_ >= ticket || stop_; });
}

void RecordStore::Close() {
    EndSitting({});
    // The reading connection first: the writer, closing last, folds the log into the file.
    reader_.reset();
    {
        std::lock_guard lock(mu_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void RecordStore::TellNews() {
    if (!news_.exchange(false)) return;
    decltype(facts_) facts;
    Trouble now;
    fs::path inUse;
    {
        std::lock_guard lock(mu_);
        facts.swap(facts_);
        now = trouble_;
        inUse = inUse_;
    }
    for (const auto& [notice, files] : facts) reports_.Record(notice, files.first, files.second);
    // A fault that has passed by now is not told.
    if (now != Trouble::None && told_.insert(now).second) reports_.Record(NoticeOf(now), inUse.string(), {});
}

void RecordStore::WaitOpened() {
    OpenNow();
    std::unique_lock lock(mu_);
    written_.wait(lock, [&] { return opened_; });
}

fs::path RecordStore::FileInUse() {
    WaitOpened();
    std::lock_guard lock(mu_);
    return inUse_;
}

bool RecordStore::Due() const {
    if (stop_ || flushAsked_ > flushDone_) return true;
    return (!buffer_.empty() || unwritten_ > 0 || unopened_) && clock_.Now() >= nextTry_;
}

void RecordStore::Settle() {
    OpenNow();
    std::unique_lock lock(mu_);
    written_.wait(lock, [&] { return stop_ || (opened_ && waiting_ && !Due()); });
}

// ---- the writer --------------------------------------------------------------------

void RecordStore::Run() {
    {
        // Anything to write, or the end, opens the file too.
        std::unique_lock lock(mu_);
        wake_.wait(lock, [&] { return openNow_ || stop_ || !buffer_.empty() || flushAsked_ > flushDone_; });
    }
    SetTrouble(OpenDb());
    {
        std::lock_guard lock(mu_);
        opened_ = true;
        unopened_ = !db_;
        if (unopened_) nextTry_ = clock_.Now() + kWritePaceMs;
    }
    written_.notify_all();
    std::vector<Event> batch;  // taken from the buffer, not written yet
    std::unique_lock lock(mu_);
    const auto asked = [&] { return stop_ || flushAsked_ > flushDone_; };
    for (;;) {
        waiting_ = true;
        written_.notify_all();
        // Items alone wait for the next second; a flush or the end go at once.
        while (!Due()) {
            if (buffer_.empty() && batch.empty() && !unopened_)
                wake_.wait(lock);
            else
                clock_.WaitUntil(wake_, lock, nextTry_, asked);
        }
        waiting_ = false;
        const std::uint64_t ticket = flushAsked_;
        const bool stopping = stop_;
        batch.insert(batch.end(), std::make_move_iterator(buffer_.begin()), std::make_move_iterator(buffer_.end()));
        buffer_.clear();
        lock.unlock();
        // A file that could not be opened is tried again, items or not, so
        // that a fault that has passed is not told.
        const bool tried = !batch.empty() || (!db_ && !stopping);
        if (tried) {
            const Trouble t = batch.empty() ? OpenDb() : Attempt(batch);
            if (t == Trouble::None) batch.clear();
            SetTrouble(t);
        }
        lock.lock();
        unwritten_ = batch.size();
        unopened_ = !db_;
        if (tried) nextTry_ = clock_.Now() + kWritePaceMs;
        flushDone_ = std::max(flushDone_, ticket);
        written_.notify_all();
        if (stopping) break;
    }
    lock.unlock();
    if (!batch.empty())
        std::fprintf(stderr, "qm: practice record %s: %zu changes could not be written\n", file_.string().c_str(),
                     batch.size());
    CloseDb(true);
}

void RecordStore::SetTrouble(Trouble t) {
    std::lock_guard lock(mu_);
    if (t == trouble_) return;
    trouble_ = t;
    if (t != Trouble::None) news_ = true;
}

void RecordStore::AddNews(RecordNotice notice, fs::path file, fs::path other) {
    std::lock_guard lock(mu_);
    facts_.push_back({notice, {file.string(), other.string()}});
    news_ = true;
}

RecordStore::Trouble RecordStore::Attempt(const std::vector<Event>& batch) {
    if (!db_) {
        if (const Trouble t = OpenDb(); t != Trouble::None) return t;
    }
    Trouble t = Write(batch);
    if (t == Trouble::Damaged) {
        t = Recover(FileInUse());
        if (t == Trouble::None) t = Write(batch);
    }
    // A connection that may have been opened read-only, or left in doubt by an
    // I/O error, is opened afresh at the next try.
    if (t == Trouble::ReadOnly || t == Trouble::CannotWrite || t == Trouble::Damaged) CloseDb(false);
    return t == Trouble::Damaged ? Trouble::CannotWrite : t;
}

RecordStore::Trouble RecordStore::OpenDb() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        return ec == std::errc::file_exists || ec == std::errc::not_a_directory ? Trouble::NoFolder
                                                                                : TroubleOfErrno(ec.value());
    }
    Trouble t = OpenFile(file_);
    fs::path inUse = file_;
    if (t == Trouble::Newer) {
        inUse = OwnVersionFile(file_);
        t = OpenFile(inUse);
        if (t == Trouble::None) AddNews(RecordNotice::NewerVersion, file_, inUse);
    }
    {
        std::lock_guard lock(mu_);
        inUse_ = inUse;
    }
    if (t == Trouble::Damaged) return Recover(inUse);
    if (t == Trouble::None && !copyFrom_.empty()) {
        CopyReadable(copyFrom_);
        copyFrom_.clear();
    }
    return t == Trouble::Newer ? Trouble::CannotWrite : t;
}

RecordStore::Trouble RecordStore::OpenFile(const fs::path& path) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.string().c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDb db(raw);
    if (opened != SQLITE_OK) return TroubleOf(raw, opened);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyWaitMs);
    // A file this program may not write is opened for reading only.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return Trouble::ReadOnly;
    // A file of a newer version is left as it is.
    {
        SqliteStatement q = PrepareSqlite(db.get(), "PRAGMA user_version");
        const int rc = q ? sqlite3_step(q.get()) : sqlite3_extended_errcode(db.get());
        if (rc != SQLITE_ROW) return TroubleOf(db.get(), rc);
        if (sqlite3_column_int(q.get(), 0) > kRecordSchemaVersion) return Trouble::Newer;
    }
    {
        SqliteStatement check = PrepareSqlite(db.get(), "PRAGMA quick_check");
        const int rc = check ? sqlite3_step(check.get()) : sqlite3_extended_errcode(db.get());
        if (rc != SQLITE_ROW) return TroubleOf(db.get(), rc);
        if (SqliteText(check.get(), 0) != "ok") return Trouble::Damaged;
    }
    Exec(db.get(), "PRAGMA synchronous = NORMAL");
    // A new file is made a logged one at once, so that its tables come in one write.
    const bool fresh = [&] {
        SqliteStatement pages = PrepareSqlite(db.get(), "PRAGMA page_count");
        return pages && sqlite3_step(pages.get()) == SQLITE_ROW && sqlite3_column_int64(pages.get(), 0) == 0;
    }();
    if (fresh) {
        if (const int rc = Exec(db.get(), "PRAGMA journal_mode = WAL"); rc != SQLITE_OK) return TroubleOf(db.get(), rc);
    }
    // Each step takes the file from the version before it to its own number.
    if (const int rc = Exec(db.get(), "BEGIN IMMEDIATE"); rc != SQLITE_OK) return TroubleOf(db.get(), rc);
    int version = UserVersion(db.get());
    if (version > kRecordSchemaVersion) {
        Exec(db.get(), "ROLLBACK");
        return Trouble::Newer;
    }
    for (; version >= 0 && version < kRecordSchemaVersion; ++version) {
        if (const int rc = Exec(db.get(), kMigrations[version]); rc != SQLITE_OK) {
            const Trouble t = TroubleOf(db.get(), rc);
            Exec(db.get(), "ROLLBACK");
            // Tables of the same names that are not this record's: a file of something else.
            return (rc & 0xff) == SQLITE_ERROR ? Trouble::Damaged : t;
        }
    }
    const std::string set = "PRAGMA user_version = " + std::to_string(kRecordSchemaVersion);
    if (version < 0 || Exec(db.get(), set.c_str()) != SQLITE_OK || Exec(db.get(), "COMMIT") != SQLITE_OK) {
        const Trouble t = version < 0 ? Trouble::Damaged : TroubleOf(db.get(), sqlite3_extended_errcode(db.get()));
        Exec(db.get(), "ROLLBACK");
        return t;
    }
    // Only a file found sound and made this version's is changed to write-ahead logging.
    if (const int rc = Exec(db.get(), "PRAGMA journal_mode = WAL"); rc != SQLITE_OK) return TroubleOf(db.get(), rc);
    // The statements compile only where the file holds what this version needs.
    Statements q{PrepareSqlite(db.get(), kBeginSql, SQLITE_PREPARE_PERSISTENT),
                 PrepareSqlite(db.get(), kItemSql, SQLITE_PREPARE_PERSISTENT),
                 PrepareSqlite(db.get(), kCountSql, SQLITE_PREPARE_PERSISTENT),
                 PrepareSqlite(db.get(), kEndSql, SQLITE_PREPARE_PERSISTENT),
                 PrepareSqlite(db.get(), kMissSql, SQLITE_PREPARE_PERSISTENT),
                 PrepareSqlite(db.get(), kHitSql, SQLITE_PREPARE_PERSISTENT),
                 PrepareSqlite(db.get(), kLeaveSql, SQLITE_PREPARE_PERSISTENT)};
    if (!q.begin || !q.item || !q.count || !q.end || !q.miss || !q.hit || !q.leave) return Trouble::Damaged;
    q_ = std::move(q);
    db_ = std::move(db);
    return Trouble::None;
}

RecordStore::Trouble RecordStore::Recover(const fs::path& damaged) {
    CloseDb(false);
    // Beside it under a dated name; never deleted. Its log and index go with it.
    const std::string stamp = LocalTime(clock_.Now(), "%Y%m%d-%H%M%S");
    fs::path aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = damaged;
        aside.replace_filename(damaged.stem().string() + "-damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") +
                               damaged.extension().string());
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(damaged, aside, ec);
    if (ec) return TroubleOfErrno(ec.value());
    for (const char* end : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(damaged.string() + end, ignored))
            fs::rename(damaged.string() + end, aside.string() + end, ignored);
    }
    {
        std::lock_guard lock(mu_);
        ++fileGeneration_;
    }
    AddNews(RecordNotice::MovedAside, damaged, aside);
    copyFrom_ = aside;
    const Trouble t = OpenFile(damaged);
    if (t != Trouble::None) return t == Trouble::Damaged || t == Trouble::Newer ? Trouble::CannotWrite : t;
    CopyReadable(copyFrom_);
    copyFrom_.clear();
    return Trouble::None;
}

void RecordStore::CopyReadable(const fs::path& from) {
    // Read as it lies, leaving no files of its own beside it; with a log that
    // came along from before it was moved, through that log.
    std::error_code ec;
    const bool logged = fs::exists(from.string() + "-wal", ec);
    std::string uri = "file:";
    for (const char c : from.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    if (!logged) uri += "?immutable=1";
    SqliteDb old = OpenSqlite(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
    if (!old || Exec(db_.get(), "BEGIN IMMEDIATE") != SQLITE_OK) return;
    for (const CopiedTable& t : kCopied) CopyTable(old.get(), db_.get(), t);
    // The sitting open now goes on in the new file.
    if (sittingRow_ != 0) {
        SqliteStatement again = PrepareSqlite(
            db_.get(), "INSERT OR IGNORE INTO sitting (id, started, ended, screen, drill) VALUES (?1, ?2, ?2, ?3, ?4)");
        if (again) SqliteRun(again.get(), sittingRow_, lastBegun_.at, lastBegun_.screen, lastBegun_.drill);
    }
    if (Exec(db_.get(), "COMMIT") != SQLITE_OK) Exec(db_.get(), "ROLLBACK");
}

void RecordStore::CloseDb(bool fold) {
    q_ = {};  // finalised before the connection closes
    if (db_ && fold) Exec(db_.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
    db_.reset();
}

RecordStore::Trouble RecordStore::Write(const std::vector<Event>& batch) {
    sqlite3* db = db_.get();
    if (const int rc = Exec(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) return TroubleOf(db, rc);
    const std::int64_t sittingBefore = sittingRow_;
    const SittingBegun begunBefore = lastBegun_;
    int rc = SQLITE_DONE;
    for (const Event& e : batch) {
        rc = std::visit([&](const auto& event) { return WriteEvent(event); }, e);
        if (rc != SQLITE_DONE) break;
    }
    if (rc == SQLITE_DONE) rc = Exec(db, "COMMIT");
    if (rc == SQLITE_OK) return Trouble::None;
    const Trouble t = TroubleOf(db, rc);
    Exec(db, "ROLLBACK");
    sittingRow_ = sittingBefore;  // the batch is written again from its start
    lastBegun_ = begunBefore;
    return t == Trouble::None ? Trouble::CannotWrite : t;
}

int RecordStore::WriteEvent(const SittingBegun& e) {
    const int rc = SqliteRun(q_.begin.get(), e.at, e.screen, e.drill, e.title);
    sittingRow_ = sqlite3_last_insert_rowid(db_.get());
    lastBegun_ = e;
    return rc;
}

int RecordStore::WriteEvent(const ItemJudged& e) {
    int rc = SqliteRun(q_.item.get(), sittingRow_, e.at, e.target, e.candidate, e.letters, e.right, e.gapMs, e.keys,
                       e.backspaces, e.takenBack);
    if (rc != SQLITE_DONE) return rc;
    rc = SqliteRun(q_.count.get(), sittingRow_, e.at, e.right, std::max<std::size_t>(1, e.target.size()),
                   std::min(e.gapMs, kLongestCountedGapMs), e.keys, e.backspaces, e.takenBack);
    if (rc != SQLITE_DONE || e.target.empty() || !e.forNotebook) return rc;
    if (!e.right) return SqliteRun(q_.miss.get(), e.target, e.at);
    rc = SqliteRun(q_.hit.get(), e.target, e.at);
    return rc == SQLITE_DONE ? SqliteRun(q_.leave.get(), e.target, kNotebookExitStreak) : rc;
}

int RecordStore::WriteEvent(const SittingEnded& e) {
    return SqliteRun(q_.end.get(), sittingRow_, e.shown.total, e.shown.wrong, e.shown.percent, e.shown.elapsedSeconds,
                     e.shown.keys, e.shown.backspaces, e.shown.takenBack);
}

// ---- reading -----------------------------------------------------------------------

sqlite3* RecordStore::Reader() {
    WaitOpened();
    fs::path inUse;
    std::uint64_t generation;
    {
        std::lock_guard lock(mu_);
        inUse = inUse_;
        generation = fileGeneration_;
    }
    if (!reader_ || generation != readerGeneration_) {
        readerGeneration_ = generation;
        reader_ = OpenSqlite(inUse.string(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        if (reader_) sqlite3_busy_timeout(reader_.get(), kBusyWaitMs);
    }
    return reader_.get();
}

SqliteStatement RecordStore::Read(const char* sql) {
    Flush();
    sqlite3* db = Reader();
    return db ? PrepareSqlite(db, sql) : SqliteStatement{};
}
std::vector<SittingRow> RecordStore::Sittings() {
    std::vector<SittingRow> rows;
    SqliteStatement q = Read(
        "SELECT id, started, ended, screen, drill, items, right_items, chars, active_ms, shown_seconds, keys,"
        " backspaces, taken_back, title FROM sitting WHERE items > 0 ORDER BY started, id");
    while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
        SittingRow r;
        r.id = sqlite3_column_int64(q.get(), 0);
        r.started = sqlite3_column_int64(q.get(), 1);
        r.ended = sqlite3_column_int64(q.get(), 2);
        r.screen = SqliteText(q.get(), 3);
        r.drill = SqliteText(q.get(), 4);
        r.items = sqlite3_column_int(q.get(), 5);
        r.right = sqlite3_column_int(q.get(), 6);
        r.chars = sqlite3_column_int(q.get(), 7);
        r.activeMs = sqlite3_column_int64(q.get(), 8);
        const std::int64_t shown = sqlite3_column_int64(q.get(), 9);  // 0 where NULL
        r.seconds = shown > 0 ? shown : std::max<std::int64_t>(1, (r.ended - r.started + 999) / 1000);
        r.keys = sqlite3_column_int(q.get(), 10);
        r.backspaces = sqlite3_column_int(q.get(), 11);
        r.takenBack = sqlite3_column_int(q.get(), 12);
        r.title = Utf8ToU32(SqliteText(q.get(), 13));
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<NotebookRow> RecordStore::Notebook(int limit) {
    std::vector<NotebookRow> rows;
    SqliteStatement q =
        Read("SELECT target, wrong, right_items, streak FROM notebook ORDER BY wrong DESC, last_at DESC LIMIT ?1");
    if (!q) return rows;
    sqlite3_bind_int(q.get(), 1, limit);
    while (sqlite3_step(q.get()) == SQLITE_ROW)
        rows.push_back({Utf8ToU32(SqliteText(q.get(), 0)), sqlite3_column_int(q.get(), 1),
                        sqlite3_column_int(q.get(), 2), sqlite3_column_int(q.get(), 3)});
    return rows;
}

std::vector<WrongLetters> RecordStore::WrongLettersOf(int limit) {
    std::vector<WrongLetters> rows;
    SqliteStatement q = Read(
        "SELECT target, letters, COUNT(*) AS n FROM item WHERE right = 0 AND letters <> '' AND target <> ''"
        " GROUP BY target, letters ORDER BY n DESC LIMIT ?1");
    if (!q) return rows;
    sqlite3_bind_int(q.get(), 1, limit);
    while (sqlite3_step(q.get()) == SQLITE_ROW)
        rows.push_back(
            {Utf8ToU32(SqliteText(q.get(), 0)), std::string(SqliteText(q.get(), 1)), sqlite3_column_int(q.get(), 2)});
    return rows;
}

std::int64_t RecordStore::ItemCount() {
    SqliteStatement q = Read("SELECT COUNT(*) FROM item");
    return q && sqlite3_step(q.get()) == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : 0;
}

std::int64_t RecordStore::ItemsAfter(std::int64_t afterId, const std::function<void(const StoredItem&)>& each) {
    SqliteStatement q =
        Read("SELECT id, at, gap_ms, target, letters, right FROM item WHERE id > ?1 AND target <> '' ORDER BY id");
    if (!q) return afterId;
    sqlite3_bind_int64(q.get(), 1, afterId);
    StoredItem item;
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
        item.id = sqlite3_column_int64(q.get(), 0);
        item.at = sqlite3_column_int64(q.get(), 1);
        item.gapMs = sqlite3_column_int64(q.get(), 2);
        item.target = Utf8ToU32(SqliteText(q.get(), 3));
        item.letters.assign(SqliteText(q.get(), 4));
        item.right = sqlite3_column_int(q.get(), 5) != 0;
        each(item);
        afterId = item.id;
    }
    return afterId;
}

bool RecordStore::ExportCsv(const fs::path& to) {
    SqliteStatement q = Read(
        "SELECT s.id, s.screen, s.drill, i.at, i.target, i.candidate, i.letters, i.right, i.gap_ms"
        " FROM item i JOIN sitting s ON s.id = i.sitting ORDER BY i.id");
    if (!q) return false;
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "sitting,screen,drill,time,target,candidate,letters,right,ms_since_previous\r\n";
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
        out << sqlite3_column_int64(q.get(), 0) << ',' << CsvField(SqliteText(q.get(), 1)) << ','
            << CsvField(SqliteText(q.get(), 2)) << ','
            << LocalTime(sqlite3_column_int64(q.get(), 3), "%Y-%m-%dT%H:%M:%S") << ','
            << CsvField(SqliteText(q.get(), 4)) << ',' << CsvField(SqliteText(q.get(), 5)) << ','
            << CsvField(SqliteText(q.get(), 6)) << ',' << sqlite3_column_int(q.get(), 7) << ','
            << sqlite3_column_int64(q.get(), 8) << "\r\n";
    }
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace qm
