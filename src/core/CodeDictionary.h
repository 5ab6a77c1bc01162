#pragma once
// The code dictionary (lib/qm86.mdb): prefix lookups of Wubi-86 codes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;

namespace qm {

struct CodeDictionary {
    sqlite3* CodeDb = nullptr;
    std::array<std::u32string, 5> MatchText;
    std::array<std::u32string, 5> MatchCode;
    std::int16_t MatchCount = 0;
};

struct Program;

// Opens program folder + "\lib\qm86.mdb" read-only (closing an earlier handle).
void OpenCodeDb(Program& p);
void CloseCodeDb(Program& p);
void LookupChars(Program& p, std::u32string_view code);  // table 86dz, at most 4 rows
void LookupWords(Program& p, std::u32string_view code);  // table 86cz, at most 3 rows
void LookupAll(Program& p, std::u32string_view code);    // table 86zk, at most 3 rows

}  // namespace qm
