#include "core/CodeDictionary.h"

#include <sqlite3.h>

#include <cctype>

#include "core/Program.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

enum TableId { kChars = 0, kWords = 1, kAll = 2 };

// Beside each table the dictionary stores, for every prefix P, the rows a
// lookup offers, numbered by K in the order offered; the primary key (P, K)
// gives them by one index seek, without a sort step.
constexpr const char* kQueries[3] = {
    "SELECT HZ, QM FROM \"86dz_top\" WHERE P = ?1 ORDER BY K LIMIT 4",
    "SELECT HZ, QM FROM \"86cz_top\" WHERE P = ?1 ORDER BY K LIMIT 3",
    "SELECT HZ, QM FROM \"86zk_top\" WHERE P = ?1 ORDER BY K LIMIT 3",
};
constexpr int kLimits[3] = {4, 3, 3};

// The code lower-cased (the game passes capitals). False when it holds
// anything but letters: stored codes are letters only, so nothing can match.
bool LowerCode(std::u32string_view code, std::string& low) {
    low.clear();
    for (char32_t c : code) {
        if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
        if (c < U'a' || c > U'z') return false;
        low.push_back(static_cast<char>(c));
    }
    return true;
}

void Lookup(CodeDictionary& d, TableId table, std::u32string_view code) {
    const int limit = kLimits[table];
    int i = 0;
    std::string low;
    sqlite3_stmt* q = d.queries[table];
    if (q && LowerCode(code, low)) {
        sqlite3_bind_text(q, 1, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
        while (i < limit && sqlite3_step(q) == SQLITE_ROW) {
            auto text = [q](int col) {
                const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(q, col));
                return Utf8ToU32(s ? std::string_view(s, static_cast<std::size_t>(sqlite3_column_bytes(q, col)))
                                   : std::string_view());
            };
            d.MatchText[static_cast<std::size_t>(i)] = text(0);
            d.MatchCode[static_cast<std::size_t>(i)] = text(1);
            ++i;
        }
        sqlite3_reset(q);
        sqlite3_clear_bindings(q);
    }
    if (i == 0) {
        // Nothing found empties every slot; otherwise slots past the rows
        // found keep what an earlier lookup left.
        d.MatchText.fill(std::u32string());
        d.MatchCode.fill(std::u32string());
    }
    d.MatchCount = static_cast<std::int16_t>(i);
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

bool OpenDictionaryFile(CodeDictionary& dict, const std::string& realPath) {
    CloseDictionary(dict);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ImmutableUri(realPath).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    dict.CodeDb = db;
    // Map the whole file (a few megabytes) so pages come from memory, not reads.
    sqlite3_exec(db, "PRAGMA mmap_size = 67108864", nullptr, nullptr, nullptr);
    for (int t = 0; t < 3; ++t) {
        if (sqlite3_prepare_v3(db, kQueries[t], -1, SQLITE_PREPARE_PERSISTENT,
                               &dict.queries[static_cast<std::size_t>(t)], nullptr) != SQLITE_OK) {
            CloseDictionary(dict);  // not a dictionary (or not one of ours)
            return false;
        }
    }
    return true;
}

void CloseDictionary(CodeDictionary& dict) {
    for (auto& q : dict.queries) {
        sqlite3_finalize(q);
        q = nullptr;
    }
    sqlite3_close(dict.CodeDb);
    dict.CodeDb = nullptr;
}

void OpenCodeDb(Program& p) {
    const std::string path = p.FullPath("\\lib\\qm86.mdb");
    auto real = p.sv.assets.Resolve(path);
    if (real && OpenDictionaryFile(p.dict, real->string())) return;
    CloseDictionary(p.dict);
    ReportMissing(AssetKind::Dictionary, path);
    if (!p.dict.missingReported) {
        p.dict.missingReported = true;
        std::u32string text = U"Could not open the code dictionary ";
        text += Utf8ToU32(p.sv.assets.Describe(path));
        text += U". Typed codes will find no characters.";
        p.sv.system.ErrorBox(text, U"五笔练习");
    }
}

void CloseCodeDb(Program& p) { CloseDictionary(p.dict); }

void LookupChars(Program& p, std::u32string_view code) { Lookup(p.dict, kChars, code); }
void LookupWords(Program& p, std::u32string_view code) { Lookup(p.dict, kWords, code); }
void LookupAll(Program& p, std::u32string_view code) { Lookup(p.dict, kAll, code); }

}  // namespace qm
