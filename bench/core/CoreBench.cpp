// Lookups run on every key a learner types; the practice-line reader at the
// end of every line. Both against the program folder this build generated.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Splits.h"
#include "platform/Encoding.h"
#include "platform/TextFiles.h"
#include "platform/headless/Headless.h"
#include "support/InstalledFolder.h"
#include "support/Rig.h"

namespace {

namespace fs = std::filesystem;
using namespace qm;

fs::path Folder() { return qm::testing::InstalledFolder(); }

constexpr const char* kAppPath = "C:\\qm";

struct BenchRig : qm::testing::Rig {
    BenchRig() : Rig(Folder(), qm::testing::Files::Disk, kAppPath) {}
    Program& p = program;
};

BenchRig& TheRig() {
    static BenchRig rig;
    if (!rig.p.dict.CodeDb.IsOpen()) OpenCodeDb(rig.p);
    return rig;
}

constexpr const char* kTables[3] = {"86dz", "86cz", "86zk"};
constexpr std::size_t kLimits[3] = {4, 3, 3};

struct Row {
    std::string code;
    std::u32string text;
    std::string prefix;  // rows offered for a prefix only
};

// Rows straight from the file: with `offers`, what each prefix offers, by
// prefix and then in the order offered; otherwise the table in stored order.
const std::vector<Row>& Rows(int table, bool offers = false) {
    static std::map<std::pair<int, bool>, std::vector<Row>> cache;
    auto& rows = cache[{table, offers}];
    if (!rows.empty()) return rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2((Folder() / "lib" / "qm86.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    const std::string sql = offers ? std::string("SELECT QM, HZ, P FROM \"") + kTables[table] + "_top\" ORDER BY P, K"
                                   : std::string("SELECT QM, HZ, '' FROM \"") + kTables[table] + "\" ORDER BY rowid";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                        Utf8ToU32(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))),
                        reinterpret_cast<const char*>(sqlite3_column_text(q, 2))});
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

// Up to 256 distinct code prefixes of the given length found in the table,
// spread evenly over it, as typed codes.
const std::vector<std::u32string>& Codes(int table, std::size_t length) {
    static std::map<std::pair<int, std::size_t>, std::vector<std::u32string>> cache;
    auto& codes = cache[{table, length}];
    if (!codes.empty()) return codes;
    std::vector<std::string> all;
    for (const Row& r : Rows(table))
        if (r.code.size() >= length && (all.empty() || all.back() != r.code.substr(0, length)))
            all.push_back(r.code.substr(0, length));
    all.erase(std::unique(all.begin(), all.end()), all.end());
    const std::size_t step = std::max<std::size_t>(1, all.size() / 256);
    for (std::size_t i = 0; i < all.size(); i += step) codes.push_back(Utf8ToU32(all[i]));
    return codes;
}

constexpr CodeTable kLookups[3] = {CodeTable::Chars, CodeTable::Words, CodeTable::All};

// args: table, code length
void BM_Lookup(benchmark::State& state) {
    const int table = static_cast<int>(state.range(0));
    const auto& codes = Codes(table, static_cast<std::size_t>(state.range(1)));
    Program& p = TheRig().p;
    std::size_t i = 0;
    Matches m;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Lookup(p, kLookups[table], codes[i], m));
        if (++i == codes.size()) i = 0;
    }
    state.SetLabel(std::string(kTables[table]) + ", " + std::to_string(codes.size()) + " codes");
}

// The physical floor: binary search in a sorted in-memory array of the same
// offered rows, copying the same rows into the same result arrays.
void BM_SortedArrayFloor(benchmark::State& state) {
    const int table = static_cast<int>(state.range(0));
    const auto& rows = Rows(table, true);
    const auto& codes = Codes(table, static_cast<std::size_t>(state.range(1)));
    std::vector<std::string> typed;
    for (const auto& c : codes) typed.push_back(U32ToUtf8(c));
    std::array<std::u32string, 5> text, code;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& prefix = typed[i];
        auto it = std::lower_bound(rows.begin(), rows.end(), prefix,
                                   [](const Row& r, const std::string& p) { return r.prefix < p; });
        std::size_t n = 0;
        for (; it != rows.end() && n < kLimits[table] && it->prefix == prefix; ++it, ++n) {
            text[n] = it->text;
            code[n] = Utf8ToU32(it->code);
        }
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(text);
        if (++i == typed.size()) i = 0;
    }
    state.SetLabel(kTables[table]);
}

void LookupArgs(benchmark::internal::Benchmark* b) {
    for (int table = 0; table < 3; ++table)
        for (int length = 1; length <= 4; ++length) b->Args({table, length});
}
BENCHMARK(BM_Lookup)->Apply(LookupArgs);
BENCHMARK(BM_SortedArrayFloor)->Apply(LookupArgs);

// The largest character file, by number of lines.
std::pair<std::string, long> LargestCharFile() {
    std::pair<std::string, long> best{"", 0};
    for (const char* name : {"jianma1.txt", "jianma2.txt", "jianma3.txt", "nojianma.txt", "hz1500.txt"}) {
        auto r = DiskTextFiles(TheRig().assets, TheRig().reports)
                     .Open(std::string(kAppPath) + "\\source\\" + name, AssetKind::PracticeText);
        long lines = 0;
        while (r && !r->AtEnd()) {
            r->ReadLine();
            ++lines;
        }
        if (lines > best.second) best = {name, lines};
    }
    return best;
}

// The position to start from: 0 stands for the file's last line (every line
// read and drawn for); 8710 is the largest the short-code screen lets stand
// when a source button is clicked, far past the end of any of these files,
// which are then read round and round until that many lines have gone by.
void BM_PickCharLine(benchmark::State& state) {
    static const auto largest = LargestCharFile();
    BenchRig& rig = TheRig();
    const std::string path = rig.p.FullPath("\\source\\" + largest.first);
    const auto start = static_cast<std::int16_t>(state.range(0) == 0 ? largest.second : state.range(0));
    for (auto _ : state) {
        rig.p.texts.CharLinePos = start;
        PickCharLine(rig.p, path);
        benchmark::DoNotOptimize(rig.p.texts.CharCells);
    }
    const std::string lines = std::to_string(largest.second);
    state.SetLabel(largest.first + (start <= largest.second
                                        ? " line " + std::to_string(start) + " of " + lines
                                        : ", " + std::to_string(start) + " lines read round its " + lines));
}
BENCHMARK(BM_PickCharLine)->Arg(1)->Arg(0)->Arg(8710);

// The next line of the largest practice file the program reads, one line of
// LargestFile bytes, as a learner's own file might be: the time the
// screen stops answering at the end of every portion.
void BM_PickCharLineLargestFile(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("qm-bench-large-" + std::to_string(::getpid()));
    fs::create_directories(folder / "source");
    {
        std::string line;
        while (line.size() + 2 <= LargestFile(AssetKind::PracticeText)) line += "\xCE\xE5";  // 五
        std::ofstream(folder / "source" / "one.txt", std::ios::binary) << line;
    }
    qm::testing::Rig rig(folder, qm::testing::Files::Disk);
    const std::string path = rig.program.FullPath("\\source\\one.txt");
    for (auto _ : state) {
        rig.program.texts.CharLinePos = 1;
        PickCharLine(rig.program, path);
        benchmark::DoNotOptimize(rig.program.texts.CharCells);
    }
    state.SetLabel(std::to_string(LargestFile(AssetKind::PracticeText)) + " bytes in one line");
    fs::remove_all(folder);
}
BENCHMARK(BM_PickCharLineLargestFile)->Unit(benchmark::kMillisecond);

// The split data of the whole character set: reading lib/splits.txt as a
// window does the first time it wants a split, then the splits of a
// notebook page (15 characters, each taken apart on first asking).
void BM_SplitLibraryLoad(benchmark::State& state) {
    const fs::path file = Folder() / "lib" / "splits.txt";
    const bool withPage = state.range(0) != 0;
    std::size_t size = 0, found = 0;
    for (auto _ : state) {
        const auto library = SplitLibrary::Load(file);
        if (!library) {
            state.SkipWithError("no lib/splits.txt");
            return;
        }
        size = library->Size();
        found = 0;
        if (withPage)
            for (char32_t c : std::u32string(U"凹卷应赢曹国这想端常最谢都明好")) found += library->Find(c) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["splits"] = static_cast<double>(size);
    state.counters["found"] = static_cast<double>(found);
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_SplitLibraryLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
