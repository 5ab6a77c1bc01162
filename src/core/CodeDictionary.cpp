#include "core/CodeDictionary.h"

#include <cctype>

#include "core/Program.h"
#include "platform/Encoding.h"
#include "platform/Strings.h"

namespace qm {

namespace {

// Beside each table the dictionary stores, for every prefix P, the rows a
// lookup offers, numbered by K in the order offered; the primary key (P, K)
// gives them by one index seek, without a sort step.
constexpr std::string_view kQueries[3] = {
    "SELECT HZ, QM FROM \"86dz_top\" WHERE P = ?1 ORDER BY K LIMIT 4",
    "SELECT HZ, QM FROM \"86cz_top\" WHERE P = ?1 ORDER BY K LIMIT 3",
    "SELECT HZ, QM FROM \"86zk_top\" WHERE P = ?1 ORDER BY K LIMIT 3",
};

// The code lower-cased (the game passes capitals). False when it holds
// anything but letters: stored codes are letters only, so nothing can match.
bool LowerCode(std::u32string_view code, std::string& low) {
    low.clear();
    for (char32_t c : code) {
        c = AsciiLower(c);
        if (c < U'a' || c > U'z') return false;
        low.push_back(static_cast<char>(c));
    }
    return true;
}

// The file never changes while the program runs: opened as immutable, SQLite
// skips the file locks and change checks it would otherwise make on every
// query (most of a lookup's time).
std::string ImmutableUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 15]);
        }
    }
    return uri + "?mode=ro&immutable=1";
}

}  // namespace

bool CodeDictionary::Open(const std::string& realPath) {
    Close();
    SqliteDb db = OpenSqlite(ImmutableUri(realPath), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!db) return false;
    // Map the whole file (a few megabytes) so pages come from memory, not reads.
    sqlite3_exec(db.get(), "PRAGMA mmap_size = 67108864", nullptr, nullptr, nullptr);
    std::array<SqliteStatement, 3> queries;
    for (std::size_t t = 0; t < queries.size(); ++t) {
        queries[t] = PrepareSqlite(db.get(), kQueries[t], SQLITE_PREPARE_PERSISTENT);
        if (!queries[t]) return false;  // not a dictionary (or not one of ours)
    }
    db_ = std::move(db);
    queries_ = std::move(queries);
    return true;
}

void CodeDictionary::Close() {
    for (auto& q : queries_) q.reset();
    db_.reset();
}

int CodeDictionary::Find(CodeTable table, std::u32string_view code, Matches& into) {
    sqlite3_stmt* q = queries_[static_cast<std::size_t>(table)].get();
    std::string low;
    if (!q || !LowerCode(code, low)) return 0;
    sqlite3_bind_text(q, 1, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
    const int limit = RowLimit(table);
    int i = 0;
    while (i < limit && sqlite3_step(q) == SQLITE_ROW) {
        into.MatchText[static_cast<std::size_t>(i)] = Utf8ToU32(SqliteText(q, 0));
        into.MatchCode[static_cast<std::size_t>(i)] = Utf8ToU32(SqliteText(q, 1));
        ++i;
    }
    sqlite3_reset(q);
    sqlite3_clear_bindings(q);
    return i;
}

std::vector<std::string> CodeDictionary::CodesOf(const std::u32string& text) const {
    std::vector<std::string> codes;
    if (!db_ || text.empty()) return codes;
    const char* sql = text.size() == 1 ? "SELECT QM FROM \"86dz\" WHERE HZ = ?1 ORDER BY length(QM) DESC"
                                       : "SELECT QM FROM \"86cz\" WHERE HZ = ?1 ORDER BY length(QM) DESC";
    SqliteStatement q = PrepareSqlite(db_.get(), sql);
    if (!q) return codes;
    const std::string utf8 = U32ToUtf8(text);
    sqlite3_bind_text(q.get(), 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    while (sqlite3_step(q.get()) == SQLITE_ROW) codes.emplace_back(SqliteText(q.get(), 0));
    return codes;
}

void OpenCodeDb(Program& p) {
    const std::string path = p.FullPath("\\lib\\qm86.mdb");
    // Opened by SQLite through the file opened inside the program folder.
    const std::optional<OpenedFile> file = p.sv.assets.Open(path);
    if (file && p.dict.CodeDb.Open(file->ProcName())) return;
    p.dict.CodeDb.Close();
    p.sv.reports.Missing(AssetKind::Dictionary, path);
}

void CloseCodeDb(Program& p) { p.dict.CodeDb.Close(); }

int Lookup(Program& p, CodeTable table, std::u32string_view code, Matches& into) {
    const int found = p.dict.CodeDb.Find(table, code, into);
    if (found == 0) {
        into.MatchText.fill(std::u32string());
        into.MatchCode.fill(std::u32string());
    }
    into.MatchCount = static_cast<std::int16_t>(found);
    return found;
}

namespace {

Matches Fresh(Program& p, CodeTable table, std::u32string_view code) {
    Matches m;
    Lookup(p, table, code, m);
    return m;
}

}  // namespace

std::vector<std::string> CodesOf(const CodeDictionary& dict, const std::u32string& text) { return dict.CodesOf(text); }

Matches LookupChars(Program& p, std::u32string_view code) { return Fresh(p, CodeTable::Chars, code); }
Matches LookupWords(Program& p, std::u32string_view code) { return Fresh(p, CodeTable::Words, code); }
Matches LookupAll(Program& p, std::u32string_view code) { return Fresh(p, CodeTable::All, code); }

}  // namespace qm
