// The own text's pieces: the typists' figures, cleaning and checking a text,
// laying it out, reading a chosen file, and the shelf of kept texts.
#include "core/OwnText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/TypingFigures.h"
#include "platform/Encoding.h"
#include "support/TempFolder.h"

using namespace qm;
using qm::testing::TempFolder;

namespace {

TEST(TypingFigures, FromCountsAsTypistsCountThem) {
    struct Case {
        TypingCounts counts;
        std::u32string line;
        const char* why;
    } cases[] = {
        {{500, 1800, 12, 2, 351'000}, U"速度 85.5 击键 5.13 码长 3.60 回改 2 键准 98.7% 字数 500 用时 5:51", "a sitting"},
        {{6, 18, 2, 1, 60'000}, U"速度 6.0 击键 0.30 码长 3.00 回改 1 键准 77.8% 字数 6 用时 1:00", "with corrections"},
        {{0, 0, 0, 0, 0}, U"速度 0.0 击键 0.00 码长 0.00 回改 0 键准 0.0% 字数 0 用时 0:00", "nothing typed, no time"},
        {{1, 4, 3, 1, 2'000}, U"速度 30.0 击键 2.00 码长 4.00 回改 1 键准 0.0% 字数 1 用时 0:02",
         "more taken back than kept: not below naught"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResultLine(c.counts), c.line) << c.why;
}

TEST(OwnText, CleaningLeavesOutControlsAndDirectionMarksAndKeepsLines) {
    struct Case {
        std::u32string raw, clean;
        std::size_t controls;
    } cases[] = {
        {U"甲\r\n乙\r丙\n", U"甲\n乙\n丙\n", 0},
        {U"\uFEFF甲\u200F乙\u202E丙\u2066丁\u200B", U"甲乙丙丁", 5},
        {U"a\tb\x01\x7F\x9F", U"a b", 3},
        {U"一\u2028二", U"一\n二", 0},
    };
    for (const Case& c : cases) {
        CleanNotes notes;
        EXPECT_EQ(CleanOwnText(c.raw, notes), c.clean) << U32ToUtf8(c.raw);
        EXPECT_EQ(notes.controls, c.controls) << U32ToUtf8(c.raw);
    }
}

TEST(OwnText, TheReportCountsCharactersAndNamesTheUntypeableOnce) {
    const std::unordered_set<char32_t> dict = {U'我', U'们', U'是'};
    const OwnTextReport r = CheckOwnText(U"我们，是「你」\n我 们 ok! 你。…", dict);
    // Spaces and line ends are not characters; ASCII and the sign keys' Chinese signs are typed.
    EXPECT_EQ(r.characters, 15u);
    EXPECT_EQ(r.untypeable, 4u);
    EXPECT_EQ(r.distinct, U"「你」");
    EXPECT_EQ(DropCharacters(U"我「你」们", r.distinct), U"我们");
}

TEST(OwnText, RowsFollowTheLinesCutAt23AndStopAtTheLimit) {
    CleanNotes notes;
    const std::u32string line(50, U'字');
    const auto rows = LayOutRows(U"  首行  \n\n\u3000\u3000" + line + U"\n \n末", notes);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], U"首行");
    EXPECT_EQ(rows[1], std::u32string(23, U'字'));
    EXPECT_EQ(rows[3], std::u32string(4, U'字'));
    EXPECT_EQ(rows[4], U"末");
    EXPECT_FALSE(notes.cut);

    const auto cut = LayOutRows(std::u32string(kOwnRowCells * (kOwnMostRows + 5), U'字'), notes);
    EXPECT_EQ(cut.size(), kOwnMostRows);
    EXPECT_TRUE(notes.cut);
}

TEST(OwnText, TitlesFromTheFirstLineOrTheFileName) {
    EXPECT_EQ(TitleOf(U"\n  春晓  \n春眠不觉晓"), U"春晓");
    EXPECT_EQ(TitleOf(U"春晓", U"唐诗.txt"), U"唐诗");
    EXPECT_EQ(TitleOf(std::u32string(30, U'长')), std::u32string(20, U'长'));
}

TEST(OwnText, FilesDecodeAsUtf8OrGb18030AndBinaryIsRefused) {
    bool bad = false;
    EXPECT_EQ(DecodeOwnText("\xEF\xBB\xBF\xE6\x98\xA5 a", bad), U"春 a");
    EXPECT_FALSE(bad);
    EXPECT_EQ(DecodeOwnText("\xB4\xBA\xCF\xFE", bad), U"春晓");  // GB18030's two-byte form
    EXPECT_FALSE(bad);
    // The four-byte form: a character outside the two-byte set, whole, never
    // the digits of its second and fourth byte.
    EXPECT_EQ(DecodeOwnText("\xB4\xBA\x95\x32\x82\x36\x81\x30\x84\x36", bad), U"春\U00020000\u00A5");
    EXPECT_FALSE(bad);
    EXPECT_EQ(DecodeOwnText("\xB4\xBA\xFF\xCF\xFE", bad), U"春晓");  // a byte that begins nothing
    EXPECT_TRUE(bad);
    bad = false;
    EXPECT_FALSE(DecodeOwnText(std::string("PK\x03\x04\0\0", 6), bad).has_value());
}

TEST(OwnText, AChosenFileIsReadOnlyWhenItIsARegularFileOfBoundedSize) {
    TempFolder dir("qm-owntext-file");
    const auto small = dir.Path() / "a.txt", large = dir.Path() / "big.txt";
    std::ofstream(small) << "春眠不觉晓";
    std::ofstream(large).put('x');
    std::filesystem::resize_file(large, 10u << 20);  // 10 MB
    const auto fifo = dir.Path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        OwnFileRead expected;
    } cases[] = {
        {small.string(), OwnFileRead::Read},
        {large.string(), OwnFileRead::TooLarge},
        {fifo.string(), OwnFileRead::NotAFile},  // opened without waiting for a writer
        {dir.Path().string(), OwnFileRead::NotAFile},
        {(dir.Path() / "none.txt").string(), OwnFileRead::Unopened},
    };
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_EQ(ReadOwnTextFile(c.path, bytes), c.expected) << c.path;
        if (c.expected == OwnFileRead::Read) EXPECT_EQ(bytes, "春眠不觉晓");
    }
}

TEST(OwnTextShelf, KeepsTheLastTenWithTheirPlacesMostRecentFirst) {
    TempFolder dir("qm-owntext-shelf");
    OwnTextShelf shelf(dir.Path() / "texts");
    std::vector<std::string> ids;
    for (int n = 0; n < 12; ++n)
        ids.push_back(shelf.Keep(U"文" + NumberText(n), U"第" + NumberText(n), 8, 1000 + n));
    std::vector<ShelfEntry> e = shelf.Entries();
    ASSERT_EQ(e.size(), OwnTextShelf::kKept);
    EXPECT_EQ(e[0].title, U"第11");
    EXPECT_EQ(e[9].title, U"第2");
    EXPECT_FALSE(shelf.Text(ids[0]).has_value());  // dropped off the list: its file is gone
    EXPECT_EQ(shelf.Text(ids[5]), U"文5");

    shelf.SetPlace(ids[5], 4, 2000);
    shelf.SetPlace(ids[6], 99, 2001);  // past its end: its last row
    e = shelf.Entries();
    EXPECT_EQ(e[0].title, U"第6");
    EXPECT_EQ(e[0].row, 8);
    EXPECT_EQ(e[1].row, 4);
    // The same text kept again keeps its place.
    EXPECT_EQ(shelf.Keep(U"文5", U"第5", 8, 3000), ids[5]);
    EXPECT_EQ(shelf.Entries()[0].row, 4);
}

TEST(OwnTextShelf, AGarbledPlacesFileReadsAsEmptyOrSkipsItsBadLines) {
    TempFolder dir("qm-owntext-garbled");
    std::filesystem::create_directories(dir.Path());
    std::ofstream(dir.Path() / "places.tsv") << "nonsense\n../../etc/passwd\tx\t1\t2\t3\n0123456789abcdef\t好\t-5\t3\t7\n";
    const auto e = OwnTextShelf(dir.Path()).Entries();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].title, U"好");
    EXPECT_EQ(e[0].row, 0);
}

}  // namespace
