#pragma once
// A small program folder on disk for tests: a code dictionary with the rows
// given and practice files in code page 936.
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Encoding.h"
#include "support/TempFolder.h"

namespace qm::testing {

struct DictRow {
    std::string text;  // UTF-8
    std::string code;
};

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name) : folder_(name), path_(folder_.Path()) {
        std::filesystem::create_directories(path_ / "lib");
        std::filesystem::create_directories(path_ / "source");
    }

    const std::filesystem::path& Path() const { return path_; }

    // lib/qm86.mdb with the three tables and what each offers for a prefix:
    // the first rows by code whose code begins with it (rows of one code in
    // the order given), four for 86dz, three for 86cz and 86zk; and the
    // characters' ranking, in the order given.
    void WriteDictionary(const std::vector<DictRow>& chars, const std::vector<DictRow>& words = {}) {
        sqlite3* db = nullptr;
        if (sqlite3_open((path_ / "lib" / "qm86.mdb").c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite");
        auto exec = [db](const std::string& sql) {
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
        };
        exec("BEGIN");
        auto table = [&](const std::string& name, const std::vector<DictRow>& rows, std::size_t offered) {
            exec("CREATE TABLE \"" + name + "\" (HZ TEXT NOT NULL, QM TEXT NOT NULL)");
            for (const auto& r : rows) exec("INSERT INTO \"" + name + "\" VALUES ('" + r.text + "', '" + r.code + "')");
            exec("CREATE INDEX \"" + name + "_QM\" ON \"" + name + "\" (QM)");
            std::vector<DictRow> byCode = rows;
            std::stable_sort(byCode.begin(), byCode.end(),
                             [](const DictRow& a, const DictRow& b) { return a.code < b.code; });
            std::map<std::string, std::vector<const DictRow*>> offers;
            for (const auto& r : byCode)
                for (std::size_t len = 0; len <= r.code.size(); ++len)
                    if (auto& o = offers[r.code.substr(0, len)]; o.size() < offered) o.push_back(&r);
            exec("CREATE TABLE \"" + name + "_top\" (P TEXT NOT NULL, K INTEGER NOT NULL, HZ TEXT NOT NULL, " +
                 "QM TEXT NOT NULL, PRIMARY KEY (P, K)) WITHOUT ROWID");
            for (const auto& [prefix, offer] : offers)
                for (std::size_t k = 0; k < offer.size(); ++k)
                    exec("INSERT INTO \"" + name + "_top\" VALUES ('" + prefix + "', " + std::to_string(k) + ", '" +
                         offer[k]->text + "', '" + offer[k]->code + "')");
        };
        table("86dz", chars, 4);
        table("86cz", words, 3);
        std::vector<DictRow> all = chars;
        all.insert(all.end(), words.begin(), words.end());
        table("86zk", all, 3);
        // The characters ranked in the order given.
        exec("CREATE TABLE \"86dz_rank\" (R INTEGER PRIMARY KEY, HZ TEXT NOT NULL)");
        std::vector<std::string> ranked;
        for (const auto& r : chars)
            if (std::find(ranked.begin(), ranked.end(), r.text) == ranked.end()) ranked.push_back(r.text);
        for (std::size_t i = 0; i < ranked.size(); ++i)
            exec("INSERT INTO \"86dz_rank\" VALUES (" + std::to_string(i) + ", '" + ranked[i] + "')");
        exec("COMMIT");
        sqlite3_close(db);
    }

    // A practice file from UTF-8 lines, written in code page 936 with CR LF.
    void WriteText(const std::string& relative, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& l : lines) {
            std::string gbk;
            U32ToCp936(Utf8ToU32(l), gbk);
            bytes += gbk + "\r\n";
        }
        std::ofstream(path_ / relative, std::ios::binary) << bytes;
    }

private:
    TempFolder folder_;
    std::filesystem::path path_;
};

}  // namespace qm::testing
