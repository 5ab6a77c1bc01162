// A program killed while typing: the record loses at most the last second of
// items and stays a sound database. The typist is a child process typing on
// the short-code screen through the headless runtime; it is killed with
// SIGKILL at a random moment once its record file is there, and the file is
// checked after every kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "drills/shortcodes/Formjm.h"
#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "support/AppRig.h"
#include "support/ProgramFolder.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

// What the typist tells the test through shared memory.
struct Typed {
    std::atomic<std::int64_t> items{0};
    std::atomic<std::int64_t> itemsOneSecondAgo{0};  // typed before the last full second
    std::atomic<bool> ready{false};                  // the record's file is there: the kill may come
};

[[noreturn]] void TypeUntilKilled(const fs::path& programFolder, const fs::path& record, Typed& typed) {
    qm::testing::AppRig rig(programFolder, qm::testing::Files::Disk);
    headless::RecordingReports reports;
    RecordStore store(record, reports);
    rig.program.record = &store;
    rig.random.fallback = 0.5;
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);
    rig.windows.Show(jm);
    headless::Click(jm, jm.Nav("ImageJm1"));
    // Every quarter second the count is noted; the one noted at least 1.25 s
    // ago is what must be on disk after a kill.
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::int64_t>> marks;
    std::int64_t done = 0;
    for (;;) {
        headless::Type(jm, done % 3 == 0 ? "aa " : "gk ");  // right and wrong by turns
        typed.items = ++done;
        // The record's writer makes the file when the first item reaches it; a
        // busy machine may take long for that, so the test waits for the file.
        if (!typed.ready.load(std::memory_order_relaxed) && fs::exists(record)) typed.ready = true;
        const auto now = std::chrono::steady_clock::now();
        if (marks.empty() || now - marks.back().first >= std::chrono::milliseconds(250)) marks.emplace_back(now, done);
        for (auto it = marks.rbegin(); it != marks.rend(); ++it)
            if (now - it->first >= std::chrono::milliseconds(1250)) {
                typed.itemsOneSecondAgo = it->second;
                break;
            }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

std::int64_t Scalar(sqlite3* db, const char* sql) {
    SqliteStatement q = PrepareSqlite(db, sql);
    return q && sqlite3_step(q.get()) == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : -1;
}

TEST(RecordKill, KilledAtRandomMomentsTheFileStaysSoundAndKeepsAllButTheLastSecond) {
    qm::testing::ProgramFolder folder("qm-record-kill");
    folder.WriteDictionary({{"事", "gk"}, {"工", "a"}, {"式", "aa"}});
    const std::string line = "事工式事工式事工式事工式事工式事工式事工式事工式";
    folder.WriteText("source/jianma1.txt", {line, line, line});
    const fs::path record = fs::temp_directory_path() / ("qm-record-kill-" + std::to_string(::getpid()) + ".sqlite");
    fs::remove(record);
    auto* typed = static_cast<Typed*>(
        mmap(nullptr, sizeof(Typed), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(typed, MAP_FAILED);

    std::mt19937 draw(20240914);
    std::int64_t before = 0;  // items on disk before this round
    std::int64_t typedAll = 0, mostLost = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        new (typed) Typed{};
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) TypeUntilKilled(folder.Path(), record, *typed);
        // The random moment is counted from the typist's start-up, however long that takes.
        const auto startUp = std::chrono::steady_clock::now();
        while (!typed->ready.load() && std::chrono::steady_clock::now() - startUp < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!typed->ready.load()) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        ASSERT_TRUE(typed->ready.load()) << "the typist made no record file within 60 s";
        // Most rounds are short; every tenth runs long enough to test the second.
        const int ms = round % 10 == 9 ? 1600 + static_cast<int>(draw() % 400) : 20 + static_cast<int>(draw() % 250);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const std::int64_t safe = typed->itemsOneSecondAgo.load();
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        SqliteDb db = OpenSqlite(record.string(), SQLITE_OPEN_READWRITE);
        ASSERT_TRUE(db);
        SqliteStatement check = PrepareSqlite(db.get(), "PRAGMA integrity_check");
        ASSERT_EQ(sqlite3_step(check.get()), SQLITE_ROW);
        ASSERT_EQ(SqliteText(check.get(), 0), "ok");
        // A file killed before its tables were made (the first start, nothing typed) holds no items.
        const std::int64_t items = std::max<std::int64_t>(0, Scalar(db.get(), "SELECT COUNT(*) FROM item"));
        // Items typed more than a second before the kill were written.
        EXPECT_GE(items - before, safe) << "typed " << typed->items.load();
        EXPECT_LE(items - before, typed->items.load());
        typedAll += typed->items.load();
        mostLost = std::max(mostLost, typed->items.load() - (items - before));
        before = items;
    }
    std::printf("100 kills: %lld items typed, %lld on disk, at most %lld lost in one kill\n",
                static_cast<long long>(typedAll), static_cast<long long>(before), static_cast<long long>(mostLost));
    munmap(typed, sizeof(Typed));
    fs::remove(record);
    fs::remove(fs::path(record.string() + "-wal"));
    fs::remove(fs::path(record.string() + "-shm"));
}

}  // namespace
