#pragma once
// A small program folder on disk for tests: a code dictionary with the rows
// given (stored in the order given) and practice files in code page 936.
#include <sqlite3.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Encoding.h"

namespace qm::testing {

struct DictRow {
    std::string text;  // UTF-8
    std::string code;
};

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name) {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "lib");
        std::filesystem::create_directories(path_ / "source");
    }
    ~ProgramFolder() { std::filesystem::remove_all(path_); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // lib/qm86.mdb with the three tables; rows of 86dz, 86cz, 86zk in stored order.
    void WriteDictionary(const std::vector<DictRow>& chars, const std::vector<DictRow>& words = {}) {
        sqlite3* db = nullptr;
        if (sqlite3_open((path_ / "lib" / "qm86.mdb").c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite");
        auto exec = [db](const std::string& sql) {
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
        };
        exec("BEGIN");
        auto table = [&](const char* name, const std::vector<DictRow>& rows) {
            exec(std::string("CREATE TABLE \"") + name + "\" (HZ TEXT NOT NULL, QM TEXT NOT NULL)");
            for (const auto& r : rows)
                exec(std::string("INSERT INTO \"") + name + "\" VALUES ('" + r.text + "', '" + r.code + "')");
            exec(std::string("CREATE INDEX \"") + name + "_QM\" ON \"" + name + "\" (QM)");
        };
        table("86dz", chars);
        table("86cz", words);
        std::vector<DictRow> all = chars;
        all.insert(all.end(), words.begin(), words.end());
        table("86zk", all);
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
    std::filesystem::path path_;
};

}  // namespace qm::testing
