// The record of practice on disk: sittings and items, when they are written,
// the mistakes notebook, the CSV, and the files it cannot use.
#include "platform/record/RecordStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Encoding.h"
#include "platform/headless/Headless.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    TempDir() {
        path = fs::temp_directory_path() / ("qm-record-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
    static inline int counter = 0;
};

// A clock the test moves by hand.
struct ManualClock {
    std::int64_t ms = 1'700'000'000'000;
    MillisClock Fn() {
        return [this] { return ms; };
    }
};

RecordedItem Item(const char* target, bool right, const char* letters = "", const char* screen = "Formjm",
                  const char* drill = "jianma1.txt") {
    return {screen, drill, Utf8ToU32(target), right ? Utf8ToU32(target) : U"x", letters, right};
}

// Counts rows through a connection of its own, as another reader would.
std::int64_t RowsOnDisk(const fs::path& file, const char* table) {
    SqliteDb db = OpenSqlite(file.string(), SQLITE_OPEN_READONLY);
    if (!db) return -1;
    SqliteStatement q = PrepareSqlite(db.get(), std::string("SELECT COUNT(*) FROM ") + table);
    return q && sqlite3_step(q.get()) == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : -1;
}

std::string IntegrityOf(const fs::path& file) {
    SqliteDb db = OpenSqlite(file.string(), SQLITE_OPEN_READONLY);
    SqliteStatement q = PrepareSqlite(db.get(), "PRAGMA integrity_check");
    return q && sqlite3_step(q.get()) == SQLITE_ROW ? std::string(SqliteText(q.get(), 0)) : "no answer";
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

class RecordStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.path / "data" / "qm" / "record.sqlite";
    headless::RecordingReports reports;
    ManualClock clock;
};

TEST_F(RecordStoreTest, SittingsFollowScreenAndDrillAndCountPracticeTimeWithoutLongPauses) {
    RecordStore store(file, reports, clock.Fn());
    ASSERT_TRUE(store.Usable());
    store.Item(Item("工", true, "a"));  // opens the sitting: no time before it
    clock.ms += 2000;
    store.Item(Item("中国", true, "khlg"));
    clock.ms += 90'000;  // a long pause counts as 30 s
    store.Item(Item("式", false, "aad"));
    clock.ms += 1000;
    store.Item(Item("一", true, "g", "Formjm", "jianma2.txt"));  // another drill: a new sitting
    store.EndSitting({1, 0, 1, 100, 5});
    clock.ms += 1000;
    store.Item(Item("一", true, "g", "Formjm", "jianma2.txt"));  // after the end: a new sitting again

    const std::vector<SittingRow> s = store.Sittings();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].drill, "jianma1.txt");
    EXPECT_EQ(s[0].items, 3);
    EXPECT_EQ(s[0].right, 2);
    EXPECT_EQ(s[0].chars, 4);  // 工 + 中国 + 式
    EXPECT_EQ(s[0].activeMs, 2000 + 30'000);
    EXPECT_DOUBLE_EQ(s[0].CharsPerMinute(), 4 * 60000.0 / 32000);
    EXPECT_NEAR(s[0].Accuracy(), 66.67, 0.01);
    EXPECT_EQ(s[1].drill, "jianma2.txt");
    EXPECT_EQ(s[1].items, 1);
    EXPECT_EQ(s[2].items, 1);
    EXPECT_LT(s[1].started, s[2].started);
    EXPECT_TRUE(reports.missing.empty());

    SqliteDb db = OpenSqlite(file.string(), SQLITE_OPEN_READONLY);
    SqliteStatement q = PrepareSqlite(db.get(), "SELECT shown_total, shown_percent, shown_seconds FROM sitting WHERE id = 2");
    ASSERT_EQ(sqlite3_step(q.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q.get(), 0), 1);
    EXPECT_EQ(sqlite3_column_int(q.get(), 1), 100);
    EXPECT_EQ(sqlite3_column_int(q.get(), 2), 5);
}

TEST_F(RecordStoreTest, ItemsReachTheDiskAtMostOnceASecondAndAtOnceOnAFlush) {
    RecordStore store(file, reports);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the writer is waiting now
    store.Item(Item("工", true));
    // The first write after a quiet second is not held back.
    ASSERT_TRUE(WaitFor([&] { return RowsOnDisk(file, "item") == 1; }, std::chrono::seconds(3)));
    store.Item(Item("式", true));
    store.Item(Item("节", true));
    // Within the second after that write, nothing more is written...
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(RowsOnDisk(file, "item"), 1);
    // ...and afterwards without being asked, in one go.
    EXPECT_TRUE(WaitFor([&] { return RowsOnDisk(file, "item") == 3; }, std::chrono::seconds(3)));

    store.Item(Item("一", true));
    store.Flush();  // leaving a screen: written before Flush returns
    EXPECT_EQ(RowsOnDisk(file, "item"), 4);
}

TEST_F(RecordStoreTest, EverythingIsWrittenWhenTheProgramEnds) {
    {
        RecordStore store(file, reports);
        for (int i = 0; i < 50; ++i) store.Item(Item("工", i % 2 == 0));
    }
    EXPECT_EQ(RowsOnDisk(file, "item"), 50);
    EXPECT_EQ(IntegrityOf(file), "ok");
    RecordStore again(file, reports);  // the same file opens again, with what it held
    EXPECT_EQ(again.ItemCount(), 50);
    EXPECT_EQ(again.Sittings().size(), 1u);
}

TEST_F(RecordStoreTest, NotebookTakesAMissAndLetsGoAfterFiveRightInARow) {
    struct Case {
        const char* name;
        std::string judged;  // per item: r right, w wrong
        bool inNotebook;
        int wrong, right, streak;
    };
    const Case cases[] = {
        {"right only never enters", "rrr", false, 0, 0, 0},
        {"a miss enters", "w", true, 1, 0, 0},
        {"four right after it stay", "wrrrr", true, 1, 4, 4},
        {"five right in a row leave", "wrrrrr", false, 0, 0, 0},
        {"a miss in between starts the row again", "wrrrrwrrrr", true, 2, 8, 4},
        {"after leaving, a miss enters afresh", "wrrrrrw", true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir own;
        RecordStore store(own.path / "r.sqlite", reports, clock.Fn());
        for (char j : c.judged) store.Item(Item("键", j == 'r', "kvt"));
        store.Item(Item("工", false, "aa"));  // another target, missed once
        const std::vector<NotebookRow> rows = store.Notebook(10);
        const auto it = std::find_if(rows.begin(), rows.end(), [](const NotebookRow& r) { return r.target == U"键"; });
        ASSERT_EQ(it != rows.end(), c.inNotebook);
        if (!c.inNotebook) continue;
        EXPECT_EQ(it->wrong, c.wrong);
        EXPECT_EQ(it->right, c.right);
        EXPECT_EQ(it->streak, c.streak);
    }
}

TEST_F(RecordStoreTest, NotebookListsTheMostMissedFirstAndIgnoresItemsWithoutText) {
    RecordStore store(file, reports, clock.Fn());
    for (const char* t : {"式", "节", "节", "节", "地", "地"}) store.Item(Item(t, false));
    store.Item(Item("", false));  // a screen that did not say what was to type
    RecordedItem sign = Item("，", false);
    sign.forNotebook = false;  // a sign no code types
    for (int i = 0; i < 4; ++i) store.Item(sign);
    const std::vector<NotebookRow> rows = store.Notebook(3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].target, U"节");
    EXPECT_EQ(rows[0].wrong, 3);
    EXPECT_EQ(rows[1].target, U"地");
}

TEST_F(RecordStoreTest, CsvHoldsEveryItemWithItsSittingQuotedWhereNeeded) {
    RecordStore store(file, reports, clock.Fn());
    store.Item({"Formwz", "set1", U"，", U"\"", "", false});  // a sign that needs quoting
    clock.ms += 1500;
    store.Item({"Formwz", "set1", U"春", U"春", "dwj", true});
    const fs::path csv = dir.path / "out" / "record.csv";
    ASSERT_TRUE(store.ExportCsv(csv));
    std::ifstream in(csv, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "sitting,screen,drill,time,target,candidate,letters,right,ms_since_previous\r");
    EXPECT_NE(lines[1].find(",Formwz,set1,"), std::string::npos);
    EXPECT_NE(lines[1].find(",，,\"\"\"\",,0,0\r"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(",春,春,dwj,1,1500\r"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[2].substr(0, 2), "1,");
}

// Files the record cannot use: reported once, and the drills go on.
TEST_F(RecordStoreTest, DamagedLockedOrForeignFilesAreReportedOnceAndPracticeGoesOn) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& d) {
             std::ofstream(d / "r.sqlite") << std::string(8192, 'x');
             return d / "r.sqlite";
         }},
        {"a database of a newer program",
         [](const fs::path& d) {
             SqliteDb db = OpenSqlite((d / "r.sqlite").string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
             sqlite3_exec(db.get(), "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
             return d / "r.sqlite";
         }},
        {"a folder where a file lies",
         [](const fs::path& d) {
             std::ofstream(d / "plain") << "x";
             return d / "plain" / "r.sqlite";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir own;
        headless::RecordingReports told;
        const fs::path f = c.make(own.path);
        RecordStore store(f, told, clock.Fn());
        EXPECT_FALSE(store.Usable());
        for (int i = 0; i < 3; ++i) store.Item(Item("工", false));
        store.EndSitting({});
        store.Flush();
        EXPECT_EQ(told.missing, std::vector<std::string>{"practice record " + f.string()});
        EXPECT_TRUE(store.Sittings().empty());
        EXPECT_FALSE(store.ExportCsv(own.path / "x.csv"));
    }
}

TEST_F(RecordStoreTest, ASecondProgramHoldingTheFileDelaysTheItemsWithoutLosingThem) {
    RecordStore store(file, reports);
    store.Flush();
    SqliteDb other = OpenSqlite(file.string(), SQLITE_OPEN_READWRITE);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.Item(Item("工", true));
    store.Flush();  // waits out the busy timeout and keeps the batch
    EXPECT_TRUE(store.Usable());
    EXPECT_EQ(reports.missing, std::vector<std::string>{"practice record " + file.string()});
    sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr);
    other.reset();
    store.Item(Item("式", true));
    EXPECT_TRUE(WaitFor([&] { return RowsOnDisk(file, "item") == 2; }, std::chrono::seconds(4)));
    EXPECT_EQ(reports.missing.size(), 1u);
}

TEST_F(RecordStoreTest, TwoProgramsWritingAtOnceKeepEveryItemAndASoundFile) {
    {
        RecordStore a(file, reports), b(file, reports);
        std::thread ta([&] {
            for (int i = 0; i < 400; ++i) a.Item(Item("工", true, "a", "Formjm"));
        });
        std::thread tb([&] {
            for (int i = 0; i < 400; ++i) b.Item(Item("式", false, "aa", "FormCi"));
        });
        ta.join();
        tb.join();
    }
    EXPECT_EQ(RowsOnDisk(file, "item"), 800);
    EXPECT_EQ(RowsOnDisk(file, "sitting"), 2);
    EXPECT_EQ(IntegrityOf(file), "ok");
    EXPECT_TRUE(reports.missing.empty());
}

TEST(RecordFile, LiesInTheLearnersDataFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultRecordFile(), fs::path("/tmp/xdg-test/qm/record.sqlite"));
    setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    EXPECT_EQ(DefaultRecordFile(), fs::path(std::getenv("HOME")) / ".local/share/qm/record.sqlite");
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace

// The file is opened by the writer: a second program holding it for a moment
// does not hold up the start, and the record is usable once it lets go.
TEST_F(RecordStoreTest, ASecondProgramHoldingTheFileDoesNotHoldUpTheStart) {
    { RecordStore first(file, reports); }
    SqliteDb other = OpenSqlite(file.string(), SQLITE_OPEN_READWRITE);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    RecordStore store(file, reports);
    store.Item(Item("工", true));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000)) << "the start waited";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr);
    other.reset();
    EXPECT_TRUE(store.Usable());
    store.Flush();
    EXPECT_EQ(RowsOnDisk(file, "item"), 1);
    EXPECT_TRUE(reports.missing.empty());
}
