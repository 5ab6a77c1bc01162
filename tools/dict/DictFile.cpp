#include "DictFile.h"

#include <stdexcept>
#include <string>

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

// One prepared insert, run row by row.
class Insert {
public:
    Insert(Db& db, const std::string& sql) : db_(db), stmt_(db.Prepare(sql)) {}
    template <class... V>
    void Run(const V&... values) {
        if (SqliteRun(stmt_.get(), values...) != SQLITE_DONE) db_.Fail("insert");
    }

private:
    Db& db_;
    SqliteStatement stmt_;
};

void Fill(Db& db, const char* name, const Table& table) {
    const std::string quoted = std::string("\"") + name + "\"";
    db.Exec("CREATE TABLE " + quoted + " (HZ TEXT NOT NULL, QM TEXT NOT NULL)");
    {
        // Rows go in already sorted, so rowid order is the stored order.
        Insert insert(db, "INSERT INTO " + quoted + " (HZ, QM) VALUES (?1, ?2)");
        for (const Entry& e : table.Rows()) insert.Run(e.text, e.code);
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
            insert.Run(prefix, k, e.text, e.code);
        }
}

}  // namespace

void WriteDictionary(const WubiTable& table, const std::filesystem::path& path,
                     const std::vector<std::u32string>& ranked) {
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
        db.Exec("CREATE INDEX \"86cz_HZ\" ON \"86cz\" (HZ)");
        // The lookup window and the answer after a miss find a character's codes by its text.
        db.Exec("CREATE INDEX \"86dz_HZ\" ON \"86dz\" (HZ)");
        db.Exec("CREATE TABLE \"86dz_rank\" (R INTEGER PRIMARY KEY, HZ TEXT NOT NULL)");
        Insert rank(db, "INSERT INTO \"86dz_rank\" (R, HZ) VALUES (?1, ?2)");
        for (std::size_t r = 0; r < ranked.size(); ++r)
            rank.Run(static_cast<std::int64_t>(r), ranked[r]);
        db.Exec("COMMIT");
        db.Exec("ANALYZE");
    }
    std::filesystem::rename(tmp, path);
}

}  // namespace qm::dict
