// Builds the program folder's code dictionary (lib/qm86.mdb) and the practice
// texts of the short-code, word and vocabulary drills (source/*.txt) from the
// Rime Wubi-86 table, ranked by an everyday word list with counts.
//
//   qm_dictgen <wubi86.dict.yaml> <word list> <program folder> <folder of curated lists>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "DictFile.h"
#include "Frequencies.h"
#include "PracticeTexts.h"
#include "TextFile.h"
#include "WubiTable.h"
#include "platform/Encoding.h"

namespace fs = std::filesystem;
using namespace qm::dict;

namespace {

std::string Utf8(char32_t c) { return qm::U32ToUtf8(std::u32string(1, c)); }

// GB2312 and the characters added by hand, each of which must be new and
// have a code.
CharacterSet ReadCharacterSet(const fs::path& list, Cp936& cp936) {
    CharacterSet set = CharacterSet::Gb2312(cp936);
    auto in = OpenInput(list);
    for (char32_t c : ReadCharacterList(in)) {
        if (set.Contains(c)) throw std::runtime_error(list.string() + ": in GB2312 or listed twice: " + Utf8(c));
        set.Add(c);
    }
    return set;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <wubi86.dict.yaml> <word list> <program folder> <curated lists folder>\n",
                     argv[0]);
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const fs::path yaml = argv[1], wordList = argv[2], folder = argv[3], data = argv[4];
        Cp936 cp936;
        Frequencies frequencies;
        {
            auto in = OpenInput(wordList);
            frequencies = Frequencies::Read(in);
        }
        if (frequencies.Size() < 10000) throw std::runtime_error("too few words with counts in " + wordList.string());
        const CharacterSet set = ReadCharacterSet(data / "added_characters.txt", cp936);
        ParseReport report;
        WubiTable table;
        {
            auto in = OpenInput(yaml);
            table = ParseWubiDict(in, cp936, set, frequencies, &report);
        }
        for (char32_t c : set.Added())
            if (table.chars.CodesOf(std::u32string(1, c)).empty())
                throw std::runtime_error("added_characters.txt: no code in the table for " + Utf8(c));
        Curated curated;
        {
            auto in = OpenInput(data / "vocabulary.txt");
            curated.vocabulary = ReadCuratedList(in, false);
        }
        {
            auto in = OpenInput(data / "leave_out.txt");
            for (auto& w : ReadCuratedList(in, true)) curated.leaveOut.insert(std::move(w));
        }

        auto files = MakePracticeTexts(table, curated);
        WriteDictionary(table, folder / "lib" / "qm86.mdb");
        fs::create_directories(folder / "source");
        for (const auto& f : files) WriteCp936Lines(folder / "source" / f.name, f.lines, cp936);

        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        std::printf("qm86.mdb: 86dz %zu rows, 86cz %zu rows, 86zk %zu rows, %ju bytes\n", table.chars.Rows().size(),
                    table.words.Rows().size(), table.all.Rows().size(),
                    static_cast<std::uintmax_t>(fs::file_size(folder / "lib" / "qm86.mdb")));
        std::printf("prefixes offering rows: 86dz %zu, 86cz %zu, 86zk %zu\n", table.chars.Offers().size(),
                    table.words.Offers().size(), table.all.Offers().size());
        std::printf(
            "left out: %zu disabled, %zu codes outside a-y, %zu not code page 936, %zu outside the character set, "
            "%zu duplicates, %zu malformed\n",
            report.comments, report.badCodes, report.notCp936, report.outsideSet, report.duplicates, report.malformed);
        for (const auto& f : files) std::printf("source/%s: %zu lines\n", f.name.c_str(), f.lines.size());
        std::printf("built in %lld ms\n", static_cast<long long>(ms));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_dictgen: %s\n", e.what());
        return 1;
    }
}
