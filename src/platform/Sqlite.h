#pragma once
// SQLite handles owned by deleter types: a connection closes and a statement
// is finalised when its owner goes away, on every path.
#include <sqlite3.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Encoding.h"

namespace qm {

struct SqliteClose {
    void operator()(sqlite3* db) const noexcept { sqlite3_close(db); }
};
struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

// A connection to `filename` (a path, or a file: URI with SQLITE_OPEN_URI);
// empty when it cannot be opened.
inline SqliteDb OpenSqlite(const std::string& filename, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(filename.c_str(), &db, flags, nullptr);
    SqliteDb owned(db);  // a failed open still hands out a handle to close
    if (rc != SQLITE_OK) owned.reset();
    return owned;
}

// A prepared statement; empty when the text does not compile against `db`.
inline SqliteStatement PrepareSqlite(sqlite3* db, std::string_view sql, unsigned prepareFlags = 0) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), prepareFlags, &statement, nullptr);
    return SqliteStatement(statement);
}

// Column `col` of the current row as UTF-8 text (empty for NULL).
inline std::string_view SqliteText(sqlite3_stmt* statement, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, col));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, col)))
                : std::string_view();
}

// One value bound to parameter `i`: texts as UTF-8 (copied), integers as
// 64-bit, a flag as 1 or 0.
inline void SqliteBindOne(sqlite3_stmt* s, int i, std::string_view text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
inline void SqliteBindOne(sqlite3_stmt* s, int i, const std::string& text) { SqliteBindOne(s, i, std::string_view(text)); }
inline void SqliteBindOne(sqlite3_stmt* s, int i, const char* text) { SqliteBindOne(s, i, std::string_view(text)); }
inline void SqliteBindOne(sqlite3_stmt* s, int i, std::u32string_view text) { SqliteBindOne(s, i, U32ToUtf8(text)); }
inline void SqliteBindOne(sqlite3_stmt* s, int i, const std::u32string& text) {
    SqliteBindOne(s, i, std::u32string_view(text));
}
inline void SqliteBindOne(sqlite3_stmt* s, int i, bool flag) { sqlite3_bind_int(s, i, flag ? 1 : 0); }
template <std::integral T>
    requires(!std::same_as<T, bool>)
void SqliteBindOne(sqlite3_stmt* s, int i, T value) {
    sqlite3_bind_int64(s, i, static_cast<std::int64_t>(value));
}

// Binds ?1, ?2, … to `values` in order.
template <class... V>
void SqliteBind(sqlite3_stmt* s, const V&... values) {
    int i = 0;
    (SqliteBindOne(s, ++i, values), ...);
}

// Runs a statement that returns no rows with `values` bound, and makes it
// ready for the next run. SQLITE_DONE, or the error.
template <class... V>
int SqliteRun(sqlite3_stmt* s, const V&... values) {
    SqliteBind(s, values...);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

}  // namespace qm
