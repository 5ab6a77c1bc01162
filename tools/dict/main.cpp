// Builds the program folder's code dictionary (lib/qm86.mdb) and the practice
// texts of the short-code, word and vocabulary drills (source/*.txt) from the
// Rime Wubi-86 table.
//
//   qm_dictgen <wubi86.dict.yaml> <program folder> <folder of curated lists>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "DictFile.h"
#include "PracticeTexts.h"
#include "WubiTable.h"

namespace fs = std::filesystem;
using namespace qm::dict;

namespace {

std::ifstream OpenInput(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return in;
}

// Code page 936, every line ended by CR LF; written beside and renamed.
void WriteText(const fs::path& path, const std::vector<std::u32string>& lines, Cp936& cp936) {
    std::string bytes, line;
    for (const auto& text : lines) {
        if (!cp936.Encode(text, line)) throw std::runtime_error("not code page 936: " + path.string());
        bytes += line;
        bytes += "\r\n";
    }
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <wubi86.dict.yaml> <program folder> <curated lists folder>\n", argv[0]);
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const fs::path yaml = argv[1], folder = argv[2], data = argv[3];
        Cp936 cp936;
        ParseReport report;
        WubiTable table;
        {
            auto in = OpenInput(yaml);
            table = ParseWubiDict(in, cp936, &report);
        }
        Curated curated;
        {
            auto in = OpenInput(data / "vocabulary.txt");
            curated.vocabulary = ReadCuratedList(in, false);
        }
        {
            auto in = OpenInput(data / "leave_out.txt");
            for (auto& w : ReadCuratedList(in, true)) curated.leaveOut.insert(std::move(w));
        }

        auto files = MakePracticeTexts(table, cp936, curated);
        WriteDictionary(table, folder / "lib" / "qm86.mdb");
        fs::create_directories(folder / "source");
        for (const auto& f : files) WriteText(folder / "source" / f.name, f.lines, cp936);

        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        std::printf("qm86.mdb: 86dz %zu rows, 86cz %zu rows, 86zk %zu rows, %ju bytes\n", table.chars.Rows().size(),
                    table.words.Rows().size(), table.all.Rows().size(),
                    static_cast<std::uintmax_t>(fs::file_size(folder / "lib" / "qm86.mdb")));
        std::printf(
            "left out: %zu disabled, %zu codes outside a-y, %zu not code page 936, %zu duplicates, %zu malformed\n",
            report.comments, report.badCodes, report.notCp936, report.duplicates, report.malformed);
        for (const auto& f : files) std::printf("source/%s: %zu lines\n", f.name.c_str(), f.lines.size());
        std::printf("built in %lld ms\n", static_cast<long long>(ms));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_dictgen: %s\n", e.what());
        return 1;
    }
}
