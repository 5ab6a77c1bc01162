// The adaptive drill over a long record: the learner model built from
// 1 000 000 items over every ranked character and 100 000 words, the memory
// it holds, the choice of a portion of 24 cells from it, and the model read
// from a record file of that size as the drill's first opening does.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/AdaptivePractice.h"
#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "support/InstalledFolder.h"
#include "support/ManualRecordClock.h"

namespace {

using namespace qm;
namespace fs = std::filesystem;

constexpr int kItems = 1'000'000;
constexpr std::size_t kWords = 100'000;
constexpr std::int64_t kFirst = 1'690'000'000'000;

const CodeDictionary& Dictionary() {
    static CodeDictionary dictionary;
    if (!dictionary.IsOpen()) dictionary.Open((qm::testing::InstalledFolder() / "lib" / "qm86.mdb").string());
    return dictionary;
}

// 1 000 000 hand-ins: half of them characters (every ranked one, the
// frequent ones most), half words of two to four of them (100 000 kinds),
// a tenth wrong, in sittings of 500 items eight hours apart.
struct History {
    std::vector<StoredItem> items;
    std::int64_t end = 0;
};

const History& TheHistory(const Lexicon& lexicon) {
    static const History history = [&] {
        History h;
        const auto& ranked = lexicon.Ranked();
        std::vector<std::u32string> words;
        words.reserve(kWords);
        // Distinct words: the first two characters differ from word to word.
        for (std::size_t i = 0; words.size() < kWords; ++i) {
            std::u32string w{ranked[i % 300], ranked[(i / 300 + 7 * i) % ranked.size()]};
            for (std::size_t k = 2; k < 2 + i % 3; ++k) w += ranked[(i * 31 + k) % ranked.size()];
            words.push_back(std::move(w));
        }
        std::mt19937 random(86);
        std::int64_t at = kFirst;
        h.items.reserve(kItems);
        for (int n = 0; n < kItems; ++n) {
            StoredItem item;
            item.id = n + 1;
            if (n % 2 == 0) {
                // Squaring a uniform draw favours the front of the ranking.
                const double u = std::uniform_real_distribution<double>(0, 1)(random);
                item.target =
                    std::u32string(1, ranked[static_cast<std::size_t>(u * u * static_cast<double>(ranked.size()))]);
            } else {
                item.target = words[static_cast<std::size_t>(n / 2) % kWords];
            }
            item.right = random() % 10 != 0;
            item.gapMs = n % 500 == 0 ? 0 : item.right ? 800 + random() % 2200 : 3000 + random() % 2000;
            const auto codes = lexicon.KnownCodesOf(item.target);
            item.letters = codes.empty() ? "abcd" : codes.back();
            if (!item.right) item.letters.back() = item.letters.back() == 'a' ? 'b' : 'a';
            at += n % 500 == 0 ? 8 * 3'600'000 : item.gapMs;
            item.at = at;
            h.items.push_back(std::move(item));
        }
        h.end = at;
        return h;
    }();
    return history;
}

struct Built {
    Lexicon lexicon;
    LearnerModel model;
    std::int64_t now = 0;
    double buildMs = 0, modelMb = 0;
};

Built& TheModel() {
    static Built* built = [] {
        auto* b = new Built;
        if (!b->lexicon.Load(Dictionary())) return b;
        const Lexicon::WordsFrom words(b->lexicon, Dictionary());
        const History& h = TheHistory(b->lexicon);
        // The codes of the missed words are looked up first, so the memory
        // measured is the model's own.
        for (const StoredItem& item : h.items)
            if (!item.right) b->lexicon.CodesOf(item.target);
        const std::size_t before = mallinfo2().uordblks;
        const auto start = std::chrono::steady_clock::now();
        for (const StoredItem& item : h.items) LearnStored(b->model, b->lexicon, item);
        b->buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        b->modelMb = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        b->now = h.end + learner::kDayMs;
        return b;
    }();
    return *built;
}

void BM_PlanPortionOverAMillionItems(benchmark::State& state) {
    Built& b = TheModel();
    if (!b.lexicon.Loaded()) {
        state.SkipWithError("no dictionary in the program folder");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(PlanPortion(b.model, b.lexicon, b.now));
    std::size_t characters = 0;
    for (const auto& [text, item] : b.model.AllItems()) characters += text.size() == 1;
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["words"] = static_cast<double>(b.model.AllItems().size() - characters);
    state.counters["model_MB"] = b.modelMb;
    state.counters["learn_1M_ms"] = b.buildMs;
}
BENCHMARK(BM_PlanPortionOverAMillionItems)->Unit(benchmark::kMillisecond);

// The first opening of the drill in a run: every item read from the record
// file and learned.
void BM_CatchUpFromARecordOfAMillionItems(benchmark::State& state) {
    Lexicon lexicon;
    if (!lexicon.Load(Dictionary())) {
        state.SkipWithError("no dictionary in the program folder");
        return;
    }
    const fs::path file = fs::temp_directory_path() / ("qm-learner-bench-" + std::to_string(::getpid()) + ".sqlite");
    headless::RecordingReports reports;
    {
        qm::testing::ManualRecordClock clock{kFirst};
        RecordStore store(file, reports, clock);
        for (const StoredItem& item : TheHistory(lexicon).items) {
            clock.Set(item.at);
            store.Item({"Formjm", "adaptive", item.target, item.right ? item.target : U"工", item.letters, item.right});
        }
        store.Flush();
    }
    for (auto _ : state) {
        RecordStore store(file, reports);
        AdaptivePractice practice;
        practice.CatchUp(&store, Dictionary());
        benchmark::DoNotOptimize(practice.Model().HandIns());
    }
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ignored);
}
BENCHMARK(BM_CatchUpFromARecordOfAMillionItems)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
