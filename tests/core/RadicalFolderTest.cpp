// The radical drills' files in the generated program folder: in the format the
// drills read, naming pictures that exist, drawn from the radical table, and
// every radical that is a character found in the dictionary under its code.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/Radicals.h"
#include "platform/AssetPaths.h"
#include "platform/Encoding.h"
#include "support/InstalledFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

fs::path Folder() { return qm::testing::InstalledFolder(); }

// The file's lines: code page 936 that round-trips, every line ended by CR LF.
std::vector<std::u32string> Lines(const std::string& name) {
    std::ifstream in(Folder() / "source" / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) << name;
    std::vector<std::u32string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        const std::string raw = bytes.substr(start, end - start);
        const std::u32string text = Cp936ToU32(raw);
        std::string back;
        EXPECT_TRUE(U32ToCp936(text, back) && back == raw && raw.find('\n') == std::string::npos) << name;
        lines.push_back(text);
        start = end + 2;
    }
    return lines;
}

// Numbers read as the drills read them: characters 16 to 20 of each line;
// and the line, appended to the program folder, names the plain picture.
std::multiset<int> Numbers(const std::string& name) {
    const AssetResolver assets(Folder());
    std::multiset<int> numbers;
    for (const std::u32string& line : Lines(name)) {
        EXPECT_GE(line.size(), 20u) << name;
        if (line.size() < 20) continue;
        const int n = std::stoi(U32ToUtf8(line.substr(15, 5)));
        numbers.insert(n);
        EXPECT_TRUE(assets.Resolve(U32ToUtf8(line)).has_value()) << name << ": " << U32ToUtf8(line);
    }
    return numbers;
}

std::multiset<int> Role(RadicalRole role) {
    std::multiset<int> out;
    for (const Radical* r : BuiltInRadicals().WithRole(role)) out.insert(r->number);
    return out;
}

TEST(RadicalFiles, EachSetFileHoldsItsRadicalsOnce) {
    EXPECT_EQ(Numbers("zg01.txt"), (std::multiset<int>{10004, 10041, 10079, 10132, 10168}));
    EXPECT_EQ(Numbers("zg02.txt"), Role(RadicalRole::Name));
    EXPECT_EQ(Numbers("zg03.txt"), Role(RadicalRole::Char));
    std::multiset<int> all;
    for (int n = kFirstRadical; n < kFirstRadical + kRadicalCount; ++n) all.insert(n);
    EXPECT_EQ(Numbers("zg04.txt"), all);
    EXPECT_EQ(Role(RadicalRole::Char).size(), 46u);
}

TEST(RadicalFiles, VerseFileHasOneLineForEveryKey) {
    const auto lines = Lines("zg05.txt");
    std::set<char32_t> keys;
    for (const std::u32string& line : lines) {
        ASSERT_GE(line.size(), 4u);
        EXPECT_TRUE(line[0] >= U'a' && line[0] <= U'y') << U32ToUtf8(line);
        keys.insert(line[0]);
        // The rest is the verse: Chinese text, no letter that could give the key away.
        for (char32_t c : line.substr(1)) EXPECT_GT(c, 0x2000u) << U32ToUtf8(line);
    }
    EXPECT_EQ(lines.size(), 25u);
    EXPECT_EQ(keys.size(), 25u);
}

TEST(RadicalFiles, EveryCharacterRadicalIsInTheDictionaryUnderItsCode) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((Folder() / "lib" / "qm86.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM \"86dz\" WHERE HZ = ?1 AND QM = ?2", -1, &q, nullptr),
              SQLITE_OK);
    int coded = 0;
    for (const Radical& r : BuiltInRadicals().radicals) {
        if (r.code.empty()) continue;
        ++coded;
        const std::string hz = U32ToUtf8(r.draw);
        sqlite3_bind_text(q, 1, hz.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 2, r.code.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(q, 0), 1) << r.number << " " << hz << " " << r.code;
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    EXPECT_GE(coded, 25 + 5 + 46);
}

}  // namespace
}  // namespace qm
