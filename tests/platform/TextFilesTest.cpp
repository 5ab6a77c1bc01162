#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/TextFiles.h"
#include "platform/headless/Headless.h"

namespace fs = std::filesystem;
using namespace qm;

namespace {
std::vector<std::u32string> ReadAll(ITextReader& r) {
    std::vector<std::u32string> lines;
    while (!r.AtEnd()) lines.push_back(r.ReadLine());
    return lines;
}
}  // namespace

TEST(TextFiles, LinesEndWithCrLfAndTheLastMayHaveNone) {
    struct Case {
        std::string bytes;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\n", {U"a"}},
        {"a\r\nb", {U"a", U"b"}},
        {"a\r\n\r\nb\r\n", {U"a", U"", U"b"}},
        {"a\nb\rc", {U"a", U"b", U"c"}},
        {"\xCE\xE5\r\n", {U"五"}},
    };
    for (const auto& c : cases) {
        auto r = MakeTextReader(c.bytes);
        EXPECT_EQ(ReadAll(*r), c.lines) << c.bytes;
    }
}

TEST(TextFiles, RewindReadsFromTheFirstByteAgain) {
    auto r = MakeTextReader("one\r\ntwo\r\n");
    EXPECT_EQ(r->ReadLine(), U"one");
    EXPECT_EQ(r->ReadLine(), U"two");
    EXPECT_TRUE(r->AtEnd());
    r->Rewind();
    EXPECT_FALSE(r->AtEnd());
    EXPECT_EQ(r->ReadLine(), U"one");
}

// A folder of its own for one test, removed after it.
struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("qm-text-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
};

TEST(TextFiles, AFileThatIsNotThereIsReportedOnceUnderItsKind) {
    AssetResolver assets("/nonexistent-qm-folder");
    headless::RecordingReports reports;
    DiskTextFiles files(assets, reports);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(files.Open("/nonexistent-qm-folder\\source\\hz1500.txt", AssetKind::PracticeText), nullptr);
    EXPECT_EQ(reports.missing, std::vector<std::string>{"practice file /nonexistent-qm-folder\\source\\hz1500.txt"});
}

// Bytes that begin no character would be shown, judged, counted wrong and
// kept in the mistakes notebook, where no typing could clear them: they are
// left out of the lines, and the file is told once however often it is read.
TEST(TextFiles, BytesThatAreNoCharacterAreLeftOutAndToldOnce) {
    TempFolder folder("undecodable");
    // 五 \xFF 五, a lead byte at the end of a line, then a good line.
    std::ofstream(folder.path / "bad.txt", std::ios::binary) << "\xCE\xE5\xFF\xCE\xE5\r\nab\x81\r\n\xB1\xCA\r\n";
    std::ofstream(folder.path / "good.txt", std::ios::binary) << "\xCE\xE5\r\n";
    AssetResolver assets(folder.path);
    headless::RecordingReports reports;
    DiskTextFiles files(assets, reports);
    for (int round = 0; round < 2; ++round) {
        auto r = files.Open("\\bad.txt", AssetKind::PracticeText);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(ReadAll(*r), (std::vector<std::u32string>{U"五五", U"ab", U"笔"}));
        EXPECT_EQ(ReadAll(*files.Open("\\good.txt", AssetKind::PracticeText)), std::vector<std::u32string>{U"五"});
    }
    EXPECT_EQ(reports.faulty, std::vector<std::string>{"practice file undecodable \\bad.txt"});
    EXPECT_TRUE(reports.missing.empty());
}

// A file larger than the program reads is refused with one report and never
// read: a sparse file of 3 GB costs no time and no memory.
TEST(TextFiles, AFileLargerThanTheProgramReadsIsRefusedUnread) {
    TempFolder folder("large");
    for (const std::uint64_t size : {LargestFile(AssetKind::PracticeText) + 1, std::uint64_t{3} << 30}) {
        std::ofstream(folder.path / "large.txt");
        fs::resize_file(folder.path / "large.txt", size);
        AssetResolver assets(folder.path);
        headless::RecordingReports reports;
        DiskTextFiles files(assets, reports);
        EXPECT_EQ(files.Open("large.txt", AssetKind::PracticeText), nullptr) << size;
        EXPECT_EQ(files.Open("large.txt", AssetKind::PracticeText), nullptr) << size;
        EXPECT_EQ(reports.faulty, std::vector<std::string>{"practice file too large large.txt"});
        EXPECT_TRUE(reports.missing.empty());
    }
    fs::resize_file(folder.path / "large.txt", LargestFile(AssetKind::PracticeText));
    AssetResolver assets(folder.path);
    headless::RecordingReports reports;
    DiskTextFiles files(assets, reports);
    EXPECT_NE(files.Open("large.txt", AssetKind::PracticeText), nullptr);
}

// While the files are read, another program swaps the practice folder with a
// link to a folder outside, again and again. A file is opened once, and what
// was opened is what was checked: nothing from outside is ever read.
TEST(TextFiles, AFolderSwappedForALinkWhileReadingIsNeverFollowedOut) {
    TempFolder folder("swap"), outside("swap-outside");
    fs::create_directories(folder.path / "source");
    std::ofstream(folder.path / "source" / "a.txt") << "inside\r\n";
    std::ofstream(outside.path / "a.txt") << "outside\r\n";
    fs::create_directory_symlink(outside.path, folder.path / "swap");
    AssetResolver assets(folder.path);
    headless::RecordingReports reports;
    DiskTextFiles files(assets, reports);
    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
        const std::string a = (folder.path / "source").string(), b = (folder.path / "swap").string();
        while (!stop)
            if (::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) ++swaps;
    });
    long inside = 0, fromOutside = 0;
    for (int i = 0; i < 5000 || (swaps < 1000 && i < 200000); ++i) {
        if (auto r = files.Open("\\source\\a.txt", AssetKind::PracticeText)) {
            const std::u32string line = r->ReadLine();
            if (line == U"outside") ++fromOutside;
            if (line == U"inside") ++inside;
        }
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(fromOutside, 0);
    EXPECT_GT(inside, 0);  // the file was read whenever the folder was in place
}
