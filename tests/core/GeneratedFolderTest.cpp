// The generated program folder: the dictionary and the practice texts of the
// short-code, word and vocabulary drills agree with each other and with the
// file formats, and every item of a practice file can be typed in its drill.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "TestProgram.h"
#include "core/CodeDictionary.h"
#include "core/TextSources.h"
#include "platform/TextFiles.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    const char* dir = std::getenv("QM_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(QM_BUILT_DIR);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

// Lines of a practice file after checking its bytes: code page 936 that
// decodes without a replacement character and encodes back to the same
// bytes, every line ended by CR LF and no other line break.
std::vector<std::u32string> CheckedLines(const std::string& name) {
    const fs::path path = Folder() / "source" / name;
    const std::string bytes = ReadBytes(path);
    std::vector<std::u32string> lines;
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) << name << ": last line end";
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        const std::string raw = bytes.substr(start, end - start);
        EXPECT_EQ(raw.find_first_of("\r\n"), std::string::npos) << name << " line " << lines.size() + 1;
        std::u32string text = Cp936ToU32(raw);
        std::string back;
        EXPECT_TRUE(U32ToCp936(text, back) && back == raw) << name << " line " << lines.size() + 1;
        EXPECT_EQ(text.find(U'\uFFFD'), std::u32string::npos) << name << " line " << lines.size() + 1;
        lines.push_back(std::move(text));
        start = end + 2;
    }
    return lines;
}

class GeneratedFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(Folder().empty()) << "QM_DIR names the program folder";
        ASSERT_EQ(sqlite3_open_v2((Folder() / "lib" / "qm86.mdb").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
    }
    static void TearDownTestSuite() {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    void SetUp() override {
        t_ = std::make_unique<TestProgram>(Folder());
        OpenCodeDb(t_->p);
        ASSERT_TRUE(t_->p.dict.CodeDb.IsOpen());
    }

    static std::vector<std::string> Query(const std::string& sql, const std::string& param = {}) {
        sqlite3_stmt* q = nullptr;
        std::vector<std::string> out;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr), SQLITE_OK) << sql;
        if (!param.empty()) sqlite3_bind_text(q, 1, param.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(q); ++c) {
                if (c) row += '|';
                const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(q, c));
                row += s ? s : "";
            }
            out.push_back(row);
        }
        sqlite3_finalize(q);
        return out;
    }
    // Codes of a text in stored order (read once per table: HZ has no index).
    static std::vector<std::string> CodesOf(const std::string& table, const std::u32string& text) {
        auto& codes = codes_[table];
        if (codes.empty())
            for (const auto& row : Query("SELECT HZ, QM FROM \"" + table + "\" ORDER BY rowid")) {
                const auto bar = row.find('|');
                codes[Utf8ToU32(row.substr(0, bar))].push_back(row.substr(bar + 1));
            }
        auto it = codes.find(text);
        return it == codes.end() ? std::vector<std::string>{} : it->second;
    }

    // Whether the drill can hand `text` in: typing some prefix of one of its
    // codes lists it among the first `shown` candidates of the lookup.
    bool Typable(const Matches& (*lookup)(Program&, std::u32string_view), const char* table, const std::u32string& text,
                 int shown) {
        for (const std::string& code : CodesOf(table, text))
            for (std::size_t len = 1; len <= code.size(); ++len) {
                const Matches& found = lookup(t_->p, Utf8ToU32(code.substr(0, len)));
                for (int k = 0; k < std::min<int>(found.MatchCount, shown); ++k)
                    if (found.MatchText[static_cast<std::size_t>(k)] == text) return true;
            }
        return false;
    }

    static sqlite3* db_;
    static std::map<std::string, std::map<std::u32string, std::vector<std::string>>> codes_;
    std::unique_ptr<TestProgram> t_;
};

sqlite3* GeneratedFolder::db_ = nullptr;
std::map<std::string, std::map<std::u32string, std::vector<std::string>>> GeneratedFolder::codes_;

TEST_F(GeneratedFolder, CharacterFilesHold24TypableCharactersALine) {
    for (const char* name : {"jianma1.txt", "jianma2.txt", "jianma3.txt", "nojianma.txt", "hz1500.txt"}) {
        std::set<char32_t> checked;
        for (const auto& line : CheckedLines(name)) {
            ASSERT_EQ(line.size(), 24u) << name;
            for (char32_t c : line) {
                if (!checked.insert(c).second) continue;
                const std::u32string ch(1, c);
                EXPECT_TRUE(IsHan(c)) << name << ": " << U32ToUtf8(ch);
                EXPECT_TRUE(Typable(LookupChars, "86dz", ch, 4)) << name << ": " << U32ToUtf8(ch);
            }
        }
    }
}

TEST_F(GeneratedFolder, CharacterFilesHoldTheirKindOfShortCode) {
    auto lengths = [&](char32_t c) {
        std::set<std::size_t> out;
        for (const auto& code : CodesOf("86dz", std::u32string(1, c))) out.insert(code.size());
        return out;
    };
    auto hasShort3 = [&](char32_t c) {
        auto codes = CodesOf("86dz", std::u32string(1, c));
        for (const auto& a : codes)
            for (const auto& b : codes)
                if (a.size() == 3 && b.size() == 4 && b.compare(0, 3, a) == 0) return true;
        return false;
    };
    // jianma1: all 25 first-level characters, each line a different selection.
    std::set<std::u32string> level1;
    for (const auto& hz : Query("SELECT HZ FROM \"86dz\" WHERE length(QM) = 1")) level1.insert(Utf8ToU32(hz));
    ASSERT_EQ(level1.size(), 25u);
    std::set<char32_t> seen;
    std::set<std::u32string> distinctLines;
    for (const auto& line : CheckedLines("jianma1.txt")) {
        distinctLines.insert(line);
        EXPECT_EQ(std::set<char32_t>(line.begin(), line.end()).size(), 24u) << "no repeats within a line";
        for (char32_t c : line) {
            EXPECT_TRUE(level1.count(std::u32string(1, c)));
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 25u);
    EXPECT_GT(distinctLines.size(), 1u);

    for (const auto& line : CheckedLines("jianma2.txt"))
        for (char32_t c : line) EXPECT_TRUE(lengths(c).count(2)) << U32ToUtf8(std::u32string(1, c));
    for (const auto& line : CheckedLines("jianma3.txt"))
        for (char32_t c : line) {
            auto l = lengths(c);
            EXPECT_TRUE(hasShort3(c) && !l.count(1) && !l.count(2)) << U32ToUtf8(std::u32string(1, c));
        }
    for (const auto& line : CheckedLines("nojianma.txt"))
        for (char32_t c : line) {
            auto l = lengths(c);
            EXPECT_TRUE(!hasShort3(c) && !l.count(1) && !l.count(2)) << U32ToUtf8(std::u32string(1, c));
        }
    std::set<char32_t> frequent;
    for (const auto& line : CheckedLines("hz1500.txt")) frequent.insert(line.begin(), line.end());
    EXPECT_EQ(frequent.size(), 1500u);
}

TEST_F(GeneratedFolder, WordFilesHoldTwentyTypableWordsALine) {
    struct File {
        const char* name;
        std::size_t n;
    } files[] = {{"Ci2.txt", 2}, {"Ci3.txt", 3}, {"Ci4.txt", 4}};
    for (const auto& f : files) {
        std::set<std::u32string> words;
        for (const auto& line : CheckedLines(f.name)) {
            ASSERT_EQ(line.size(), 20 * f.n) << f.name;
            for (std::size_t k = 0; k < 20; ++k) {
                const std::u32string word = line.substr(k * f.n, f.n);
                EXPECT_TRUE(std::all_of(word.begin(), word.end(), IsHan)) << f.name << ": " << U32ToUtf8(word);
                EXPECT_TRUE(words.insert(word).second) << f.name << " repeats " << U32ToUtf8(word);
                EXPECT_TRUE(Typable(LookupWords, "86cz", word, 3)) << f.name << ": " << U32ToUtf8(word);
            }
        }
    }
}

TEST_F(GeneratedFolder, VocabularyLinesAreWordEntriesTheVocabularyScreenOffers) {
    auto lines = CheckedLines("Cimore.txt");
    EXPECT_GE(lines.size(), 8u);
    for (const auto& line : lines) {
        EXPECT_GT(line.size(), 4u) << U32ToUtf8(line);
        // That screen shows two candidates and takes only the digits 1 and 2.
        EXPECT_TRUE(Typable(LookupWords, "86cz", line, 2)) << U32ToUtf8(line);
    }
}

TEST_F(GeneratedFolder, DictionaryHoldsLetterCodesInStoredOrderBehindAnIndex) {
    for (const char* table : {"86dz", "86cz", "86zk"}) {
        const std::string t = std::string("\"") + table + "\"";
        EXPECT_EQ(Query("SELECT count(*) FROM " + t + " WHERE QM = '' OR QM GLOB '*[^a-y]*'"),
                  std::vector<std::string>{"0"})
            << table;
        EXPECT_EQ(Query("SELECT count(*) FROM " + t + " a JOIN " + t + " b ON b.rowid = a.rowid + 1 WHERE b.QM < a.QM"),
                  std::vector<std::string>{"0"})
            << table << ": rowid order is code order";
        std::string plan;
        for (const auto& row : Query("EXPLAIN QUERY PLAN SELECT HZ, QM FROM " + t +
                                     " WHERE QM >= 'ab' AND QM < 'ac' ORDER BY QM, rowid LIMIT 4"))
            plan += row + "\n";
        EXPECT_NE(plan.find("USING INDEX"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    }
    EXPECT_EQ(Query("SELECT (SELECT count(*) FROM \"86dz\") + (SELECT count(*) FROM \"86cz\") = "
                    "(SELECT count(*) FROM \"86zk\")"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(Query("SELECT count(*) FROM \"86cz\" WHERE length(HZ) < 2"), std::vector<std::string>{"0"});
}

TEST_F(GeneratedFolder, RealWubiCodesOfWellKnownCharacters) {
    LookupChars(t_->p, U"a");
    EXPECT_EQ(t_->p.dict.last.MatchCount, 4);
    EXPECT_EQ(U32ToUtf8(t_->p.dict.last.MatchText[0]), "工");
    LookupChars(t_->p, U"b");
    EXPECT_EQ(U32ToUtf8(t_->p.dict.last.MatchText[0]), "了");  // 子 is bb, not b
    LookupWords(t_->p, U"a");
    EXPECT_EQ(t_->p.dict.last.MatchCount, 3);
    // The table's word-building stems are not codes: 以 is c, never ny.
    EXPECT_EQ(CodesOf("86dz", U"以"), (std::vector<std::string>{"c", "nyw", "nywy"}));
    EXPECT_EQ(CodesOf("86dz", U"的"), (std::vector<std::string>{"r", "rqy", "rqyy"}));
    EXPECT_EQ(CodesOf("86cz", U"中国"), std::vector<std::string>{"khlg"});
}

TEST_F(GeneratedFolder, ReadersTakeLinesOfTheGeneratedFiles) {
    DiskTextFiles disk(t_->assets);
    Program p{Services{t_->clock, t_->random, t_->system, t_->media, disk, t_->windows, t_->assets, t_->reports},
              kAppPath};
    PickCharLine(p, p.FullPath("\\source\\jianma2.txt"));
    EXPECT_EQ(p.texts.CharLinePos, 2);
    EXPECT_FALSE(p.texts.CharCells[23].empty());
    p.texts.WordLinePos = 0;
    PickWordLine(p, p.FullPath("\\source\\Ci3.txt"), 3);
    EXPECT_EQ(p.texts.WordCells[19].size(), 3u);
    PickVocabularyLines(p, p.FullPath("\\source\\Cimore.txt"));
    EXPECT_FALSE(p.texts.VocabLines[7].empty());
    EXPECT_TRUE(t_->system.errorTexts.empty());
}

}  // namespace
}  // namespace qm::testing
