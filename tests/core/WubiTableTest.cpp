// Reading the Rime Wubi-86 table and the everyday word list: which lines
// become dictionary rows, how they are ranked, and what each prefix offers.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "Frequencies.h"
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
    "重\tgj\tmany\n"
    "統\txyc\t9000\n"     // traditional: in code page 936, not in GB2312
    "系統\ttxxy\t8000\n"  // a word that needs it
    "啰\tklqy\t3000\n"    // outside GB2312, added by hand
    "啰嗦\tklkf\t2000\n"  // a word that needs the added character
    "工\taaaaa\t1\n";     // no code has five letters

struct Parsed {
    WubiTable table;
    ParseReport report;
};

Parsed Parse(const std::string& text, const Frequencies& frequencies = {}) {
    Cp936 cp936;
    CharacterSet set = CharacterSet::Gb2312(cp936);
    set.Add(U'啰');
    std::istringstream in(text);
    Parsed p;
    p.table = ParseWubiDict(in, cp936, set, frequencies, &p.report);
    return p;
}

std::vector<std::string> Rows(const Table& t) {
    std::vector<std::string> out;
    for (const Entry& e : t.Rows()) out.push_back(U32ToUtf8(e.text) + " " + e.code);
    return out;
}

std::vector<std::string> Offered(const Table& t, std::string_view prefix) {
    std::vector<std::string> out;
    for (const Entry* e : t.Prefix(prefix, t.Candidates())) out.push_back(U32ToUtf8(e->text) + " " + e->code);
    return out;
}

Frequencies Words(const std::string& list) {
    std::istringstream in(list);
    return Frequencies::Read(in);
}

TEST(ParseWubiDict, KeepsLetterCodesOfTheCharacterSetStoredByCodeThenFrequency) {
    auto p = Parse(kTable);
    // No everyday counts: the Rime weights rank, the largest of a text's rows
    // standing for all of them (工 aaa outweighs 东 aaa through 工's 551000000).
    EXPECT_EQ(Rows(p.table.chars), (std::vector<std::string>{"工 a", "式 aa", "工 aaa", "东 aaa", "了 b", "子 bb",
                                                             "也 bn", "了 bnh", "以 c", "啰 klqy", "以 nywy"}));
    EXPECT_EQ(Rows(p.table.words), (std::vector<std::string>{"中国 khlg", "啰嗦 klkf"}));
    EXPECT_EQ(p.table.all.Rows().size(), 13u);
}

TEST(ParseWubiDict, LeavesOutDisabledEntriesStemsForeignCodesAndTextsOutsideTheSet) {
    auto p = Parse(kTable);
    EXPECT_EQ(p.table.chars.CodesOf(U"子"), std::vector<std::string>{"bb"});           // "#子 b" is disabled
    EXPECT_EQ(p.table.chars.CodesOf(U"以"), (std::vector<std::string>{"c", "nywy"}));  // the stem "ny" is no code
    EXPECT_EQ(p.table.chars.CodesOf(U"工"), (std::vector<std::string>{"a", "aaa"}));
    for (const char32_t* gone : {U"⒈", U"統", U"卡拉OK", U"系統", U"𦬀"})
        EXPECT_TRUE(p.table.all.CodesOf(gone).empty()) << U32ToUtf8(gone);
    EXPECT_EQ(p.report.comments, 1u);
    EXPECT_EQ(p.report.badCodes, 2u);    // zzd, aaaaa
    EXPECT_EQ(p.report.notCp936, 1u);    // 𦬀
    EXPECT_EQ(p.report.outsideSet, 3u);  // 統, 系統, 卡拉OK
    EXPECT_EQ(p.report.duplicates, 1u);
    EXPECT_EQ(p.report.malformed, 2u);
}

TEST(ParseWubiDict, DuplicateKeepsTheHigherWeight) {
    auto p = Parse(kTable);
    for (const Entry& e : p.table.chars.Rows()) {
        if (e.text == U"子") {
            EXPECT_EQ(e.weight, 497527507);
        }
    }
}

TEST(ParseWubiDict, RefusesAFileWithoutTheHeaderEnd) { EXPECT_THROW(Parse("工\ta\t1\n"), std::runtime_error); }

TEST(Frequencies, ReadsCountsAndCountsCharactersInEveryWordThatHoldsThem) {
    auto f = Words(
        "中国 100 ns\n"
        "中 10 f\n"
        "人人 7 n\n"
        "中国 5 n\n"  // listed twice: the counts add up
        "AT&T 3 nz\n"
        "坏 many\n"
        "没有次数\n"
        "负 -4\n");
    EXPECT_EQ(f.Word(U"中国"), 105);
    EXPECT_EQ(f.Word(U"中"), 10);
    EXPECT_EQ(f.Word(U"国"), 0);
    EXPECT_EQ(f.Word(U"坏"), 0);
    EXPECT_EQ(f.InText(U'中'), 115);
    EXPECT_EQ(f.InText(U'国'), 105);
    EXPECT_EQ(f.InText(U'人'), 14);
    EXPECT_EQ(f.Size(), 4u);
}

// jieba's dict.txt lists 的 standing alone far less often than its model of
// running text makes it; the model's counts, brought to the list's scale,
// stand in for every character it knows.
TEST(Frequencies, TakesCharactersStandingAloneFromTheModelAtTheListsScale) {
    std::istringstream model(
        "P={'B': {'\\u7684': -0.1,\n"
        "       '\\u4e86': -0.2},\n"
        " 'E': {'\\u7684': -9.0},\n"
        " 'S': {'\\u2236': -3.14e+100,\n"
        "       '\\u7684': -0.916290731874155,\n"   // 的 0.4
        "       '\\u4e86': -1.6094379124341003,\n"  // 了 0.2
        "       '\\u662f': -1.8971199848858813,\n"  // 是 0.15
        "       '人': -2.995732273553991}}\n");      // 人 0.05
    const auto probability = ReadAloneModel(model);
    EXPECT_NEAR(probability.at(U'的'), 0.4, 1e-9);
    EXPECT_NEAR(probability.at(U'人'), 0.05, 1e-9) << "a character written as itself";
    EXPECT_EQ(probability.count(U'\u2236'), 1u);
    EXPECT_EQ(probability.size(), 5u) << "only the 'S' state";

    auto f = Words(
        "的 10 uj\n"
        "了 80 ul\n"
        "是 60 v\n"
        "人 40 n\n"
        "目的 5 n\n"
        "中国 100 ns\n"
        "中 7 f\n");
    f.TakeAloneCounts(probability);
    // Listed count ÷ probability: 了 400, 是 400, 人 800, 的 25; median 400.
    EXPECT_EQ(f.Word(U"的"), 160);
    EXPECT_EQ(f.InText(U'的'), 165) << "alone, and once in 目的";
    EXPECT_EQ(f.Word(U"了"), 80);
    EXPECT_EQ(f.Word(U"人"), 20);
    EXPECT_EQ(f.Word(U"中"), 7) << "a character the model lacks keeps its listed count";
    EXPECT_EQ(f.InText(U'中'), 107);
    EXPECT_EQ(f.Tag(U"中国"), "ns");
    EXPECT_EQ(f.Tag(U"中华"), "");

    std::istringstream noState("P={'B': {'\\u7684': -0.1}}\n");
    EXPECT_THROW(ReadAloneModel(noState), std::runtime_error);
}

TEST(RankEntries, CountsWhereTheListHasThemAndScaledWeightsElsewhere) {
    std::vector<Entry> e = {{U"甲", "a", 100},  {U"乙", "b", 200},   {U"丙", "c", 300},
                            {U"丁", "d", 1000}, {U"丁", "dd", 3000}, {U"戊", "e", 50}};
    const std::map<std::u32string, std::int64_t> counts = {{U"甲", 10}, {U"乙", 40}, {U"丙", 150}};
    RankEntries(e, [&](const Entry& x) {
        auto it = counts.find(x.text);
        return it == counts.end() ? std::int64_t{0} : it->second;
    });
    // Ratios 0.1, 0.2 and 0.5: the median 0.2 brings the weights to scale.
    EXPECT_EQ(e[0].frequency, 10.0);
    EXPECT_TRUE(e[0].everyday);
    EXPECT_EQ(e[2].frequency, 150.0);
    EXPECT_EQ(e[3].frequency, 600.0);  // 丁's largest weight, 3000, for both rows
    EXPECT_EQ(e[4].frequency, 600.0);
    EXPECT_FALSE(e[4].everyday);
    EXPECT_EQ(e[5].frequency, 10.0);
}

TEST(ParseWubiDict, CharactersRankByUseInTextTheMixedTableByUseAlone) {
    const std::string table =
        "...\n"
        "中\tk\t1\n"
        "中\tkhk\t1\n"
        "口\tkkkk\t1\n"
        "吕\tkkf\t1\n"
        "中国\tkhlg\t1\n";
    auto p = Parse(table, Words("中国 100 ns\n中 10 f\n口 30 n\n吕 2 nr\n"));
    EXPECT_EQ(Offered(p.table.chars, "kh"), (std::vector<std::string>{"中 khk"}));
    // 中 occurs 110 times in text: ahead of 口 (30) with 86dz's four candidates.
    EXPECT_EQ(Offered(p.table.chars, ""), (std::vector<std::string>{"中 k", "口 kkkk", "吕 kkf"}));
    // Alone, 中 is written 10 times and 中国 100 times.
    EXPECT_EQ(Offered(p.table.all, "kh"), (std::vector<std::string>{"中国 khlg", "中 khk"}));
    EXPECT_EQ(Offered(p.table.all, ""), (std::vector<std::string>{"中国 khlg", "口 kkkk", "中 k"}));
}

// Rows ranked by the frequency given, as the dictionary ranks them.
Table Ranked(std::vector<std::pair<std::string, double>> rows, OfferOrder order = OfferOrder::ExactThenFrequency) {
    std::vector<Entry> entries;
    std::size_t line = 0;
    for (auto& [textAndCode, frequency] : rows) {
        const auto space = textAndCode.find(' ');
        Entry e{Utf8ToU32(textAndCode.substr(0, space)), textAndCode.substr(space + 1), 0, ++line};
        e.frequency = frequency;
        entries.push_back(std::move(e));
    }
    return Table(std::move(entries), 4, order);
}

const std::vector<std::pair<std::string, double>> kRanked = {
    {"一 g", 100}, {"一 ggll", 100}, {"五 gg", 30}, {"五 gghg", 30}, {"王 gggg", 50}, {"夫 gggg", 10},
    {"事 gk", 40}, {"事 gkvh", 40},  {"来 go", 60}, {"来 goi", 60},  {"表 gef", 20}};

TEST(Table, ExactCodeFirstThenMostFrequentEachTextOnceUnderItsShortestCode) {
    const Table t = Ranked(kRanked);
    EXPECT_EQ(Offered(t, "g"), (std::vector<std::string>{"一 g", "来 go", "王 gggg", "事 gk"}));
    // 五's own code comes before the more frequent 一 and 王.
    EXPECT_EQ(Offered(t, "gg"), (std::vector<std::string>{"五 gg", "一 ggll", "王 gggg", "夫 gggg"}));
    EXPECT_EQ(Offered(t, "ggl"), (std::vector<std::string>{"一 ggll"}));
    EXPECT_EQ(Offered(t, "gk"), (std::vector<std::string>{"事 gk"}));
    EXPECT_EQ(Offered(t, ""), (std::vector<std::string>{"一 g", "来 go", "王 gggg", "事 gk"}));
    EXPECT_TRUE(Offered(t, "h").empty());
    EXPECT_TRUE(Offered(t, "gkvhx").empty());
    EXPECT_EQ(t.Prefix("g", 2).size(), 2u);
    // The stored rows keep every code, by code and then frequency.
    EXPECT_EQ(Rows(t).front(), "一 g");
    EXPECT_EQ(Rows(t).size(), kRanked.size());
}

TEST(Table, OrdersToMeasureAgainst) {
    EXPECT_EQ(Offered(Ranked(kRanked, OfferOrder::Frequency), "gg"),
              (std::vector<std::string>{"一 ggll", "王 gggg", "五 gg", "夫 gggg"}));
    // The stored order: by code, every row.
    EXPECT_EQ(Offered(Ranked(kRanked, OfferOrder::Code), "g"),
              (std::vector<std::string>{"一 g", "表 gef", "五 gg", "王 gggg"}));
}

TEST(Table, OffersEveryPrefixOnceInPrefixOrder) {
    const Table t = Ranked(kRanked);
    std::vector<std::string> prefixes;
    for (const auto& [prefix, rows] : t.Offers()) prefixes.push_back(prefix);
    EXPECT_EQ(prefixes, (std::vector<std::string>{"", "g", "ge", "gef", "gg", "ggg", "gggg", "ggh", "gghg", "ggl",
                                                  "ggll", "gk", "gkv", "gkvh", "go", "goi"}));
}

TEST(Table, ReachableOnlyWithinTheCandidatesShown) {
    const Table t = Ranked(kRanked);
    EXPECT_TRUE(t.Reachable(U"五", 1));  // first under its own code
    EXPECT_TRUE(t.Reachable(U"表", 1));  // not among the four under "g", alone under "ge"
    // 夫 shares its only code with the more frequent 王.
    EXPECT_FALSE(t.Reachable(U"夫", 1));
    EXPECT_TRUE(t.Reachable(U"夫", 2));
    EXPECT_FALSE(t.Reachable(U"无", 4));
}

TEST(CharacterSet, Gb2312AndTheAddedCharactersOnly) {
    Cp936 cp936;
    CharacterSet set = CharacterSet::Gb2312(cp936);
    EXPECT_TRUE(set.ContainsAll(U"统一纺织"));
    EXPECT_FALSE(set.Contains(U'統'));
    EXPECT_FALSE(set.Contains(U'啰'));
    EXPECT_FALSE(set.ContainsAll(U"T恤"));
    EXPECT_FALSE(set.ContainsAll(U""));
    set.Add(U'啰');
    EXPECT_TRUE(set.ContainsAll(U"啰嗦"));
    std::istringstream list("# why\n\n啰 for 啰嗦\n槃 for 涅槃\n");
    EXPECT_EQ(ReadCharacterList(list), (std::vector<char32_t>{U'啰', U'槃'}));
}

}  // namespace
}  // namespace qm::dict
