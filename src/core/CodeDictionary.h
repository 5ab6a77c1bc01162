#pragma once
// The code dictionary (lib/qm86.mdb): prefix lookups of Wubi-86 codes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

struct CodeDictionary {
    sqlite3* CodeDb = nullptr;
    std::array<std::u32string, 5> MatchText;
    std::array<std::u32string, 5> MatchCode;
    std::int16_t MatchCount = 0;

    // One prepared prefix query per table (86dz, 86cz, 86zk), made when the
    // dictionary opens and finalised when it closes.
    std::array<sqlite3_stmt*, 3> queries{};
    // A missing dictionary is reported once per run, not on every screen.
    bool missingReported = false;
};

struct Program;

// Opens program folder + "\lib\qm86.mdb" read-only (closing an earlier handle).
// When it cannot be opened, says so (message box and stderr) and leaves CodeDb
// null; lookups then find nothing.
void OpenCodeDb(Program& p);
void CloseCodeDb(Program& p);
void LookupChars(Program& p, std::u32string_view code);  // table 86dz, at most 4 rows
void LookupWords(Program& p, std::u32string_view code);  // table 86cz, at most 3 rows
void LookupAll(Program& p, std::u32string_view code);    // table 86zk, at most 3 rows

// Opens a dictionary file read-only and prepares its queries into `dict`
// (closing what `dict` held). False when the file is missing or unusable.
bool OpenDictionaryFile(CodeDictionary& dict, const std::string& realPath);
void CloseDictionary(CodeDictionary& dict);

}  // namespace qm
