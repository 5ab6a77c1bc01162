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
#include <sstream>

#include "TestProgram.h"
#include "core/CodeDictionary.h"
#include "core/Splits.h"
#include "core/TextSources.h"
#include "platform/TextFiles.h"
#include "support/InstalledFolder.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

fs::path Folder() { return qm::testing::InstalledFolder(); }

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
    bool Typable(Matches (*lookup)(Program&, std::u32string_view), const char* table, const std::u32string& text,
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

// Items of a hand-kept list in data/dict: separated by spaces and line ends,
// '#' starts a comment line.
std::set<std::u32string> DataList(const char* name) {
    std::ifstream in(fs::path(QM_DICT_DATA_DIR) / name);
    EXPECT_TRUE(in) << name;
    std::set<std::u32string> items;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        for (std::string w; words >> w;) items.insert(Utf8ToU32(w));
    }
    return items;
}

TEST_F(GeneratedFolder, WordFilesOpenWithEverydayWordsAndLeaveOutSiteFurnitureAndBrands) {
    // The first line of a word file is the first a learner types.
    const std::pair<const char*, std::vector<std::u32string>> openers[] = {
        {"Ci2.txt", {U"我们", U"他们", U"自己", U"没有", U"可以", U"什么"}},
        {"Ci3.txt", {U"为什么"}},
    };
    for (const auto& [name, words] : openers) {
        const std::u32string first = CheckedLines(name).at(0);
        for (const auto& w : words) EXPECT_NE(first.find(w), std::u32string::npos) << name << ": " << U32ToUtf8(w);
    }
    const std::set<std::u32string> leftOut = DataList("leave_out.txt");
    ASSERT_TRUE(leftOut.count(U"首页") && leftOut.count(U"阿里巴巴"));
    const std::pair<const char*, std::size_t> files[] = {{"Ci2.txt", 2}, {"Ci3.txt", 3}, {"Ci4.txt", 4}};
    for (const auto& [name, n] : files)
        for (const auto& line : CheckedLines(name))
            for (std::size_t k = 0; k + n <= line.size(); k += n)
                EXPECT_FALSE(leftOut.count(line.substr(k, n))) << name << ": " << U32ToUtf8(line.substr(k, n));
}

// The first lines of a word file hold everyday words: no proper name and no
// political or historical term of later.txt. Those come in after them.
TEST_F(GeneratedFolder, WordFilesHoldBackProperNamesAndPoliticalTermsFromTheirFirstLines) {
    std::set<std::u32string> heldBack = DataList("later.txt");
    ASSERT_TRUE(heldBack.count(U"社会主义") && heldBack.count(U"委员会"));
    // Proper names, held back by the word list's parts of speech.
    for (const char32_t* name : {U"中国", U"美国", U"北京", U"湖北", U"日本", U"天安门", U"国务院", U"湖北省",
                                 U"李自成", U"伊拉克", U"共产党", U"澳大利亚", U"辛亥革命", U"八国联军"})
        heldBack.insert(name);
    const std::pair<const char*, std::size_t> files[] = {{"Ci2.txt", 2}, {"Ci3.txt", 3}, {"Ci4.txt", 4}};
    std::set<std::u32string> later;
    for (const auto& [name, n] : files) {
        const auto lines = CheckedLines(name);
        ASSERT_GT(lines.size(), 20u) << name;
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t k = 0; k + n <= lines[i].size(); k += n) {
                const std::u32string word = lines[i].substr(k, n);
                if (!heldBack.count(word)) continue;
                EXPECT_GE(i, 20u) << name << " line " << i + 1 << ": " << U32ToUtf8(word);
                later.insert(word);
            }
    }
    for (const char32_t* word : {U"中国", U"北京", U"社会主义"})
        EXPECT_TRUE(later.count(word)) << U32ToUtf8(word) << " is still drilled, after the first lines";
}

// The characters every frequency list of modern Chinese begins with open the
// 1500 most frequent, and the second-level drill asks for the common
// characters before the rare ones that the table also gives two-letter codes.
TEST_F(GeneratedFolder, CharacterFilesPutTheCommonestCharactersFirst) {
    const std::u32string first = CheckedLines("hz1500.txt").at(0).substr(0, 20);
    EXPECT_EQ(std::set<char32_t>(first.begin(), first.end()),
              std::set<char32_t>({U'的', U'一', U'是', U'人', U'了', U'不', U'在', U'有', U'大', U'中',
                                  U'国', U'和', U'为', U'这', U'上', U'他', U'个', U'地', U'年', U'来'}))
        << U32ToUtf8(first);
    EXPECT_EQ(first[0], U'的');

    const auto jianma2 = CheckedLines("jianma2.txt");
    ASSERT_GT(jianma2.size(), 4u);
    for (const char32_t c : {U'不', U'大', U'中', U'这', U'他', U'到', U'要'})
        EXPECT_NE(jianma2[0].find(c), std::u32string::npos) << U32ToUtf8(std::u32string(1, c)) << " on line 1";
    for (const char32_t c : {U'鼐', U'膦', U'嶷', U'糨', U'镪', U'臾', U'骈', U'囝'})
        for (std::size_t i = 0; i + 2 < jianma2.size(); ++i)
            EXPECT_EQ(jianma2[i].find(c), std::u32string::npos)
                << U32ToUtf8(std::u32string(1, c)) << " on line " << i + 1 << ", before the last two";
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

TEST_F(GeneratedFolder, DictionaryHoldsLetterCodesAndWhatEachPrefixOffers) {
    const std::pair<const char*, int> tables[] = {{"86dz", 4}, {"86cz", 3}, {"86zk", 3}};
    for (const auto& [table, offered] : tables) {
        const std::string t = std::string("\"") + table + "\"";
        const std::string top = std::string("\"") + table + "_top\"";
        EXPECT_EQ(Query("SELECT count(*) FROM " + t + " WHERE QM = '' OR length(QM) > 4 OR QM GLOB '*[^a-y]*'"),
                  std::vector<std::string>{"0"})
            << table;
        EXPECT_EQ(Query("SELECT count(*) FROM " + t + " a JOIN " + t + " b ON b.rowid = a.rowid + 1 WHERE b.QM < a.QM"),
                  std::vector<std::string>{"0"})
            << table << ": rowid order is code order";
        // Every prefix of every code offers rows; each offered row is a row of
        // the table whose code begins with the prefix, each text once.
        for (int len = 0; len <= 4; ++len)
            EXPECT_EQ(
                Query("SELECT count(*) FROM (SELECT DISTINCT substr(QM, 1, " + std::to_string(len) + ") p FROM " + t +
                      " WHERE length(QM) >= " + std::to_string(len) + ") WHERE p NOT IN (SELECT P FROM " + top + ")"),
                std::vector<std::string>{"0"})
                << table << " prefixes of " << len;
        EXPECT_EQ(Query("SELECT count(*) FROM " + top +
                        " o WHERE substr(o.QM, 1, length(o.P)) <> o.P OR NOT EXISTS "
                        "(SELECT 1 FROM " +
                        t + " r WHERE r.HZ = o.HZ AND r.QM = o.QM)"),
                  std::vector<std::string>{"0"})
            << table;
        EXPECT_EQ(Query("SELECT count(*) FROM (SELECT P, count(*) n, max(K) k, count(DISTINCT HZ) h FROM " + top +
                        " GROUP BY P) WHERE n > " + std::to_string(offered) + " OR k <> n - 1 OR h <> n"),
                  std::vector<std::string>{"0"})
            << table << ": at most " << offered << " rows a prefix, numbered from 0, each text once";
        // A code typed in full offers a text of exactly that code first.
        EXPECT_EQ(Query("SELECT count(*) FROM " + top + " o WHERE o.K = 0 AND o.QM <> o.P AND EXISTS (SELECT 1 FROM " +
                        t + " r WHERE r.QM = o.P)"),
                  std::vector<std::string>{"0"})
            << table;
        // The lookup is one seek on the primary key, no sort.
        std::string plan;
        for (const auto& row : Query("EXPLAIN QUERY PLAN SELECT HZ, QM FROM " + top +
                                     " WHERE P = 'ab' ORDER BY K LIMIT " + std::to_string(offered)))
            plan += row + "\n";
        EXPECT_NE(plan.find("USING PRIMARY KEY (P=?)"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    }
    EXPECT_EQ(Query("SELECT (SELECT count(*) FROM \"86dz\") + (SELECT count(*) FROM \"86cz\") = "
                    "(SELECT count(*) FROM \"86zk\")"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(Query("SELECT count(*) FROM \"86cz\" WHERE length(HZ) < 2"), std::vector<std::string>{"0"});
    // The table's word-building stems are not codes: 以 is c, never ny.
    EXPECT_EQ(CodesOf("86dz", U"以"), (std::vector<std::string>{"c", "nyw", "nywy"}));
    EXPECT_EQ(CodesOf("86dz", U"的"), (std::vector<std::string>{"r", "rqy", "rqyy"}));
    EXPECT_EQ(CodesOf("86cz", U"中国"), std::vector<std::string>{"khlg"});
}

// What a learner of Wubi-86 expects to be offered for codes typed every day.
TEST_F(GeneratedFolder, RealPrefixesOfferWhatALearnerExpects) {
    using Lookup = Matches (*)(Program&, std::u32string_view);
    struct Case {
        Lookup lookup;
        const char32_t* code;
        const char32_t* first;                 // the first candidate, when one is certain
        std::vector<const char32_t*> offered;  // among the candidates
        std::vector<const char32_t*> notOffered;
    };
    const Case cases[] = {
        // First-level short codes: one letter and the space.
        {LookupChars, U"g", U"一", {}, {}},
        {LookupChars, U"r", U"的", {}, {}},
        {LookupChars, U"i", U"不", {}, {}},
        {LookupChars, U"q", U"我", {}, {}},
        {LookupChars, U"w", U"人", {}, {}},
        // Second-level short codes come before longer codes of more frequent characters.
        {LookupChars, U"gk", U"事", {}, {}},
        {LookupChars, U"xy", U"纺", {U"统"}, {U"統", U"紡", U"纊", U"縭"}},
        {LookupChars, U"wq", U"你", {}, {}},
        {LookupChars, U"wu", U"们", {}, {}},
        {LookupChars, U"ip", U"学", {}, {}},
        {LookupChars, U"dd", U"大", {}, {}},
        // Three letters of a full code, and full codes.
        {LookupChars, U"rqy", U"的", {}, {}},
        {LookupChars, U"xyc", U"统", {}, {U"統"}},
        {LookupChars, U"trnt", U"我", {}, {}},
        {LookupChars, U"wqiy", U"你", {}, {}},
        {LookupChars, U"jghu", U"是", {}, {}},
        {LookupChars, U"gkvh", U"事", {}, {}},
        {LookupChars, U"ggll", U"一", {}, {}},
        // A second-level character before the more frequent 一 (ggll).
        {LookupChars, U"gg", U"五", {}, {}},
        // Words: the first two letters of each character's code.
        {LookupWords, U"kh", nullptr, {U"中国"}, {}},
        {LookupWords, U"tr", nullptr, {U"我们"}, {}},
        {LookupWords, U"khlg", U"中国", {}, {}},
        {LookupWords, U"trwu", U"我们", {}, {}},
        {LookupWords, U"wwna", U"人民", {}, {}},
        {LookupWords, U"ggwh", U"一个", {}, {}},
        {LookupWords, U"wbwu", U"他们", {}, {}},
        {LookupWords, U"gmdh", U"现在", {}, {}},
        {LookupWords, U"aawt", U"工作", {}, {}},
        {LookupWords, U"xciy", U"经济", {}, {}},
        // Free text: characters and words together.
        {LookupAll, U"g", U"一", {}, {}},
        {LookupAll, U"kh", nullptr, {U"中国"}, {}},
        {LookupAll, U"trwu", U"我们", {}, {}},
        {LookupAll, U"xy", U"纺", {}, {U"統"}},
    };
    for (const Case& c : cases) {
        const Matches m = c.lookup(t_->p, c.code);
        std::vector<std::u32string> got(m.MatchText.begin(), m.MatchText.begin() + m.MatchCount);
        std::string shown;
        for (const auto& g : got) shown += U32ToUtf8(g) + " ";
        const std::string code = U32ToUtf8(c.code);
        ASSERT_FALSE(got.empty()) << code;
        if (c.first) {
            EXPECT_EQ(got[0], c.first) << code << ": " << shown;
        }
        for (const char32_t* want : c.offered)
            EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << code << ": " << shown;
        for (const char32_t* unwanted : c.notOffered)
            EXPECT_EQ(std::find(got.begin(), got.end(), unwanted), got.end()) << code << ": " << shown;
    }
}

TEST_F(GeneratedFolder, EveryLetterOffersItsFirstLevelCharacterFirst) {
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxy";
    const std::u32string level1 = U"工了以在有地一上不是中国同民为这我的要和产发人经主";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        EXPECT_EQ(LookupChars(t_->p, letters.substr(i, 1)).MatchText[0], level1.substr(i, 1))
            << U32ToUtf8(letters.substr(i, 1));
    }
}

// The characters the dictionary may hold: GB2312 and the hand-kept list.
std::set<char32_t> AddedCharacters() {
    std::ifstream in(fs::path(QM_DICT_DATA_DIR) / "added_characters.txt");
    EXPECT_TRUE(in) << QM_DICT_DATA_DIR;
    std::set<char32_t> added;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') added.insert(Utf8ToU32(line)[0]);
    return added;
}

TEST_F(GeneratedFolder, NoLookupOffersACharacterOutsideTheSet) {
    const std::set<char32_t> added = AddedCharacters();
    std::map<char32_t, bool> known;
    auto inSet = [&](char32_t c) {
        auto [it, fresh] = known.try_emplace(c, false);
        if (fresh) {
            std::string bytes;
            it->second =
                (c >= 0x4E00 && c <= 0x9FA5 && U32ToCharset(std::u32string(1, c), "GB2312", bytes)) || added.count(c);
        }
        return it->second;
    };
    const std::pair<Matches (*)(Program&, std::u32string_view), int> lookups[] = {
        {LookupChars, 4}, {LookupWords, 3}, {LookupAll, 3}};
    std::vector<std::u32string> codes = {U""};
    for (char32_t a = U'a'; a <= U'z'; ++a) {
        codes.push_back(std::u32string(1, a));
        for (char32_t b = U'a'; b <= U'z'; ++b) codes.push_back(std::u32string{a, b});
    }
    std::size_t offered = 0;
    for (const auto& [lookup, most] : lookups)
        for (const auto& code : codes) {
            const Matches firstCall = lookup(t_->p, code);
            const auto& first = firstCall.MatchText;
            const int count = firstCall.MatchCount;
            ASSERT_LE(count, most);
            const Matches again = lookup(t_->p, code);
            ASSERT_EQ(again.MatchCount, count) << U32ToUtf8(code) << ": the same rows on every call";
            for (int k = 0; k < count; ++k) {
                const auto& text = again.MatchText[static_cast<std::size_t>(k)];
                EXPECT_EQ(text, first[static_cast<std::size_t>(k)]) << U32ToUtf8(code);
                ++offered;
                for (char32_t c : text) EXPECT_TRUE(inSet(c)) << U32ToUtf8(code) << ": " << U32ToUtf8(text);
            }
        }
    EXPECT_GT(offered, 3000u);
}

// The single-character drills: five characters a set (one a line for the
// difficult characters) after the hint the reader cuts off, each typable on
// the single-character screens, which show four candidates.
TEST_F(GeneratedFolder, SingleCharacterFilesHoldTypableSets) {
    const std::pair<const char*, CharacterSetFormat> files[] = {{"Dzzg.txt", kDzzgFormat},
                                                                {"Dzfh.txt", kDzfhFormat},
                                                                {"Dzsb.txt", kDzsbFormat},
                                                                {"Dzyh.txt", kDzyhFormat},
                                                                {"Dznan.txt", kDznanFormat}};
    std::set<char32_t> checked;
    for (const auto& [name, format] : files) {
        const bool difficult = format.linesWanted == 6;
        const auto lines = CheckedLines(name);
        EXPECT_GE(lines.size(), difficult ? 120u : 30u) << name;
        for (const auto& line : lines) {
            const std::u32string chars =
                difficult ? line.substr(0, 1) : line.substr(static_cast<std::size_t>(format.head));
            ASSERT_EQ(chars.size(), difficult ? 1u : 5u) << name << ": " << U32ToUtf8(line);
            for (char32_t c : chars) {
                if (!checked.insert(c).second) continue;
                const std::u32string ch(1, c);
                EXPECT_TRUE(IsHan(c)) << name << ": " << U32ToUtf8(ch);
                EXPECT_TRUE(Typable(LookupChars, "86dz", ch, 4)) << name << ": " << U32ToUtf8(ch);
            }
        }
    }
    DiskTextFiles disk(t_->assets, t_->reports);
    Program p{Services{t_->clock, t_->random, t_->system, t_->media, disk, t_->windows, t_->assets, t_->reports,
                       t_->mixer, t_->cursor},
              kAppPath};
    PickCharacterSet(p, p.FullPath("\\source\\Dzsb.txt"), kDzsbFormat);
    ASSERT_EQ(p.texts.DzLines[0].size(), 1u);
    EXPECT_TRUE(p.texts.DzLines[0][0] >= U'A' && p.texts.DzLines[0][0] <= U'Y');
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.texts.DzLines[static_cast<std::size_t>(i)].size(), 1u);
    PickCharacterSet(p, p.FullPath("\\source\\Dznan.txt"), kDznanFormat);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(IsHan(p.texts.DzChars[i].at(0)));
        EXPECT_EQ(p.texts.DzHints[i].substr(7), U".GIF");
    }
}

TEST_F(GeneratedFolder, ReadersTakeLinesOfTheGeneratedFiles) {
    DiskTextFiles disk(t_->assets, t_->reports);
    Program p{Services{t_->clock, t_->random, t_->system, t_->media, disk, t_->windows, t_->assets, t_->reports,
                       t_->mixer, t_->cursor},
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

// The split data the program reads: it loads, every radical of an entry has
// some of its character's strokes, and the splits the checks mended are the ones
// a learner is shown (卷 on 危字底, 应 with 兴字头, 头 with two dots).
TEST(GeneratedSplits, LoadWithStrokesAndTheMendedSplits) {
    std::string error;
    const auto library = qm::SplitLibrary::Load(Folder() / "lib" / "splits.txt", &error);
    ASSERT_TRUE(library) << error;
    EXPECT_GT(library->Size(), 4000u);
    const std::map<char32_t, std::vector<int>> mended = {
        {U'卷', {10140, 10014, 10195}}, {U'应', {10131, 10149}}, {U'头', {10138, 10014}}};
    for (const auto& [c, radicals] : mended) {
        const qm::CharacterSplit* s = library->Find(c);
        ASSERT_TRUE(s) << U32ToUtf8(std::u32string(1, c));
        EXPECT_EQ(s->radicals, radicals) << U32ToUtf8(std::u32string(1, c));
    }
    for (char32_t c = 0x4E00; c <= 0x9FA5; ++c)
        if (const qm::CharacterSplit* s = library->Find(c)) {
            // Every radical owns some of the strokes: each is drawn in its colour.
            std::set<int> owners;
            for (const auto& st : s->strokes) owners.insert(st.radical);
            EXPECT_EQ(owners.size(), s->radicals.size()) << U32ToUtf8(std::u32string(1, c));
        }
    EXPECT_TRUE(fs::exists(Folder() / "lib" / "ARPHICPL.TXT"));  // the licence of the strokes shipped
}

}  // namespace
}  // namespace qm::testing
