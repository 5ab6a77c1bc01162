// The record of practice on disk: sittings and items, when they are written,
// the mistakes notebook, the CSV, and the files it cannot use.
#include "platform/record/RecordStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/ManualRecordClock.h"
#include "support/TempFolder.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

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

class RecordStoreTest : public ::testing::Test {
protected:
    qm::testing::TempFolder dir{"qm-record"};
    fs::path file = dir.Path() / "data" / "qm" / "record.sqlite";
    headless::RecordingReports reports;
    qm::testing::ManualRecordClock clock;
};

TEST_F(RecordStoreTest, SittingsFollowScreenAndDrillAndCountPracticeTimeWithoutLongPauses) {
    RecordStore store(file, reports, clock);
    store.Item(Item("工", true, "a"));  // opens the sitting: no time before it
    clock.Advance(2000);
    store.Item(Item("中国", true, "khlg"));
    clock.Advance(90'000);  // a long pause counts as 30 s
    store.Item(Item("式", false, "aad"));
    clock.Advance(1000);
    store.Item(Item("一", true, "g", "Formjm", "jianma2.txt"));  // another drill: a new sitting
    store.EndSitting({1, 0, 1, 100, 5});
    clock.Advance(1000);
    store.Item(Item("一", true, "g", "Formjm", "jianma2.txt"));  // after the end: a new sitting again

    const std::vector<SittingRow> s = store.Sittings();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].drill, "jianma1.txt");
    EXPECT_EQ(s[0].items, 3);
    EXPECT_EQ(s[0].right, 2);
    EXPECT_EQ(s[0].chars, 4);  // 工 + 中国 + 式
    EXPECT_EQ(s[0].activeMs, 2000 + 30'000);
    EXPECT_EQ(s[0].seconds, 92);  // ended by the next drill, no clock shown: from its first item to its last
    EXPECT_DOUBLE_EQ(s[0].ItemsPerMinute(), 3 * 60.0 / 92);
    EXPECT_NEAR(s[0].Accuracy(), 66.67, 0.01);
    EXPECT_EQ(s[1].drill, "jianma2.txt");
    EXPECT_EQ(s[1].items, 1);
    EXPECT_EQ(s[1].seconds, 5);  // the seconds its drill showed when it ended
    EXPECT_EQ(s[2].items, 1);
    EXPECT_LT(s[1].started, s[2].started);
    EXPECT_TRUE(reports.record.empty());

    SqliteDb db = OpenSqlite(file.string(), SQLITE_OPEN_READONLY);
    SqliteStatement q =
        PrepareSqlite(db.get(), "SELECT shown_total, shown_percent, shown_seconds FROM sitting WHERE id = 2");
    ASSERT_EQ(sqlite3_step(q.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q.get(), 0), 1);
    EXPECT_EQ(sqlite3_column_int(q.get(), 1), 100);
    EXPECT_EQ(sqlite3_column_int(q.get(), 2), 5);
}

TEST_F(RecordStoreTest, ItemsReachTheDiskAtMostOnceASecondAndAtOnceOnAFlush) {
    RecordStore store(file, reports, clock);
    store.Item(Item("工", true));
    store.Settle();  // the first write after a quiet second is not held back
    EXPECT_EQ(RowsOnDisk(file, "item"), 1);
    store.Item(Item("式", true));
    store.Item(Item("节", true));
    clock.Advance(999);
    store.Settle();  // within the second after that write, nothing more is written...
    EXPECT_EQ(RowsOnDisk(file, "item"), 1);
    clock.Advance(1);
    store.Settle();  // ...and then without being asked, in one go
    EXPECT_EQ(RowsOnDisk(file, "item"), 3);

    store.Item(Item("一", true));
    store.Flush();  // leaving a screen: written before Flush returns, within the second
    EXPECT_EQ(RowsOnDisk(file, "item"), 4);
}

TEST_F(RecordStoreTest, OpenedLaterWhenAskedOrWhenSomethingIsToBeWrittenOrRead) {
    {
        RecordStore store(file, reports, RecordStore::OpenLater{}, clock);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time enough for a writer that does not wait
        EXPECT_FALSE(fs::exists(file)) << "opened before it was asked to";
        store.OpenNow();
        store.Settle();
        EXPECT_TRUE(fs::exists(file));
    }
    const struct {
        const char* what;
        std::function<void(RecordStore&)> use;
        std::int64_t items;
    } demands[] = {
        {"an item and a flush", [](RecordStore& s) {
             s.Item(Item("工", true));
             s.Flush();
         }, 1},
        {"a reading", [](RecordStore& s) { EXPECT_TRUE(s.Sittings().empty()); }, 0},
        {"the end", [](RecordStore& s) { s.Close(); }, 0},
    };
    for (const auto& d : demands) {
        const fs::path own = dir.Path() / d.what / "record.sqlite";
        RecordStore store(own, reports, RecordStore::OpenLater{}, clock);
        d.use(store);
        store.Close();
        EXPECT_EQ(RowsOnDisk(own, "item"), d.items) << d.what;
    }
    EXPECT_TRUE(reports.record.empty());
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
        qm::testing::TempFolder own{"qm-record"};
        RecordStore store(own.Path() / "r.sqlite", reports, clock);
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
    RecordStore store(file, reports, clock);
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
    RecordStore store(file, reports, clock);
    store.Item({"Formwz", "set1", U"，", U"\"", "", false});  // a sign that needs quoting
    clock.Advance(1500);
    store.Item({"Formwz", "set1", U"春", U"春", "dwj", true});
    const fs::path csv = dir.Path() / "out" / "record.csv";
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

std::string Bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files of a folder whose names begin with `prefix`.
std::vector<fs::path> FilesNamed(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    return found;
}

void RunSql(const fs::path& file, const char* sql) {
    SqliteDb db = OpenSqlite(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_EQ(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db.get());
}

// A record of three sittings of 100 items each, every tenth item missed.
void WriteSittings(const fs::path& file, qm::testing::ManualRecordClock& clock) {
    headless::RecordingReports quiet;
    RecordStore store(file, quiet, clock);
    const char* drills[] = {"jianma1.txt", "jianma2.txt", "jianma3.txt"};
    for (const char* drill : drills)
        for (int i = 0; i < 100; ++i) {
            clock.Advance(1000);
            store.Item(Item(i % 10 == 0 ? "节" : "工", i % 10 != 0, "ab", "Formjm", drill));
        }
}

// Damage found when the record opens: the file is moved aside under a dated
// name and kept as it was, a new one begins with what could still be read,
// the learner is told once where the old file is, and practice is recorded.
TEST_F(RecordStoreTest, ADamagedFileIsMovedAsideAndWhatCanBeReadGoesOnInANewOne) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&, qm::testing::ManualRecordClock&)> damage;
        int sittings, notebook;     // what can still be read
        std::pair<int, int> items;  // at least, at most
        bool lastItemKept;          // read past the damage to the end
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& f, auto&) { std::ofstream(f) << std::string(8192, 'x'); },
         0,
         0,
         {0, 0},
         false},
        {"a garbled page among the items",
         [](const fs::path& f, auto& clock) {
             WriteSittings(f, clock);
             std::int64_t page = 0;
             {
                 SqliteDb db = OpenSqlite(f.string(), SQLITE_OPEN_READONLY);
                 SqliteStatement q = PrepareSqlite(
                     db.get(), "SELECT pageno FROM dbstat WHERE name = 'item' AND pagetype = 'leaf' ORDER BY pageno");
                 std::vector<std::int64_t> leaves;
                 while (sqlite3_step(q.get()) == SQLITE_ROW) leaves.push_back(sqlite3_column_int64(q.get(), 0));
                 ASSERT_GE(leaves.size(), 3u);
                 page = leaves[leaves.size() / 2];
             }
             std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp((page - 1) * 4096);
             out << std::string(4096, '\x55');
         },
         3,
         1,
         {1, 299},
         true},
        {"NULLs in required columns",
         [](const fs::path& f, auto& clock) {
             WriteSittings(f, clock);
             RunSql(f,
                    "PRAGMA writable_schema = ON;"
                    "UPDATE sqlite_schema SET sql = replace(sql, 'target TEXT NOT NULL, candidate', 'target TEXT, "
                    "candidate')"
                    " WHERE name = 'item';");
             RunSql(f, "UPDATE item SET target = NULL WHERE id <= 20;");
             RunSql(f,
                    "PRAGMA writable_schema = ON;"
                    "UPDATE sqlite_schema SET sql = replace(sql, 'target TEXT, candidate', 'target TEXT NOT NULL, "
                    "candidate')"
                    " WHERE name = 'item';");
         },
         3,
         1,
         {280, 280},
         true},
        {"tables of the same names that are not a record",
         [](const fs::path& f, auto&) { RunSql(f, "CREATE TABLE item (x);"); },
         0,
         0,
         {0, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm::testing::TempFolder own{"qm-record"};
        const fs::path f = own.Path() / "record.sqlite";
        c.damage(f, clock);
        const std::string before = Bytes(f);
        headless::RecordingReports told;
        {
            RecordStore store(f, told, clock);
            store.Item(Item("式", false, "aad"));
            store.Item(Item("式", false, "aad"));
            EXPECT_EQ(store.FileInUse(), f);  // once the file is open, the program tells what happened
            store.TellNews();
            ASSERT_EQ(told.record.size(), 1u);
            EXPECT_EQ(told.record[0].notice, RecordNotice::MovedAside);
            EXPECT_EQ(told.record[0].file, f.string());
            const std::vector<fs::path> aside = FilesNamed(own.Path(), "record-damaged-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(told.record[0].other, aside[0].string());
            EXPECT_EQ(aside[0].extension(), ".sqlite");
            EXPECT_EQ(Bytes(aside[0]), before) << "the damaged file was changed";
            EXPECT_EQ(store.Sittings().size(), static_cast<std::size_t>(c.sittings) + 1);
            EXPECT_EQ(store.Notebook(10).size(), static_cast<std::size_t>(c.notebook) + 1);
        }
        EXPECT_EQ(IntegrityOf(f), "ok");
        const std::int64_t items = RowsOnDisk(f, "item") - 2;
        EXPECT_GE(items, c.items.first);
        EXPECT_LE(items, c.items.second);
        SqliteDb db = OpenSqlite(f.string(), SQLITE_OPEN_READONLY);
        SqliteStatement q = PrepareSqlite(db.get(), "SELECT 1 FROM item WHERE id = 300");
        EXPECT_EQ(sqlite3_step(q.get()) == SQLITE_ROW, c.lastItemKept) << items;
        EXPECT_EQ(told.record.size(), 1u);
    }
}

// A file of a newer version is no damage: it stays as it is, and this
// version records into a file of its own beside it, saying so once a start.
TEST_F(RecordStoreTest, AFileOfANewerVersionIsLeftAloneAndTheItemsGoBesideIt) {
    fs::create_directories(file.parent_path());
    RunSql(file, "CREATE TABLE future (x); PRAGMA user_version = 99;");
    const std::string before = Bytes(file);
    const fs::path own = file.parent_path() / ("record-v" + std::to_string(kRecordSchemaVersion) + ".sqlite");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        headless::RecordingReports told;
        RecordStore store(file, told, clock);
        for (int i = 0; i < 3; ++i) store.Item(Item("工", true, "a"));
        EXPECT_EQ(store.FileInUse(), own);
        store.TellNews();
        store.Item(Item("工", true, "a"));
        EXPECT_EQ(store.ItemCount(), 4 * start);
        ASSERT_EQ(told.record.size(), 1u);
        EXPECT_EQ(told.record[0].notice, RecordNotice::NewerVersion);
        EXPECT_EQ(told.record[0].file, file.string());
        EXPECT_EQ(told.record[0].other, own.string());
    }
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(RowsOnDisk(own, "item"), 8);
}

// A second program holding the file for a moment: the items wait and are
// written once it lets go; the learner hears of it only while it lasts, and
// never on the way out.
TEST_F(RecordStoreTest, ASecondProgramHoldingTheFileDelaysTheItemsAndIsToldOnlyWhileItHolds) {
    for (const bool toldWhileHeld : {true, false}) {
        SCOPED_TRACE(toldWhileHeld ? "a key typed while it holds" : "let go before the next key");
        qm::testing::TempFolder own{"qm-record"};
        const fs::path f = own.Path() / "record.sqlite";
        headless::RecordingReports told;
        RecordStore store(f, told, clock);
        store.Flush();
        SqliteDb other = OpenSqlite(f.string(), SQLITE_OPEN_READWRITE);
        ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.Item(Item("工", true));
        store.Flush();  // waits out the busy time and keeps the items
        if (toldWhileHeld) {
            store.Item(Item("式", true));
            ASSERT_EQ(told.record.size(), 1u);
            EXPECT_EQ(told.record[0].notice, RecordNotice::Busy);
            store.Flush();
        }
        sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr);
        other.reset();
        store.Flush();
        EXPECT_EQ(RowsOnDisk(f, "item"), toldWhileHeld ? 2 : 1);
        store.Item(Item("节", true));
        store.EndSitting({});
        store.Close();
        EXPECT_EQ(RowsOnDisk(f, "item"), toldWhileHeld ? 3 : 2);
        EXPECT_EQ(told.record.size(), toldWhileHeld ? 1u : 0u);
    }
}

// A run that read the record (the progress window) leaves every item in the
// file itself: a copy of it alone, without its log, holds them all.
TEST_F(RecordStoreTest, AfterReadingTheFileAloneHoldsEveryItem) {
    {
        RecordStore store(file, reports, clock);
        for (int i = 0; i < 30; ++i) store.Item(Item("工", i % 3 != 0));
        EXPECT_EQ(store.Sittings().size(), 1u);  // the reading connection opens
        EXPECT_EQ(store.Notebook(5).size(), 1u);
        for (int i = 0; i < 20; ++i) store.Item(Item("式", true, "aad", "Formjm", "jianma2.txt"));
    }
    const fs::path copy = dir.Path() / "copy.sqlite";
    fs::copy_file(file, copy);
    EXPECT_EQ(RowsOnDisk(copy, "item"), 50);
    EXPECT_EQ(RowsOnDisk(copy, "sitting"), 2);
    EXPECT_EQ(IntegrityOf(copy), "ok");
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
    EXPECT_TRUE(reports.record.empty());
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
// does not hold up the start, the record is usable once it lets go, and a
// hold that has passed by the next key is not told.
TEST_F(RecordStoreTest, ASecondProgramHoldingTheFileDoesNotHoldUpTheStart) {
    { RecordStore first(file, reports); }
    SqliteDb other = OpenSqlite(file.string(), SQLITE_OPEN_READWRITE);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    RecordStore store(file, reports, clock);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000)) << "the start waited";
    EXPECT_EQ(store.FileInUse(), file);  // the opening found the file held
    sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr);
    other.reset();
    clock.Advance(1000);
    store.Settle();  // opened a second later
    store.Item(Item("式", true));
    store.Flush();
    EXPECT_EQ(RowsOnDisk(file, "item"), 1);
    EXPECT_TRUE(reports.record.empty());
}

// A record written before keys were kept (the first form of the file) is
// taken up as it is: its sittings and notebook stay, its old sittings read
// with no keys, and new items are stored with theirs.
TEST_F(RecordStoreTest, AFileOfTheFirstFormGainsTheKeysAndKeepsItsRows) {
    fs::create_directories(file.parent_path());
    RunSql(file,
           "CREATE TABLE sitting (id INTEGER PRIMARY KEY, started INTEGER NOT NULL, ended INTEGER NOT NULL,"
           " screen TEXT NOT NULL, drill TEXT NOT NULL, items INTEGER NOT NULL DEFAULT 0,"
           " right_items INTEGER NOT NULL DEFAULT 0, chars INTEGER NOT NULL DEFAULT 0,"
           " active_ms INTEGER NOT NULL DEFAULT 0, shown_total INTEGER, shown_wrong INTEGER, shown_percent INTEGER,"
           " shown_seconds INTEGER);"
           "CREATE TABLE item (id INTEGER PRIMARY KEY, sitting INTEGER NOT NULL REFERENCES sitting(id),"
           " at INTEGER NOT NULL, target TEXT NOT NULL, candidate TEXT NOT NULL, letters TEXT NOT NULL,"
           " right INTEGER NOT NULL, gap_ms INTEGER NOT NULL);"
           "CREATE INDEX item_by_sitting ON item(sitting);"
           "CREATE TABLE notebook (target TEXT PRIMARY KEY, wrong INTEGER NOT NULL, right_items INTEGER NOT NULL,"
           " streak INTEGER NOT NULL, last_at INTEGER NOT NULL);"
           "INSERT INTO sitting VALUES (1, 1000, 5000, 'Formjm', 'jianma1.txt', 2, 1, 2, 4000, 2, 1, 50, 4);"
           "INSERT INTO item VALUES (1, 1, 1000, '工', '工', 'a', 1, 0), (2, 1, 5000, '式', 'x', 'aad', 0, 4000);"
           "INSERT INTO notebook VALUES ('式', 1, 0, 0, 5000);"
           "PRAGMA user_version = 1;");
    RecordStore store(file, reports, clock);
    RecordedItem typed = Item("中", true, "k", "Formwz", "own");
    typed.keys = 5;  // k, a backspace, k, space ... as the code entry counted them
    typed.backspaces = 1;
    typed.takenBack = 1;
    typed.title = U"我的文章";
    store.Item(typed);
    store.EndSitting({1, 0, 1, 100, 3, /*keys*/ 2, /*backspaces*/ 1, /*takenBack*/ 0});

    const std::vector<SittingRow> s = store.Sittings();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].drill, "jianma1.txt");
    EXPECT_EQ(s[0].items, 2);
    EXPECT_EQ(s[0].keys, 0);
    EXPECT_EQ(s[0].title, U"");
    EXPECT_EQ(s[1].keys, 7);  // the item's five and the two typed after it
    EXPECT_EQ(s[1].backspaces, 2);
    EXPECT_EQ(s[1].takenBack, 1);
    EXPECT_EQ(s[1].title, U"我的文章");
    ASSERT_EQ(store.Notebook(10).size(), 1u);
    EXPECT_EQ(store.ItemCount(), 3);
    EXPECT_EQ(IntegrityOf(file), "ok");
}
