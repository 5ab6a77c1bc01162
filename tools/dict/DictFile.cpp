#include "DictFile.h"

#include <sqlite3.h>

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

void Fill(Db& db, const char* name, const Table& table) {
    const std::string quoted = std::string("\"") + name + "\"";
    db.Exec("CREATE TABLE " + quoted + " (HZ TEXT NOT NULL, QM TEXT NOT NULL)");
    sqlite3_stmt* insert = nullptr;
    const std::string sql = "INSERT INTO " + quoted + " (HZ, QM) VALUES (?1, ?2)";
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) db.Fail(sql);
    // Rows go in already sorted, so rowid order is the stored order.
    for (const Entry& e : table.Rows()) {
        const std::string hz = U32ToUtf8(e.text);
        sqlite3_bind_text(insert, 1, hz.data(), static_cast<int>(hz.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, e.code.data(), static_cast<int>(e.code.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            sqlite3_finalize(insert);
            db.Fail("insert");
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.Exec("CREATE INDEX \"" + std::string(name) + "_QM\" ON " + quoted + " (QM)");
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
