#pragma once
// The keys a learner presses to hand an entry in, found with the program's
// own lookups: a prefix of one of the entry's codes and, unless a fourth
// letter leaves the entry alone, the number the hint shows it under.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/CodeDictionary.h"
#include "platform/Encoding.h"

namespace qm::testing {

// Every code of every entry of one table of a dictionary file ("86dz", "86cz", "86zk").
inline std::map<std::u32string, std::vector<std::string>> CodesByText(const std::filesystem::path& dictionary,
                                                                      const std::string& table) {
    std::map<std::u32string, std::vector<std::string>> codes;
    sqlite3* db = nullptr;
    sqlite3_stmt* q = nullptr;
    const std::string sql = "SELECT HZ, QM FROM \"" + table + "\"";
    if (sqlite3_open_v2(dictionary.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW)
            codes[Utf8ToU32(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)))].push_back(
                reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return codes;
}

// The shortest keys that hand `text` in where the hint offers `shown`
// candidates of the lookup in `table`; empty when no prefix offers it there.
inline std::string HandInKeys(Program& p, CodeTable table, const std::u32string& text,
                              const std::vector<std::string>& codes, int shown) {
    for (std::size_t len = 1; len <= 4; ++len)
        for (const std::string& code : codes) {
            if (code.size() < len) continue;
            const std::string prefix = code.substr(0, len);
            Matches m;
            Lookup(p, table, Utf8ToU32(prefix), m);
            for (int k = 0; k < std::min<int>(m.MatchCount, shown); ++k) {
                if (m.MatchText[static_cast<std::size_t>(k)] != text) continue;
                if (len == 4 && m.MatchCount == 1) return prefix;  // the fourth letter hands it in
                return prefix + static_cast<char>('1' + k);
            }
        }
    return {};
}

}  // namespace qm::testing
