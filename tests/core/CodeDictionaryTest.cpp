// The three lookups on a small dictionary written by the dictionary builder,
// and what happens when the file is missing or not a dictionary.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DictFile.h"
#include "Frequencies.h"
#include "TestProgram.h"
#include "WubiTable.h"
#include "core/CodeDictionary.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

// Rows deliberately out of order, so what a prefix offers is the builder's
// doing: the code typed first, then the most frequent (without an everyday
// word list, by the weights here), each text once.
constexpr const char* kFixture =
    "---\nname: fixture\n...\n"
    "了\tbnh\t50\n"
    "式\taa\t80\n"
    "工\taaaa\t10\n"
    "工\ta\t99\taa\n"
    "子\tbb\t70\n"
    "工\taaa\t10\n"
    "东\taaa\t100\n"
    "了\tb\t97\tbn\n"
    "也\tbn\t60\n"
    "节\tab\t10\n"
    "莫\tajdu\t5\n"
    "工人\taaww\t30\n"
    "工作\taawt\t40\n"
    "工厂\taadg\t20\n"
    "工夫\taafw\t10\n"
    "劳动\taptx\t25\n"
    "中国\tkhlg\t90\n";

class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("qm-dict-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        dict::Cp936 cp936;
        std::istringstream in(kFixture);
        dict::WriteDictionary(dict::ParseWubiDict(in, cp936, dict::CharacterSet::Gb2312(cp936), dict::Frequencies{}),
                              folder_ / "lib" / "qm86.mdb");
        t_ = std::make_unique<TestProgram>(folder_);
        OpenCodeDb(t_->p);
        ASSERT_TRUE(t_->p.dict.CodeDb.IsOpen());
    }
    void TearDown() override {
        t_.reset();
        fs::remove_all(folder_);
    }
    Program& P() { return t_->p; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& s : m_.MatchText) out.push_back(U32ToUtf8(s));
        return out;
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> out;
        for (const auto& s : m_.MatchCode) out.push_back(U32ToUtf8(s));
        return out;
    }

    fs::path folder_;
    std::unique_ptr<TestProgram> t_;
    Matches m_;  // the slots every lookup of a test goes into
};

TEST_F(DictionaryTest, OneLetterOffersItsOwnCodeThenTheMostFrequentFour) {
    m_.MatchText[4] = U"留";
    Lookup(P(), CodeTable::Chars, U"a", m_);
    EXPECT_EQ(m_.MatchCount, 4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"工", "东", "式", "节", "留"}));  // slot 4 never written
    // 工 once, under its shortest code.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"a", "aaa", "aa", "ab", ""}));
}

TEST_F(DictionaryTest, EachLookupReadsItsOwnTableAndRowLimit) {
    Lookup(P(), CodeTable::Words, U"a", m_);
    EXPECT_EQ(m_.MatchCount, 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"工作", "工人", "劳动", "", ""}));

    Lookup(P(), CodeTable::All, U"aa", m_);
    EXPECT_EQ(m_.MatchCount, 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"式", "东", "工", "", ""}));

    Lookup(P(), CodeTable::All, U"aaw", m_);
    EXPECT_EQ(m_.MatchCount, 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"工作", "工人", "工", "", ""}));
}

TEST_F(DictionaryTest, FewerRowsLeaveLaterSlotsFromTheEarlierLookup) {
    Lookup(P(), CodeTable::Chars, U"a", m_);
    Lookup(P(), CodeTable::Chars, U"b", m_);
    EXPECT_EQ(m_.MatchCount, 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"了", "子", "也", "节", ""}));
    Lookup(P(), CodeTable::Chars, U"bn", m_);
    EXPECT_EQ(m_.MatchCount, 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"也", "了", "也", "节", ""}));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"bn", "bnh", "bn", "ab", ""}));
}

TEST_F(DictionaryTest, NothingFoundEmptiesAllFiveSlots) {
    Lookup(P(), CodeTable::Chars, U"a", m_);
    m_.MatchText[4] = U"留";
    Lookup(P(), CodeTable::Chars, U"yy", m_);
    EXPECT_EQ(m_.MatchCount, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>(5, ""));
    EXPECT_EQ(Codes(), std::vector<std::string>(5, ""));
}

TEST_F(DictionaryTest, CompleteCodeThatBeginsNoOtherGivesOneRow) {
    Lookup(P(), CodeTable::Chars, U"ajdu", m_);
    EXPECT_EQ(m_.MatchCount, 1);
    EXPECT_EQ(U32ToUtf8(m_.MatchText[0]), "莫");
    Lookup(P(), CodeTable::Words, U"khlg", m_);
    EXPECT_EQ(m_.MatchCount, 1);
    EXPECT_EQ(U32ToUtf8(m_.MatchText[0]), "中国");
}

TEST_F(DictionaryTest, CapitalsAreLowerCased) {
    Lookup(P(), CodeTable::Chars, U"BN", m_);
    EXPECT_EQ(m_.MatchCount, 2);
    EXPECT_EQ(U32ToUtf8(m_.MatchText[0]), "也");
    Lookup(P(), CodeTable::Words, U"KhLg", m_);
    EXPECT_EQ(U32ToUtf8(m_.MatchText[0]), "中国");
}

TEST_F(DictionaryTest, AnyOtherTextAnswersSafely) {
    // Quotes, wildcards of LIKE and GLOB, SQL and digits are matched as the
    // plain text they are: no stored code holds them.
    for (const char32_t* code : {U"'", U"a'", U"' OR '1'='1", U"%", U"a%", U"_", U"a_", U"*", U"a*", U"[a-z]", U"1",
                                 U"a1", U"a;DROP TABLE \"86dz\";--", U"a\"", U"工", U"a b"}) {
        Lookup(P(), CodeTable::Chars, code, m_);
        EXPECT_EQ(m_.MatchCount, 0) << U32ToUtf8(code);
        EXPECT_EQ(Texts(), std::vector<std::string>(5, "")) << U32ToUtf8(code);
    }
    // The empty code is the empty prefix: the most frequent rows of the table.
    Lookup(P(), CodeTable::Chars, U"", m_);
    EXPECT_EQ(m_.MatchCount, 4);
    EXPECT_EQ(U32ToUtf8(m_.MatchText[0]), "东");
    // The table is intact and still answers.
    Lookup(P(), CodeTable::Chars, U"ab", m_);
    EXPECT_EQ(U32ToUtf8(m_.MatchText[0]), "节");
}

TEST_F(DictionaryTest, OpenedReadOnly) {
    char* error = nullptr;
    int rc = sqlite3_exec(P().dict.CodeDb.Handle(), "DELETE FROM \"86dz\"", nullptr, nullptr, &error);
    sqlite3_free(error);
    EXPECT_EQ(rc, SQLITE_READONLY);
}

TEST_F(DictionaryTest, ClosedOrReopenedDictionary) {
    CloseCodeDb(P());
    EXPECT_FALSE(P().dict.CodeDb.IsOpen());
    Lookup(P(), CodeTable::Chars, U"a", m_);  // no handle: nothing found, no crash
    EXPECT_EQ(m_.MatchCount, 0);
    OpenCodeDb(P());
    OpenCodeDb(P());  // replaces the earlier handle
    Lookup(P(), CodeTable::Chars, U"a", m_);
    EXPECT_EQ(m_.MatchCount, 4);
    EXPECT_TRUE(t_->system.errorTexts.empty());
}

TEST(DictionaryFile, MissingOrBrokenFileIsReportedOnceAndFindsNothing) {
    const fs::path folder = fs::temp_directory_path() / ("qm-dict-missing-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "lib");
    {
        TestProgram t(folder);
        OpenCodeDb(t.p);
        OpenCodeDb(t.p);
        EXPECT_FALSE(t.p.dict.CodeDb.IsOpen());
        EXPECT_EQ(LookupChars(t.p, U"a").MatchCount, 0);
        ASSERT_EQ(t.system.errorTexts.size(), 1u);
        EXPECT_NE(U32ToUtf8(t.system.errorTexts[0]).find((folder / "lib" / "qm86.mdb").string()), std::string::npos);
    }
    std::ofstream(folder / "lib" / "qm86.mdb") << "not a database, just text\n";
    {
        TestProgram t(folder);
        OpenCodeDb(t.p);
        EXPECT_FALSE(t.p.dict.CodeDb.IsOpen());
        EXPECT_EQ(LookupWords(t.p, U"a").MatchCount, 0);
        EXPECT_EQ(t.system.errorTexts.size(), 1u);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace qm::testing
