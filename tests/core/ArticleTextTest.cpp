// The article files' builder: the check that refuses what the article screen
// cannot show or take, the rows prose and ci are cut into, and the poems read
// from a fortune file.
#include <gtest/gtest.h>

#include <sstream>

#include "ArticleText.h"
#include "platform/Encoding.h"

namespace qm::articles {
namespace {

std::u32string U(const std::string& s) { return Utf8ToU32(s); }
std::string S(const std::u32string& s) { return U32ToUtf8(s); }

// A few rows of table 86zk, offered three at a time in this order. Under
// "tdwy" only the first three of four entries are offered, so 雉 cannot be
// typed although it has a code; 天 is offered under its short code only.
Keyboard FixtureKeys() {
    static const std::vector<std::pair<std::string, std::string>> rows = {
        {"天", "gd"},   {"天", "gdi"},    {"夫", "gdi"},    {"地", "f"},      {"人", "w"},
        {"缊", "xjlg"}, {"短信", "tdwy"}, {"筹集", "tdwy"}, {"甜食", "tdwy"}, {"雉", "tdwy"}};
    Keyboard::Codes codes;
    for (const auto& [hz, qm] : rows)
        if (U(hz).size() == 1) codes[U(hz)[0]].push_back(qm);
    return Keyboard(std::move(codes), [](const std::string& code) {
        std::vector<std::u32string> offered;
        for (const auto& [hz, qm] : rows)
            if (qm.compare(0, code.size(), code) == 0 && offered.size() < 3) offered.push_back(U(hz));
        return offered;
    });
}

std::vector<std::string> Problems(const std::vector<std::u32string>& content, std::size_t cells = kRowCells,
                                  const std::string& title = "标题", const std::string& author = "作者") {
    static const Keyboard keys = FixtureKeys();
    dict::Cp936 cp936;
    Article a{"t.txt", cells, {U(title), U(author)}};
    a.lines.insert(a.lines.end(), content.begin(), content.end());
    std::vector<std::string> out;
    for (const Problem& p : CheckArticle(a, keys, cp936)) out.push_back(std::to_string(p.line) + ": " + p.what);
    return out;
}

std::u32string Repeat(const std::string& s, std::size_t n) {
    std::u32string out;
    for (std::size_t i = 0; i < n; ++i) out += U(s);
    return out;
}

TEST(CheckArticle, AcceptsWhatTheScreenCanTake) {
    // Table characters, every punctuation key, digits and ASCII signs, a space,
    // rows filled to the last cell, quotation marks that alternate.
    EXPECT_TRUE(Problems({U("天地人，。！？：；、…—“人”"), U("1 2-3(天)+%"), Repeat("天", 23)}).empty());
    EXPECT_TRUE(Problems({U("天地，"), Repeat("人", 8)}, kPoemCells).empty());
}

TEST(CheckArticle, RefusesWhatTheScreenCannotTake) {
    struct Case {
        std::vector<std::u32string> content;
        std::size_t cells;
        std::string title, author;
        std::string problem;  // the one problem reported
    } cases[] = {
        {{Repeat("天", 24)}, kRowCells, "标题", "作者", "3: 24 characters, more than the 23 cells of a row"},
        {{U("天地，"), Repeat("人", 9)}, kPoemCells, "标题", "作者", "4: 9 characters, more than the 8 cells of a row"},
        {{U("天山")}, kRowCells, "标题", "作者", "3: '山' cannot be typed"},
        {{U("天雉")}, kRowCells, "标题", "作者", "3: '雉' cannot be typed"},
        {{U("天a")}, kRowCells, "标题", "作者", "3: 'a' cannot be typed"},
        {{U("天Z")}, kRowCells, "标题", "作者", "3: 'Z' cannot be typed"},
        {{U("天》")}, kRowCells, "标题", "作者", "3: '》' cannot be typed"},
        {{U("天"), U("")}, kRowCells, "标题", "作者", "4: empty content line"},
        {{U("天”")}, kRowCells, "标题", "作者", "3: '”' where the quotation key gives the other mark"},
        {{U("“天"), U("地")}, kRowCells, "标题", "作者", "4: a quotation is never closed"},
        {{}, kRowCells, "标题", "作者", "2: no content line after the title and author"},
        {{U("天")}, kRowCells, "一二三四五六七八九十一二三", "作者", "1: title of 13 characters, more than 12"},
        {{U("天")}, kRowCells, "标题", "欧阳修文集", "2: author of 5 characters, more than 4"},
        {{U("天")}, kRowCells, "标题", "", "2: empty author"},
    };
    for (const Case& c : cases) {
        auto got = Problems(c.content, c.cells, c.title, c.author);
        ASSERT_EQ(got.size(), 1u) << c.problem << " / got " << (got.empty() ? "nothing" : got[0]);
        EXPECT_EQ(got[0], c.problem);
    }
}

TEST(CheckArticle, RefusesCharactersOutsideCodePage936AndGb2312) {
    // 缊 is typeable by the fixture table but is not GB2312; an emoji fits no
    // code page 936 character at all.
    auto got = Problems({U("天缊")});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "3: '缊' is not a GB2312 character");
    got = Problems({U("天😀")});
    EXPECT_NE(std::find(got.begin(), got.end(), "3: not code page 936"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "3: '😀' cannot be typed"), got.end());
}

std::string Joined(const std::vector<std::u32string>& rows) {
    std::string out;
    for (const auto& r : rows) out += (out.empty() ? "" : "|") + S(r);
    return out;
}

TEST(WrapProse, FillsRowsButNeverStartsOneWithAClosingMark) {
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        {"一二三四五六七", "一二三四五|六七"},     {"一二三四五", "一二三四五"}, {"一二三四，五六", "一二三四，|五六"},
        {"一二三四五，六", "一二三四|五，六"},      // ， would begin the row: 五 goes with it
        {"一二三四五。”六", "一二三四|五。”六"},    // 。” follow a character down
        {"一二三四“五六”", "一二三四|“五六”"},      // “ does not end a row
        {"一二三四五……六七", "一二三四|五……六七"},  // …… is not split
    };
    for (const auto& c : cases) EXPECT_EQ(Joined(WrapProse(U(c.text), 5)), c.rows) << c.text;
}

TEST(WrapVerse, EndsRowsAtSentencesAndCutsLongOnesEvenly) {
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        // A question shares its row with the next sentence; 。 ends a row.
        {"一二？三四。五六。七八。", "一二？三四。|五六。|七八。"},
        {"一二三四！五六。", "一二三四！|五六。"},
        // A sentence longer than the row: cut at clause marks into even rows.
        {"一二，三四，五六，七八。", "一二，三四，|五六，七八。"},
        // A clause longer than the row is cut as prose.
        {"一二三四五六七八九十。", "一二三四五六|七八九十。"},
    };
    for (const auto& c : cases) EXPECT_EQ(Joined(WrapVerse(U(c.text), 6)), c.rows) << c.text;
}

TEST(ReadFortunes, TakesTitleAuthorAndRegularPoemsOnly) {
    std::istringstream in(
        "\x1b[32m《春晓》\x1b[m\n"
        "\x1b[33m作者：孟浩然\x1b[m\n"
        "春眠不觉晓，处处闻啼鸟。\n"
        "夜来风雨声，花落知多少。\n"
        "%\n"
        "\x1b[32m《清平调・其一》\x1b[m\n"
        "\x1b[33m作者：李白\x1b[m\n"
        "云想衣裳花想容，春风拂槛露华浓。\n"
        "%\n"
        "《长相思》\n"
        "作者：李白\n"
        "长相思，在长安。\n"
        "络纬秋啼金井阑，微霜凄凄簟色寒。\n"
        "%\n");
    auto poems = ReadFortunes(in);
    ASSERT_EQ(poems.size(), 3u);
    EXPECT_EQ(S(poems[0].title), "春晓");
    EXPECT_EQ(S(poems[0].author), "孟浩然");
    EXPECT_EQ(Joined(PoemRows(poems[0])), "春眠不觉晓，|处处闻啼鸟。|夜来风雨声，|花落知多少。");
    EXPECT_EQ(S(PoemHeading(poems[1])), "清平调 其一");
    EXPECT_EQ(Joined(PoemRows(poems[1])), "云想衣裳花想容，|春风拂槛露华浓。");
    EXPECT_TRUE(PoemRows(poems[2]).empty()) << "three- and seven-character lines mixed";
}

}  // namespace
}  // namespace qm::articles
