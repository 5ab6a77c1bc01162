#include "DictFile.h"

#include <stdexcept>
#include <string>

#include "platform/Encoding.h"
#include "platform/Sqlite.h"

namespace qm::dict {

namespace {

// The file being written; every failure throws.
class Db {
public:
    explicit Db(const std::filesystem::path& path)
        : db_(OpenSqlite(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        if (!db_) throw std::runtime_error("sqlite: cannot open " + path.string());
    }
    void Exec(const std::string& sql) {
        if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }
    SqliteStatement Prepare(const std::string& sql) {
        SqliteStatement statement = PrepareSqlite(db_.get(), sql);
        if (!statement) Fail(sql);
        return statement;
    }
    [[noreturn]] void Fail(const std::string& what) {
        throw std::runtime_error("sqlite: " + what + ": " + sqlite3_errmsg(db_.get()));
    }

private:
    SqliteDb db_;
};

void Fill(Db& db, const char* name, const Table& table) {
    const std::string quoted = std::string("\"") + name + "\"";
    db.Exec("CREATE TABLE " + quoted + " (HZ TEXT NOT NULL, QM TEXT NOT NULL)");
    SqliteStatement insert = db.Prepare("INSERT INTO " + quoted + " (HZ, QM) VALUES (?1, ?2)");
    // Rows go in already sorted, so rowid order is the stored order.
    for (const Entry& e : table.Rows()) {
        const std::string hz = U32ToUtf8(e.text);
        sqlite3_bind_text(insert.get(), 1, hz.data(), static_cast<int>(hz.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 2, e.code.data(), static_cast<int>(e.code.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) db.Fail("insert");
        sqlite3_reset(insert.get());
    }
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
