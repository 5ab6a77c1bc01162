#include "platform/record/RecordStore.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/Encoding.h"

namespace qm {

namespace fs = std::filesystem;

std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

fs::path DefaultRecordFile() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    return base / "qm" / "record.sqlite";
}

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
};
// clang-format on
static_assert(std::size(kMigrations) == kRecordSchemaVersion);

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

int UserVersion(sqlite3* db) {
    SqliteStatement q = PrepareSqlite(db, "PRAGMA user_version");
    if (!q || sqlite3_step(q.get()) != SQLITE_ROW) return -1;
    return sqlite3_column_int(q.get(), 0);
}

void BindText(sqlite3_stmt* s, int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindText(sqlite3_stmt* s, int i, const std::u32string& text) { BindText(s, i, U32ToUtf8(text)); }

bool Done(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

bool IsBusy(sqlite3* db) {
    const int rc = sqlite3_errcode(db) & 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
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

std::string IsoTime(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

}  // namespace

RecordStore::RecordStore(fs::path file, IFileReports& reports, MillisClock now)
    : file_(std::move(file)), reports_(reports), now_(std::move(now)) {
    worker_ = std::thread([this] { Run(); });
}

void RecordStore::WaitOpened() {
    std::unique_lock lock(mu_);
    written_.wait(lock, [&] { return opened_; });
}

bool RecordStore::Usable() {
    WaitOpened();
    return !failed_.load();
}

void RecordStore::TellIfUnusable() {
    if (reportDue_.load()) ReportPending();
}

RecordStore::~RecordStore() {
    EndSitting({});
    {
        std::lock_guard lock(mu_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

bool RecordStore::OpenDb() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    db_ = OpenSqlite(file_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (!db_) {
        Fail("cannot be opened");
        return false;
    }
    // A second program may hold the write lock for a moment.
    sqlite3_busy_timeout(db_.get(), 2000);
    if (!Exec(db_.get(), "PRAGMA journal_mode = WAL") || !Exec(db_.get(), "PRAGMA synchronous = NORMAL") ||
        !Migrate(db_.get())) {
        db_.reset();
        Fail("is damaged, locked or of a newer program");
        return false;
    }
    return true;
}

bool RecordStore::Migrate(sqlite3* db) {
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    int version = UserVersion(db);
    if (version < 0 || version > kRecordSchemaVersion) {
        Exec(db, "ROLLBACK");
        return false;
    }
    for (; version < kRecordSchemaVersion; ++version) {
        if (!Exec(db, kMigrations[version])) {
            Exec(db, "ROLLBACK");
            return false;
        }
    }
    const std::string set = "PRAGMA user_version = " + std::to_string(kRecordSchemaVersion);
    if (!Exec(db, set.c_str()) || !Exec(db, "COMMIT")) {
        Exec(db, "ROLLBACK");
        return false;
    }
    // Does the file hold what this version needs?
    return PrepareSqlite(db, "SELECT id, sitting, at, target, candidate, letters, right, gap_ms FROM item") &&
           PrepareSqlite(db, "SELECT target, wrong, right_items, streak, last_at FROM notebook") &&
           PrepareSqlite(db, "SELECT id, started, ended, screen, drill, items, right_items, chars, active_ms FROM sitting");
}

void RecordStore::Fail(const char* why) {
    std::fprintf(stderr, "qm: practice record %s\n", why);
    failed_ = true;
    reportDue_ = true;
}

void RecordStore::ReportPending() {
    if (!reportDue_.exchange(false) || reported_) return;
    reported_ = true;
    reports_.Missing(AssetKind::PracticeRecord, file_.string());
}

// ---- the key path --------------------------------------------------------------------

void RecordStore::Item(const RecordedItem& item) {
    if (reportDue_.load(std::memory_order_relaxed)) ReportPending();
    if (failed_.load(std::memory_order_relaxed)) return;
    const std::int64_t at = now_();
    std::lock_guard lock(mu_);
    const bool wasEmpty = buffer_.empty();  // the writer waits for the first event
    if (!sittingOpen_ || item.screen != openScreen_ || item.drill != openDrill_) {
        if (sittingOpen_) buffer_.push_back(Event{Event::Close, lastAt_, {}, {}, 0});
        Event open{Event::Open, at, {}, {}, 0};
        open.item.screen = openScreen_ = item.screen;
        open.item.drill = openDrill_ = item.drill;
        buffer_.push_back(std::move(open));
        sittingOpen_ = true;
        lastAt_ = at;
    }
    buffer_.push_back(Event{Event::Item, at, item, {}, std::max<std::int64_t>(0, at - lastAt_)});
    lastAt_ = at;
    if (wasEmpty) wake_.notify_one();
}

void RecordStore::EndSitting(const SittingFigures& shown) {
    if (reportDue_.load()) ReportPending();
    {
        std::lock_guard lock(mu_);
        if (!sittingOpen_) return;
        sittingOpen_ = false;
        if (!failed_) buffer_.push_back(Event{Event::Close, lastAt_, {}, shown, 0});
    }
    wake_.notify_all();
}

void RecordStore::Flush() {
    std::unique_lock lock(mu_);
    const std::uint64_t ticket = ++flushAsked_;
    wake_.notify_all();
    written_.wait(lock, [&] { return flushDone_ >= ticket || stop_; });
    lock.unlock();
    ReportPending();
}

// ---- the writer --------------------------------------------------------------------

void RecordStore::Run() {
    OpenDb();
    {
        std::lock_guard lock(mu_);
        opened_ = true;
    }
    written_.notify_all();
    std::vector<Event> batch;  // taken from the buffer, not written yet
    auto lastWrite = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    std::unique_lock lock(mu_);
    const auto asked = [&] { return stop_ || flushAsked_ > flushDone_; };
    for (;;) {
        wake_.wait(lock, [&] { return asked() || !buffer_.empty() || !batch.empty(); });
        // Items alone are written at most once a second; a flush or the end at once.
        if (!asked()) wake_.wait_until(lock, lastWrite + std::chrono::seconds(1), asked);
        const std::uint64_t ticket = flushAsked_;
        const bool stopping = stop_;
        batch.insert(batch.end(), std::make_move_iterator(buffer_.begin()), std::make_move_iterator(buffer_.end()));
        buffer_.clear();
        lock.unlock();
        if (!batch.empty()) {
            if (failed_ || Write(batch)) batch.clear();
            lastWrite = std::chrono::steady_clock::now();
        }
        lock.lock();
        flushDone_ = std::max(flushDone_, ticket);
        written_.notify_all();
        if (stopping) break;
    }
    lock.unlock();
    db_.reset();
}

bool RecordStore::Write(const std::vector<Event>& batch) {
    sqlite3* db = db_.get();
    if (!db) return true;
    if (!Exec(db, "BEGIN IMMEDIATE")) {
        if (IsBusy(db)) {
            // Another program holds the file: told once, the batch is tried again a second later.
            reportDue_ = true;
            return false;
        }
        Fail("cannot be written");
        return true;
    }
    SqliteStatement openQ = PrepareSqlite(db, "INSERT INTO sitting (started, ended, screen, drill) VALUES (?1, ?1, ?2, ?3)");
    SqliteStatement itemQ = PrepareSqlite(
        db, "INSERT INTO item (sitting, at, target, candidate, letters, right, gap_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    SqliteStatement countQ = PrepareSqlite(
        db, "UPDATE sitting SET ended = ?2, items = items + 1, right_items = right_items + ?3, chars = chars + ?4,"
            " active_ms = active_ms + ?5 WHERE id = ?1");
    SqliteStatement closeQ = PrepareSqlite(
        db, "UPDATE sitting SET shown_total = ?2, shown_wrong = ?3, shown_percent = ?4, shown_seconds = ?5 WHERE id = ?1");
    SqliteStatement missQ = PrepareSqlite(
        db, "INSERT INTO notebook (target, wrong, right_items, streak, last_at) VALUES (?1, 1, 0, 0, ?2)"
            " ON CONFLICT(target) DO UPDATE SET wrong = wrong + 1, streak = 0, last_at = ?2");
    SqliteStatement hitQ =
        PrepareSqlite(db, "UPDATE notebook SET right_items = right_items + 1, streak = streak + 1, last_at = ?2 WHERE target = ?1");
    SqliteStatement leaveQ = PrepareSqlite(db, "DELETE FROM notebook WHERE target = ?1 AND streak >= ?2");

    bool ok = openQ && itemQ && countQ && closeQ && missQ && hitQ && leaveQ;
    for (const Event& e : batch) {
        if (!ok) break;
        switch (e.kind) {
            case Event::Open:
                sqlite3_bind_int64(openQ.get(), 1, e.at);
                BindText(openQ.get(), 2, e.item.screen);
                BindText(openQ.get(), 3, e.item.drill);
                ok = Done(openQ.get());
                sittingRow_ = sqlite3_last_insert_rowid(db);
                break;
            case Event::Item: {
                const RecordedItem& it = e.item;
                sqlite3_bind_int64(itemQ.get(), 1, sittingRow_);
                sqlite3_bind_int64(itemQ.get(), 2, e.at);
                BindText(itemQ.get(), 3, it.target);
                BindText(itemQ.get(), 4, it.candidate);
                BindText(itemQ.get(), 5, it.letters);
                sqlite3_bind_int(itemQ.get(), 6, it.right ? 1 : 0);
                sqlite3_bind_int64(itemQ.get(), 7, e.gapMs);
                ok = Done(itemQ.get());
                sqlite3_bind_int64(countQ.get(), 1, sittingRow_);
                sqlite3_bind_int64(countQ.get(), 2, e.at);
                sqlite3_bind_int(countQ.get(), 3, it.right ? 1 : 0);
                sqlite3_bind_int(countQ.get(), 4, std::max(1, static_cast<int>(it.target.size())));
                sqlite3_bind_int64(countQ.get(), 5, std::min(e.gapMs, kLongestCountedGapMs));
                ok = ok && Done(countQ.get());
                if (!ok || it.target.empty()) break;
                sqlite3_stmt* q = it.right ? hitQ.get() : missQ.get();
                BindText(q, 1, it.target);
                sqlite3_bind_int64(q, 2, e.at);
                ok = Done(q);
                if (ok && it.right) {
                    BindText(leaveQ.get(), 1, it.target);
                    sqlite3_bind_int(leaveQ.get(), 2, kNotebookExitStreak);
                    ok = Done(leaveQ.get());
                }
                break;
            }
            case Event::Close:
                sqlite3_bind_int64(closeQ.get(), 1, sittingRow_);
                sqlite3_bind_int(closeQ.get(), 2, e.shown.total);
                sqlite3_bind_int(closeQ.get(), 3, e.shown.wrong);
                sqlite3_bind_int(closeQ.get(), 4, e.shown.percent);
                sqlite3_bind_int(closeQ.get(), 5, e.shown.elapsedSeconds);
                ok = Done(closeQ.get());
                break;
        }
    }
    // The statements are finalised before the transaction ends.
    openQ.reset(), itemQ.reset(), countQ.reset(), closeQ.reset(), missQ.reset(), hitQ.reset(), leaveQ.reset();
    if (ok && Exec(db, "COMMIT")) return true;
    const bool busy = IsBusy(db);
    Exec(db, "ROLLBACK");
    if (busy) return false;
    Fail("cannot be written");
    return true;
}

// ---- reading -----------------------------------------------------------------------

sqlite3* RecordStore::Reader() {
    WaitOpened();
    if (failed_) return nullptr;
    if (!reader_) {
        reader_ = OpenSqlite(file_.string(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        if (reader_) sqlite3_busy_timeout(reader_.get(), 2000);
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
        "SELECT id, started, ended, screen, drill, items, right_items, chars, active_ms FROM sitting"
        " WHERE items > 0 ORDER BY started, id");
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
        rows.push_back({Utf8ToU32(SqliteText(q.get(), 0)), std::string(SqliteText(q.get(), 1)),
                        sqlite3_column_int(q.get(), 2)});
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
            << CsvField(SqliteText(q.get(), 2)) << ',' << IsoTime(sqlite3_column_int64(q.get(), 3)) << ','
            << CsvField(SqliteText(q.get(), 4)) << ',' << CsvField(SqliteText(q.get(), 5)) << ','
            << CsvField(SqliteText(q.get(), 6)) << ',' << sqlite3_column_int(q.get(), 7) << ','
            << sqlite3_column_int64(q.get(), 8) << "\r\n";
    }
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace qm
