// Faults put in the record's way while a learner types: a disk that fills
// up, a folder that turns read-only, a file where the folder should be, a
// second program holding the file. The program goes on, the learner is told
// the true cause once, and every item is written once the fault has passed.
//
// The full disk is a small tmpfs where the test may mount one (in a mount
// namespace of its own, gone with the process); elsewhere, and for the
// read-only turn (a file system cannot be made read-only under an open file),
// a stand-in file system below SQLite fails the writes as the kernel would.
#include <errno.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/Encoding.h"
#include "platform/FileReports.h"
#include "platform/Sqlite.h"
#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "support/ManualRecordClock.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

// ---- the stand-in file system: the system's own, with writes that fail on demand ----

enum class WriteFault { None, DiskFull, ReadOnly };
std::atomic<WriteFault> gFault{WriteFault::None};
// Whether the stand-in also answers that no folder may be written while
// the writes fail as read-only (where the real folder cannot be made so).
std::atomic<bool> gFolderReadOnly{false};

sqlite3_vfs* gReal = nullptr;

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;  // follows this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int FaultWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    switch (gFault.load()) {
        case WriteFault::DiskFull: errno = ENOSPC; return SQLITE_FULL;
        case WriteFault::ReadOnly: errno = EROFS; return SQLITE_IOERR_WRITE;
        case WriteFault::None: break;
    }
    return Real(f)->pMethods->xWrite(Real(f), data, n, at);
}

int FaultClose(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int FaultRead(sqlite3_file* f, void* d, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), d, n, at); }
int FaultTruncate(sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); }
int FaultSync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FaultSize(sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
int FaultLock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int FaultUnlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int FaultCheck(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FaultControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int FaultSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int FaultTraits(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int FaultShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), i, size, extend, p);
}
int FaultShmLock(sqlite3_file* f, int at, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), at, n, flags);
}
void FaultShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int FaultShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int FaultFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, p);
}
int FaultUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

const sqlite3_io_methods kFaultMethods = {
    3,           FaultClose,  FaultRead,    FaultWrite,      FaultTruncate, FaultSync,
    FaultSize,   FaultLock,   FaultUnlock,  FaultCheck,      FaultControl,  FaultSector,
    FaultTraits, FaultShmMap, FaultShmLock, FaultShmBarrier, FaultShmUnmap, FaultFetch,
    FaultUnfetch};

int FaultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* mine = reinterpret_cast<FaultFile*>(f);
    mine->real = reinterpret_cast<sqlite3_file*>(mine + 1);
    const int rc = gReal->xOpen(gReal, name, mine->real, flags, outFlags);
    mine->base.pMethods = mine->real->pMethods ? &kFaultMethods : nullptr;
    return rc;
}

int FaultAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    if (flags == SQLITE_ACCESS_READWRITE && gFault.load() == WriteFault::ReadOnly && gFolderReadOnly.load()) {
        *out = 0;
        return SQLITE_OK;
    }
    return gReal->xAccess(gReal, name, flags, out);
}

int FaultLastError(sqlite3_vfs*, int n, char* text) {
    if (gFault.load() == WriteFault::ReadOnly) return EROFS;
    return gReal->xGetLastError(gReal, n, text);
}

// Registers the stand-in as the default file system of this process.
void UseFaultFileSystem() {
    static sqlite3_vfs vfs = [] {
        gReal = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *gReal;
        v.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
        v.zName = "qm-fault";
        v.xOpen = FaultOpen;
        v.xGetLastError = FaultLastError;
        v.xAccess = FaultAccess;
        v.pAppData = nullptr;
        return v;
    }();
    static const int registered = sqlite3_vfs_register(&vfs, 1);
    ASSERT_EQ(registered, SQLITE_OK);
}

// ---- a small tmpfs, where one can be mounted ----

// A mount namespace of this process's own, so that nothing mounted outlives it.
bool OwnMounts() {
    static const bool own =
        ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

struct TempDir {
    TempDir() {
        path = fs::temp_directory_path() /
               ("qm-record-fault-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        MakeWritable();
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // A tmpfs of `bytes` here; false where none can be mounted.
    bool MountSmallDisk(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        mounted = OwnMounts() && ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted;
    }
    // The folder as the system sees it from now on: read-only (over files
    // already open for writing, which a file system cannot be turned into).
    bool MakeReadOnly() {
        if (::geteuid() != 0) return ::chmod(path.c_str(), 0555) == 0;
        readOnlyMount = OwnMounts() && ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (readOnlyMount && ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            MakeWritable();
            return false;
        }
        return readOnlyMount;
    }
    void MakeWritable() {
        if (readOnlyMount) ::umount2(path.c_str(), MNT_DETACH);
        readOnlyMount = false;
        if (::geteuid() != 0) ::chmod(path.c_str(), 0755);
    }
    fs::path path;
    bool mounted = false, readOnlyMount = false;
    static inline int counter = 0;
};

// Writes into `file` until the disk is full.
void FillDisk(const fs::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {}
    std::fclose(out);
}

std::int64_t ItemsIn(const fs::path& file) {
    SqliteDb db = OpenSqlite(file.string(), SQLITE_OPEN_READONLY);
    SqliteStatement q = PrepareSqlite(db.get(), "SELECT COUNT(*) FROM item");
    return q && sqlite3_step(q.get()) == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : -1;
}

std::string IntegrityOf(const fs::path& file) {
    SqliteDb db = OpenSqlite(file.string(), SQLITE_OPEN_READONLY);
    SqliteStatement q = PrepareSqlite(db.get(), "PRAGMA integrity_check");
    return q && sqlite3_step(q.get()) == SQLITE_ROW ? std::string(SqliteText(q.get(), 0)) : "no answer";
}

// A fault put in place and taken away again.
struct Fault {
    const char* name;
    RecordNotice told;
    // Puts the fault in place beside the record `file` (its folder exists unless `fileWhereFolder`).
    std::function<void(const fs::path&file)> begin, end;
};

class RecordFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFaultFileSystem();
        OwnMounts();  // before the writer's thread starts, which must see the same mounts
    }
    void TearDown() override {
        gFault = WriteFault::None;
        gFolderReadOnly = false;
    }

    // Types 10 items, puts the fault in place, types 30 more with a flush
    // (a screen left) between, takes the fault away and types 10 more.
    void TypeThrough(const Fault& f, const fs::path& file) {
        SCOPED_TRACE(f.name);
        headless::RecordingReports told;
        qm::testing::ManualRecordClock clock;
        {
            RecordStore store(file, told, clock);
            const auto type = [&](int n) {
                for (int i = 0; i < n; ++i) {
                    clock.Advance(700);
                    store.Item({"Formjm", "jianma1.txt", U"工", i % 4 ? U"工" : U"式", "a", i % 4 != 0});
                }
            };
            type(10);
            store.Flush();
            ASSERT_EQ(ItemsIn(file), 10);
            f.begin(file);
            type(15);
            store.Flush();  // a screen left while the fault lasts
            type(15);       // the first key after the fault: told then, once
            store.Flush();
            clock.Advance(5000);
            store.Settle();  // tried again a second later: still in the way
            EXPECT_LE(ItemsIn(file), 10);
            f.end(file);
            clock.Advance(1000);
            store.Settle();  // the next try writes what waited
            EXPECT_EQ(ItemsIn(file), 40);
            type(10);
            store.EndSitting({});
        }
        EXPECT_EQ(ItemsIn(file), 50);
        EXPECT_EQ(IntegrityOf(file), "ok");
        ASSERT_EQ(told.record.size(), 1u) << "told once";
        EXPECT_EQ(told.record[0].notice, f.told);
        EXPECT_EQ(told.record[0].file, file.string());
        EXPECT_NE(RecordMessage(f.told, file.string(), {}).find(Utf8ToU32(file.string())), std::u32string::npos);
    }
};

TEST_F(RecordFaultTest, AFolderThatFillsUp) {
    TempDir dir;
    const bool tmpfs = dir.MountSmallDisk(1 << 20);
    std::printf("full disk: %s\n", tmpfs ? "a 1 MB tmpfs" : "the stand-in file system");
    const fs::path filler = dir.path / "filler";
    TypeThrough({"a full disk", RecordNotice::DiskFull,
                 [&](const fs::path&) {
                     if (tmpfs)
                         FillDisk(filler);
                     else
                         gFault = WriteFault::DiskFull;
                 },
                 [&](const fs::path&) {
                     if (tmpfs)
                         fs::remove(filler);
                     else
                         gFault = WriteFault::None;
                 }},
                dir.path / "record.sqlite");
}

TEST_F(RecordFaultTest, AFolderThatTurnsReadOnlyWhileTyping) {
    TempDir dir;
    TypeThrough({"read-only", RecordNotice::ReadOnly,
                 [&](const fs::path&) {
                     const bool real = dir.MakeReadOnly();
                     std::printf("read-only folder: %s\n", real ? "the system's" : "the stand-in file system's");
                     gFolderReadOnly = !real;
                     gFault = WriteFault::ReadOnly;  // what the files already open meet
                 },
                 [&](const fs::path&) {
                     dir.MakeWritable();
                     gFault = WriteFault::None;
                 }},
                dir.path / "record.sqlite");
}

TEST_F(RecordFaultTest, AFileWhereTheFolderShouldBe) {
    TempDir dir;
    const fs::path folder = dir.path / "qm";
    std::ofstream(folder) << "not a folder";
    headless::RecordingReports told;
    qm::testing::ManualRecordClock clock;
    const fs::path file = folder / "record.sqlite";
    {
        RecordStore store(file, told, clock);
        for (int i = 0; i < 20; ++i) store.Item({"Formjm", "jianma1.txt", U"工", U"工", "a", true});
        store.Flush();
        store.Item({"Formjm", "jianma1.txt", U"工", U"工", "a", true});
        ASSERT_EQ(told.record.size(), 1u);
        EXPECT_EQ(told.record[0].notice, RecordNotice::NoFolder);
        fs::remove(folder);  // the learner moves the file away
        clock.Advance(1000);
        store.Settle();
        EXPECT_EQ(ItemsIn(file), 21);
    }
    EXPECT_EQ(told.record.size(), 1u);
    EXPECT_NE(RecordMessage(RecordNotice::NoFolder, file.string(), {}).find(Utf8ToU32(folder.string())),
              std::u32string::npos);
}

TEST_F(RecordFaultTest, ASecondProgramHoldingTheLock) {
    TempDir dir;
    SqliteDb other;
    TypeThrough({"held by another program", RecordNotice::Busy,
                 [&](const fs::path& file) {
                     other = OpenSqlite(file.string(), SQLITE_OPEN_READWRITE);
                     ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
                 },
                 [&](const fs::path&) {
                     sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr);
                     other.reset();
                 }},
                dir.path / "record.sqlite");
}

}  // namespace
