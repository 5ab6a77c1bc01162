// The split data of the single-character drills and the check that stops the
// build on a split that does not spell its character's code: a small table of
// right splits is accepted, and each wrong one put into it is refused.
#include <gtest/gtest.h>

#include <map>

#include "DzData.h"
#include "SplitFiles.h"
#include "core/TextSources.h"
#include "platform/Encoding.h"

namespace qm::dict {
namespace {

// Codes as 86dz lists them, short codes included.
const std::map<std::u32string, std::vector<std::string>> kCodes = {
    {U"明", {"je", "jeg"}},         {U"花", {"aw", "awx", "awxb"}}, {U"睡", {"htg", "htgf"}}, {U"王", {"g", "gggg"}},
    {U"己", {"nng", "nngn"}},       {U"的", {"r", "rqy", "rqyy"}},  {U"林", {"ss", "ssy"}},   {U"村", {"sf", "sfy"}},
    {U"相", {"sh", "shg"}},         {U"好", {"vb", "vbg"}},         {U"机", {"sm", "smn"}},   {U"李", {"sb", "sbf"}},
    {U"理", {"gj", "gjf", "gjfg"}}, {U"怕", {"nr", "nrg"}},
};

CharacterCodes Dictionary(std::u32string unreachable = U"") {
    return {[](std::u32string_view hz) {
                const auto it = kCodes.find(std::u32string(hz));
                return it == kCodes.end() ? std::vector<std::string>{} : it->second;
            },
            [unreachable](std::u32string_view hz) { return unreachable.find(hz) == std::u32string::npos; }};
}

// 明 日月+g, 花 艹亻匕+b, 睡 目丿一艹士, 王 and 己 the radicals themselves,
// 的 白勹丶+y, 林 木木+y, 村 木寸+y, 相 木目+g, 好 女子+g, 机 木几+n,
// 李 木子+f, 理 王日土+g, 怕 忄白+g.
constexpr std::string_view kSplits =
    "# comment\n"
    "明\t10049 10093\tg\n"
    "花\t10032 10107 10216\tb\n"
    "睡\t10039 10079 10004 10032 10007\t-\n"
    "王\t10001\t-\n"
    "己\t10169\t-\n"
    "的\t10084 10113 10132\ty\n"
    "林\t10026 10026\ty\n"
    "村\t10026 10011\ty\n"
    "相\t10026 10039\tg\n"
    "好\t10198 10188\tg\n"
    "机\t10026 10075\tn\n"
    "李\t10026 10188\tf\n"
    "理\t10001 10049 10006\tg\n"
    "怕\t10185 10084\tg\n";

std::vector<std::string> Faults(std::string_view splits, std::string_view shared = "10026\t林村相机李\n",
                                std::string_view idSets = "明相好理怕\n",
                                const CharacterCodes& dictionary = Dictionary(),
                                const SetMinimums& minimums = {0, 0, 0, 0, 0}) {
    std::string error;
    dz::DzTexts texts{splits, shared, "明花睡王己\n", idSets, "王己明花睡\n", "睡\n的\n"};
    const auto data = dz::ParseDzData(texts, &error);
    if (!data) return {"unreadable: " + error};
    return CheckDzData(*data, BuiltInRadicals(), dictionary, minimums);
}

std::string Replaced(std::string_view line, std::string_view with) {
    std::string s(kSplits);
    const std::size_t at = s.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) s.replace(at, line.size(), with);
    return s;
}

TEST(SplitCheck, AcceptsSplitsThatSpellTheFullCode) { EXPECT_EQ(Faults(kSplits), std::vector<std::string>{}); }

TEST(SplitCheck, RefusesAWrongSplit) {
    struct Case {
        const char* why;
        std::string_view line, wrong;
        std::string_view fault;  // part of the one fault expected
    };
    const Case cases[] = {
        {"radicals out of writing order", "明\t10049 10093\tg", "明\t10093 10049\tg", "spells ejg"},
        {"wrong identification code", "村\t10026 10011\ty", "村\t10026 10011\tu", "spells sfu"},
        {"identification code missing", "村\t10026 10011\ty", "村\t10026 10011\t-", "need an identification code"},
        {"not an identification letter", "村\t10026 10011\ty", "村\t10026 10011\ta", "no identification code"},
        {"four radicals and a code", "睡\t10039 10079 10004 10032 10007\t-", "睡\t10039 10079 10004 10032 10007\tf",
         "take no identification code"},
        {"a radical on another key", "花\t10032 10107 10216\tb", "花\t10032 10107 10031\tb", "spells awab"},
        {"the last radical dropped", "睡\t10039 10079 10004 10032 10007\t-", "睡\t10039 10079 10004 10032\t-",
         "spells htga"},
        {"a short code, not the full one", "的\t10084 10113 10132\ty", "的\t10084 10113\ty", "spells rqy"},
        {"a radical character split up", "王\t10001\t-", "王\t10004 10004 10041 10004\t-", "is radical 10001 itself"},
        {"a character taken for a radical", "李\t10026 10188\tf", "李\t10026\t-", "not this character"},
        {"no such radical", "明\t10049 10093\tg", "明\t10049 10300\tg", "radical 10300 is not"},
        {"a character the dictionary lacks", "好\t10198 10188\tg", "好\t10198 10188\tg\n丂\t10004 10172\tv",
         "not a character of the code dictionary"},
        {"split twice", "好\t10198 10188\tg", "好\t10198 10188\tg\n好\t10198 10188\tg", "split twice"},
    };
    for (const Case& c : cases) {
        const auto faults = Faults(Replaced(c.line, c.wrong));
        ASSERT_EQ(faults.size(), 1u) << c.why << ": " << (faults.empty() ? "" : faults[0]);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.why << ": " << faults[0];
    }
}

TEST(SplitCheck, RefusesSetsTheirDrillsCannotUse) {
    auto only = [](const std::vector<std::string>& faults, std::string_view part) {
        return faults.size() == 1 && faults[0].find(part) != std::string::npos;
    };
    // 好 does not hold 木; 花 needs b, not the set's g; 睡 needs none.
    EXPECT_TRUE(only(Faults(kSplits, "10026\t林村相好李\n"), "does not hold radical 10026"));
    EXPECT_TRUE(only(Faults(kSplits, "10026\t林村相机李\n", "明相好理花\n"), "has identification code b"));
    EXPECT_TRUE(only(Faults(kSplits, "10026\t林村相机李\n", "明相好理睡\n"), "needs no identification code"));
    EXPECT_TRUE(only(Faults(kSplits, "10026\t林村相机森\n"), "森 has no split"));
    // A character no prefix offers among the four candidates cannot be handed in.
    EXPECT_TRUE(only(Faults(kSplits, "10026\t林村相机李\n", "明相好理怕\n", Dictionary(U"的")), "offers it"));
    // Too few sets for a sitting.
    const auto few = Faults(kSplits, "10026\t林村相机李\n", "明相好理怕\n", Dictionary(), SetMinimums{});
    EXPECT_EQ(few.size(), 5u);
}

TEST(SplitCheck, ReadsOnlyLinesInTheirForm) {
    for (std::string_view bad : {"明\t10049,10093\tg\n", "明日\t10049 10093\tg\n", "明\t10049 10093\n",
                                 "明\t10049 10093\tgg\n", "明\t\tg\n"}) {
        std::string error;
        EXPECT_FALSE(dz::ParseDzData({bad, "", "", "", "", ""}, &error)) << bad;
        EXPECT_NE(error.find("splits.tsv line 1"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(dz::ParseDzData({"", "", "明花睡王\n", "", "", ""}, &error));
    EXPECT_NE(error.find("split_sets.txt line 1"), std::string::npos) << error;
}

// The practice files' heads are as long as the readers cut them, and every
// line carries five characters after the head (one for the difficult file).
TEST(SplitFiles, LinesHaveTheReadersFormats) {
    const auto files = dz::MakeDzFiles(dz::BuiltInDzData());
    const std::map<std::string, std::pair<int, int>> formats = {
        {"Dzzg.txt", {kDzzgFormat.head, 5}},
        {"Dzfh.txt", {kDzfhFormat.head, 5}},
        {"Dzsb.txt", {kDzsbFormat.head, 5}},
        {"Dzyh.txt", {kDzyhFormat.head, 5}},
        {"Dznan.txt", {1, 11}},  // the character, then the picture's 11 characters
    };
    ASSERT_EQ(files.size(), formats.size());
    for (const auto& f : files) {
        const auto [head, rest] = formats.at(f.name);
        ASSERT_FALSE(f.lines.empty()) << f.name;
        for (const auto& line : f.lines) {
            ASSERT_EQ(line.size(), static_cast<std::size_t>(head + rest)) << f.name << " " << U32ToUtf8(line);
            // The characters are CJK ideographs, the picture names ASCII.
            const std::u32string chars = f.name == "Dznan.txt" ? line.substr(0, 1) : line.substr(head);
            for (char32_t c : chars) EXPECT_GE(c, 0x3400u) << f.name << " " << U32ToUtf8(line);
        }
    }
    // 识别码: the hint is the set's identification letter, upper case.
    const auto& sb = files[2];
    EXPECT_EQ(sb.lines[0][0],
              static_cast<char32_t>(dz::BuiltInDzData().splits.Find(sb.lines[0][1])->idCode - 'a' + 'A'));
}

}  // namespace
}  // namespace qm::dict
