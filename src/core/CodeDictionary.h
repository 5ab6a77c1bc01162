#pragma once
// The code dictionary (lib/qm86.mdb): prefix lookups of Wubi-86 codes in its
// three tables.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sqlite.h"

namespace qm {

// The three tables: single characters, words, and both (for free text).
enum class CodeTable { Chars, Words, All };

// Rows of the stored order: the candidate texts (HZ) and their codes (QM) in
// slots 0 to 4, and how many rows the last lookup copied.
struct Matches {
    std::array<std::u32string, 5> MatchText;
    std::array<std::u32string, 5> MatchCode;
    std::int16_t MatchCount = 0;
};

// An open dictionary file with one prepared prefix query per table.
class CodeDictionary {
public:
    // Opens the file read-only (closing what was open). False when the file is
    // missing or is not a dictionary.
    bool Open(const std::string& realPath);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_.get(); }

    // The rows whose code begins with `code` (letters; capitals count as small
    // letters), at most RowLimit(table), in stored order, copied into slots
    // 0, 1, … of `into`. Returns how many; the slots after them are untouched.
    int Find(CodeTable table, std::u32string_view code, Matches& into);

    static int RowLimit(CodeTable table) { return table == CodeTable::Chars ? 4 : 3; }

    // The codes of a character (86dz) or word (86cz), longest first; none
    // while the file is closed.
    std::vector<std::string> CodesOf(const std::u32string& text) const;

private:
    SqliteDb db_;
    std::array<SqliteStatement, 3> queries_;  // finalised before the connection closes
};

// Program-wide: the dictionary a drill screen holds open.
struct DictionaryState {
    CodeDictionary CodeDb;
};

struct Program;

// Opens program folder + "\lib\qm86.mdb". When it cannot be opened, it is
// reported and lookups find nothing.
void OpenCodeDb(Program& p);
void CloseCodeDb(Program& p);

// A lookup into the caller's slots: the rows found go into slots 0, 1, …;
// slots past them keep what an earlier lookup into `into` left, and a lookup
// that finds nothing empties all five. Returns how many rows were found.
int Lookup(Program& p, CodeTable table, std::u32string_view code, Matches& into);
// The same into fresh slots.
Matches LookupChars(Program& p, std::u32string_view code);  // 86dz, at most 4 rows
Matches LookupWords(Program& p, std::u32string_view code);  // 86cz, at most 3 rows
Matches LookupAll(Program& p, std::u32string_view code);    // 86zk, at most 3 rows

}  // namespace qm
