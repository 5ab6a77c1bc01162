#pragma once
// A small program folder on disk for tests: a code dictionary with the rows
// given and practice files in code page 936.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "DictFile.h"
#include "WubiTable.h"
#include "platform/Encoding.h"
#include "support/Cp936Lines.h"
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

    // lib/qm86.mdb as the dictionary builder writes it, from the rows given:
    // each prefix offers the first rows by code whose code begins with it
    // (rows of one code in the order given), four for 86dz, three for 86cz
    // and 86zk; the characters are ranked in the order given.
    void WriteDictionary(const std::vector<DictRow>& chars, const std::vector<DictRow>& words = {}) {
        std::vector<dict::Entry> charRows = Entries(chars, 0), wordRows = Entries(words, chars.size());
        std::vector<dict::Entry> all = charRows;
        all.insert(all.end(), wordRows.begin(), wordRows.end());
        std::vector<std::u32string> ranked;
        for (const dict::Entry& e : charRows)
            if (std::find(ranked.begin(), ranked.end(), e.text) == ranked.end()) ranked.push_back(e.text);
        const dict::WubiTable table{dict::Table(std::move(charRows), dict::kCharCandidates, dict::OfferOrder::Code),
                                    dict::Table(std::move(wordRows), dict::kWordCandidates, dict::OfferOrder::Code),
                                    dict::Table(std::move(all), dict::kAllCandidates, dict::OfferOrder::Code)};
        dict::WriteDictionary(table, path_ / "lib" / "qm86.mdb", ranked);
    }

    // A practice file from UTF-8 lines, written in code page 936 with CR LF.
    void WriteText(const std::string& relative, const std::vector<std::string>& lines) {
        std::ofstream(path_ / relative, std::ios::binary) << Cp936Lines(lines);
    }

private:
    // Rows numbered from `first` in the order given, which breaks ties within a code.
    static std::vector<dict::Entry> Entries(const std::vector<DictRow>& rows, std::size_t first) {
        std::vector<dict::Entry> entries;
        for (const DictRow& r : rows) entries.push_back({.text = Utf8ToU32(r.text), .code = r.code, .line = first++});
        return entries;
    }

    TempFolder folder_;
    std::filesystem::path path_;
};

}  // namespace qm::testing
