#include "DictFile.h"

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/Encoding.h"

namespace qm::dict {

namespace {

class Db {
public:
    explicit Db(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            Fail("open");
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void Exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }
    [[noreturn]] void Fail(const std::string& what) {
        throw std::runtime_error("sqlite: " + what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* get() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Insert {
public:
    Insert(Db& db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) db.Fail(sql);
    }
    ~Insert() { sqlite3_finalize(stmt_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& Text(int column, const std::string& text) {
        sqlite3_bind_text(stmt_, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& Int(int column, std::int64_t value) {
        sqlite3_bind_int64(stmt_, column, value);
        return *this;
    }
    void Run() {
        if (sqlite3_step(stmt_) != SQLITE_DONE) db_.Fail("insert");
        sqlite3_reset(stmt_);
    }

private:
    Db& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Fill(Db& db, const char* name, const Table& table) {
    const std::string quoted = std::string("\"") + name + "\"";
    db.Exec("CREATE TABLE " + quoted + " (HZ TEXT NOT NULL, QM TEXT NOT NULL)");
    {
        // Rows go in already sorted, so rowid order is the stored order.
        Insert insert(db, "INSERT INTO " + quoted + " (HZ, QM) VALUES (?1, ?2)");
        for (const Entry& e : table.Rows()) insert.Text(1, U32ToUtf8(e.text)).Text(2, e.code).Run();
    }
    db.Exec("CREATE INDEX \"" + std::string(name) + "_QM\" ON " + quoted + " (QM)");

    // What each prefix offers, in the order offered: K counts from 0.
    const std::string top = std::string("\"") + name + "_top\"";
    db.Exec("CREATE TABLE " + top +
            " (P TEXT NOT NULL, K INTEGER NOT NULL, HZ TEXT NOT NULL, QM TEXT NOT NULL, PRIMARY KEY (P, K)) "
            "WITHOUT ROWID");
    Insert insert(db, "INSERT INTO " + top + " (P, K, HZ, QM) VALUES (?1, ?2, ?3, ?4)");
    for (const auto& [prefix, rows] : table.Offers())
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const Entry& e = table.Rows()[rows[k]];
            insert.Text(1, prefix)
                .Int(2, static_cast<std::int64_t>(k))
                .Text(3, U32ToUtf8(e.text))
                .Text(4, e.code)
                .Run();
        }
}

}  // namespace

void WriteDictionary(const WubiTable& table, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    std::filesystem::remove(tmp);
    {
        Db db(tmp);
        db.Exec("PRAGMA journal_mode=OFF");
        db.Exec("PRAGMA synchronous=OFF");
        db.Exec("BEGIN");
        Fill(db, "86dz", table.chars);
        Fill(db, "86cz", table.words);
        Fill(db, "86zk", table.all);
        db.Exec("COMMIT");
        db.Exec("ANALYZE");
    }
    std::filesystem::rename(tmp, path);
}

}  // namespace qm::dict
