// Reading the Rime Wubi-86 table: which lines become dictionary rows, and in
// what order.
#include <gtest/gtest.h>

#include <sstream>

#include "WubiTable.h"
#include "platform/Encoding.h"

namespace qm::dict {
namespace {

constexpr const char* kTable =
    "# Rime dictionary\n"
    "---\n"
    "name: wubi86\n"
    "columns:\n  - text\n  - code\n  - weight\n  - stem\n"
    "工\tnot\tread\n"  // still the header
    "...\n"
    "\n"
    "工\ta\t99454797\taa\n"
    "了\tb\t1477224452\tbn\n"
    "#子\tb\t1477224451\n"
    "以\tc\t418261033\tny\n"
    "以\tnywy\t300000000\n"
    "⒈\tzzd\t1000\n"
    "𦬀\taab\t0\n"
    "子\tbb\t497527507\n"
    "子\tbb\t5\n"
    "了\tbnh\t1690000000\n"
    "也\tbn\t463835824\n"
    "东\taaa\t100\r\n"
    "工\taaa\t551000000\n"
    "式\taa\t71453053\n"
    "中国\tkhlg\t1220000000\n"
    "卡拉OK\throk\t5630000\n"
    "坏行\n"
    "重\tgj\tmany\n";

struct Parsed {
    WubiTable table;
    ParseReport report;
};

Parsed Parse(const std::string& text) {
    Cp936 cp936;
    std::istringstream in(text);
    Parsed p;
    p.table = ParseWubiDict(in, cp936, &p.report);
    return p;
}

std::vector<std::string> Rows(const Table& t) {
    std::vector<std::string> out;
    for (const Entry& e : t.Rows()) out.push_back(U32ToUtf8(e.text) + " " + e.code);
    return out;
}

TEST(ParseWubiDict, KeepsLetterCodesOfEncodableEntriesSortedByCodeThenFrequency) {
    auto p = Parse(kTable);
    EXPECT_EQ(Rows(p.table.chars), (std::vector<std::string>{"工 a", "式 aa", "工 aaa", "东 aaa", "了 b", "子 bb",
                                                             "也 bn", "了 bnh", "以 c", "以 nywy"}));
    EXPECT_EQ(Rows(p.table.words), (std::vector<std::string>{"卡拉OK hrok", "中国 khlg"}));
    EXPECT_EQ(p.table.all.Rows().size(), 12u);
    EXPECT_EQ(p.table.all.Rows()[9].code, "hrok");  // words and characters merged by code
}

TEST(ParseWubiDict, LeavesOutDisabledEntriesStemsAndForeignCodes) {
    auto p = Parse(kTable);
    EXPECT_EQ(p.table.chars.CodesOf(U"子"), std::vector<std::string>{"bb"});           // "#子 b" is disabled
    EXPECT_EQ(p.table.chars.CodesOf(U"以"), (std::vector<std::string>{"c", "nywy"}));  // the stem "ny" is no code
    EXPECT_TRUE(p.table.chars.CodesOf(U"⒈").empty());
    EXPECT_EQ(p.report.comments, 1u);
    EXPECT_EQ(p.report.badCodes, 1u);
    EXPECT_EQ(p.report.notCp936, 1u);
    EXPECT_EQ(p.report.duplicates, 1u);
    EXPECT_EQ(p.report.malformed, 2u);
}

TEST(ParseWubiDict, DuplicateKeepsTheHigherFrequency) {
    auto p = Parse(kTable);
    for (const Entry& e : p.table.chars.Rows()) {
        if (e.text == U"子") {
            EXPECT_EQ(e.weight, 497527507);
        }
    }
}

TEST(ParseWubiDict, RefusesAFileWithoutTheHeaderEnd) { EXPECT_THROW(Parse("工\ta\t1\n"), std::runtime_error); }

TEST(Table, ReachableOnlyWithinTheCandidatesShown) {
    auto p = Parse(kTable);
    const Table& t = p.table.chars;
    EXPECT_EQ(t.Prefix("aa", 4).size(), 3u);
    EXPECT_EQ(U32ToUtf8(t.Prefix("aaa", 4)[1]->text), "东");
    // 东 is second under "aaa" and fourth under "a": one candidate is not enough.
    EXPECT_TRUE(t.Reachable(U"东", 2));
    EXPECT_FALSE(t.Reachable(U"东", 1));
    EXPECT_TRUE(t.Reachable(U"了", 1));
    EXPECT_FALSE(t.Reachable(U"无", 4));
}

}  // namespace
}  // namespace qm::dict
