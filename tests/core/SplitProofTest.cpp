// The checks that prove a split beyond its code, each refusing the wrong
// entry it is there for, and the search that finds candidates in the
// structure data.
#include <gtest/gtest.h>

#include "SplitProof.h"
#include "SplitSearch.h"
#include "WholeSetSplits.h"
#include "core/Radicals.h"

namespace qm::dz {
namespace {

// The strokes of the radicals the cases use (as in data/dz/radical_strokes.tsv).
constexpr std::string_view kStrokes =
    "# number, radical, strokes\n"
    "10014\t大\t134\n"
    "10019\t厂\t13\n"
    "10049\t日\t2511\n"
    "10079\t丿\t3\n"
    "10093\t月\t3511\n"
    "10100\t𧘇\t3534|534\n"
    "10131\t广\t413\n"
    "10140\t前字头\t431\n"
    "10149\t兴字头\t4431\n"
    "10150\t⺍\t443\n"
    "10163\t辶\t454\n"
    "10168\t乙\t5\n"
    "10192\t卩\t52\n"
    "10195\t⺋\t55\n"
    "10125\t文\t4134\n"
    "10006\t土\t121\n"
    "10206\t厶\t54\n"
    "10202\t彐\t511\n"
    "10022\t𠂇\t13\n"
    "10171\t乚\t5\n"
    "10161\t宀\t445\n"
    "10172\t乛\t5|51\n"
    "10041\t丨\t2\n"
    "10032\t艹\t122\n"
    "10068\t车\t1512\n"
    "10204\t又\t54\n";

const RadicalStrokes& Strokes() {
    static const RadicalStrokes s = *ParseRadicalStrokes(kStrokes);
    return s;
}

Split S(char32_t c, std::vector<int> radicals, char id) { return {c, std::move(radicals), id, 1, std::nullopt, {}}; }

// A stroke record of `n` strokes (their shapes do not matter to the checks).
dict::StrokeRecord StrokeLines(std::uint16_t n) {
    dict::StrokeRecord r;
    for (std::uint16_t i = 0; i < n; ++i) r.medians.push_back({{i, 0}, {i, 100}});
    return r;
}

// Every character has `code` and the strokes of `record`; no structure data.
dict::SplitSources OneCode(const RadicalStrokes& strokes, std::string code, const dict::StrokeRecord& record) {
    static const Decompositions none = Decompositions::Parse("");
    static const ComponentRadicals noComponents = *ComponentRadicals::Make(BuiltInRadicals(), "");
    return {BuiltInRadicals(), strokes, none, noComponents,
            [code](char32_t) { return std::vector<std::string>{code}; }, [&record](char32_t) { return &record; }};
}

TEST(ProveStrokes, EachCheckRefusesTheEntryItIsThereFor) {
    struct Case {
        const char* why;
        Split split;
        CharacterFacts facts;
        std::vector<std::string> faults;  // none: proven
    };
    const Case cases[] = {
        {"卷 ends on 危字底, a 折", S(U'卷', {10140, 10014, 10195}, 'b'), {8, Shape::TopBottom}, {}},
        {"卷 on 卩, which ends with 竖", S(U'卷', {10140, 10014, 10192}, 'b'), {8, Shape::TopBottom},
         {"the identification code b names 折, but radical 10192 ends with 竖"}},
        {"应 with 兴字头", S(U'应', {10131, 10149}, 'd'), {7, Shape::Mixed}, {}},
        {"应 with 学字头: a stroke short, and it ends with 撇", S(U'应', {10131, 10150}, 'd'), {7, Shape::Mixed},
         {"its radicals have 6 strokes, the character 7",
          "the identification code d names 横, but radical 10150 ends with 撇"}},
        {"明 is 左右, not 上下", S(U'明', {10049, 10093}, 'f'), {8, Shape::LeftRight},
         {"the identification code f names 上下, but the character is 左右"}},
        {"去 is 上下", S(U'去', {10006, 10206}, 'u'), {5, Shape::TopBottom}, {}},
        {"这: 辶 hands the last stroke to 文", S(U'这', {10125, 10163}, 'i'), {7, Shape::Mixed}, {}},
        {"莲: 辶 inside the lower part ends the character", S(U'莲', {10032, 10068, 10163}, 'u'), {10, Shape::TopBottom},
         {}},
        {"莲 read as ending with 车", S(U'莲', {10032, 10068, 10163}, 'j'), {10, Shape::TopBottom},
         {"the identification code j names 竖, but radical 10163 ends with 点"}},
        {"成: 戈's dot goes with 乙 丿", S(U'成', {10019, 10168, 10168, 10079}, 0), {6, std::nullopt}, {}},
        {"a stroke count of 0 is unknown, not wrong", S(U'成', {10019, 10079}, 0), {0, std::nullopt}, {}},
        {"𧘇 written with three strokes in 艮", S(U'艮', {10202, 10100}, 0), {6, std::nullopt}, {}},
        {"尤: its dot, after 𠂇 乚, goes to no radical", S(U'尤', {10022, 10171}, 'v'), {4, std::nullopt}, {}},
        {"the dot is left out after 𠂇 乚 only", S(U'尤', {10022, 10079}, 'v'), {4, std::nullopt},
         {"its radicals have 3 strokes, the character 4",
          "the identification code v names 折, but radical 10079 ends with 撇"}},
        {"茇: 犮's dot, after 𠂇 又 at the end, goes to no radical", S(U'茇', {10032, 10022, 10204}, 'u'),
         {8, Shape::TopBottom}, {}},
        {"犮's dot is left out only where 又 ends the split", S(U'茇', {10032, 10022, 10204, 10041}, 0),
         {9, std::nullopt}, {"its radicals have 8 strokes, the character 9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProveStrokes(c.split, Strokes(), c.facts), c.faults) << c.why;
    }
}

TEST(ProveStrokes, ARadicalWithoutStrokesIsAFault) {
    const auto faults = ProveStrokes(S(U'明', {10049, 10001}, 'g'), Strokes(), {8, std::nullopt});
    EXPECT_EQ(faults, std::vector<std::string>{"radical 10001 has no strokes in the table"});
}

TEST(ParseRadicalStrokes, RefusesLinesOutOfForm) {
    for (const char* text : {"10001\t王\t1126\n", "10001\t1121\n", "x\t王\t1121\n", "10001\t王\t1121\n10001\t王\t1121\n",
                             "10001\t王\t1121|\n"}) {
        std::string error;
        EXPECT_FALSE(ParseRadicalStrokes(text, &error)) << text;
        EXPECT_NE(error.find("line"), std::string::npos) << text;
    }
}

// A few lines in the structure data's form.
constexpr std::string_view kDecompositions =
    "module.exports = `明:a(日,月)\n"  // the first line follows the module's opening
    "内:d/o(人,冂)\n"
    "果:d/m(日,木)\n"
    "去:d/t(土,厶)\n"
    "千:d(丿,十)\n"
    "这:sbl(辶,文)\n"
    "旦:d(日,一)\n"
    "昌:rd(日)\n"
    "厉:stl(厂,万)\n"
    "土:d(十,一)\n"
    "`;\n";

TEST(Decompositions, ShapeFollowsHowThePartsStand) {
    const auto d = Decompositions::Parse(kDecompositions);
    EXPECT_EQ(d.Size(), 10u);
    struct Case {
        char32_t c;
        std::optional<Shape> shape;
    };
    const Case cases[] = {
        {U'明', Shape::LeftRight}, {U'果', Shape::Mixed},  // parts that cross
        {U'去', Shape::TopBottom},                         // parts that only touch
        {U'这', Shape::Mixed},                             // under 辶
        {U'千', std::nullopt}, {U'旦', std::nullopt},      // a single stroke: touching or not, the data does not say
        {U'厉', std::nullopt},                             // under 厂
        {U'王', std::nullopt},                             // not in the data
    };
    for (const Case& c : cases) EXPECT_EQ(d.ShapeOf(c.c), c.shape) << static_cast<int>(c.c);
}

TEST(CandidateRuns, TakeComponentsApartDownToRadicalsThatSpellTheCode) {
    const RadicalTable& radicals = BuiltInRadicals();
    const auto d = Decompositions::Parse(kDecompositions);
    const auto components = ComponentRadicals::Make(radicals, "");
    ASSERT_TRUE(components);
    // Radicals with the strokes the cases need.
    const auto strokes = *ParseRadicalStrokes(
        "10049\t日\t2511\n10093\t月\t3511\n10006\t土\t121\n10010\t十\t12\n10004\t一\t1\n10206\t厶\t54\n"
        "10074\t冂\t25\n10106\t人\t34\n");
    using Runs = std::vector<std::vector<int>>;
    EXPECT_EQ(CandidateRuns(U'明', "jeg", 8, d, *components, radicals, strokes), (Runs{{10049, 10093}}));
    EXPECT_EQ(CandidateRuns(U'昌', "jjf", 8, d, *components, radicals, strokes), (Runs{{10049, 10049}}));
    // 土 is a radical: never taken apart into 十 and 一.
    EXPECT_EQ(CandidateRuns(U'去', "fcu", 5, d, *components, radicals, strokes), (Runs{{10006, 10206}}));
    // Overlapping parts are tried in either order: 内 is written 冂 first.
    EXPECT_EQ(CandidateRuns(U'内', "mwi", 4, d, *components, radicals, strokes), (Runs{{10074, 10106}}));
    // Keys that cannot spell the code, or strokes that do not add up: nothing.
    EXPECT_TRUE(CandidateRuns(U'明', "jjg", 8, d, *components, radicals, strokes).empty());
    EXPECT_TRUE(CandidateRuns(U'明', "jeg", 9, d, *components, radicals, strokes).empty());
}

TEST(CandidateRuns, ReachALongerWayALooseDotAndTheEarBySide) {
    const RadicalTable& radicals = BuiltInRadicals();
    const auto d = Decompositions::Parse("决:a(冫,夬)\n优:a(亻,尤)\n队:a(阝,人)\n邓:a(又,阝)\n");
    const auto components = ComponentRadicals::Make(radicals, "夬\t10172 10106\n尤\t10022 10171\n阝\t10197|10191\n");
    ASSERT_TRUE(components);
    const auto strokes = *ParseRadicalStrokes("10137\t冫\t41\n10172\t乛\t5|51\n10106\t人\t34\n10107\t亻\t32\n"
                                              "10022\t𠂇\t13\n10171\t乚\t5\n10197\t⻖\t52\n10191\t⻏\t52\n"
                                              "10204\t又\t54\n");
    using Runs = std::vector<std::vector<int>>;
    // 乛 written as the コ of 夬 with its 横: six strokes, not five.
    EXPECT_EQ(CandidateRuns(U'决', "unw", 6, d, *components, radicals, strokes), (Runs{{10137, 10172, 10106}}));
    EXPECT_TRUE(CandidateRuns(U'决', "unw", 7, d, *components, radicals, strokes).empty());
    // 尤's dot belongs to no radical: 优 has a stroke more than its radicals.
    EXPECT_EQ(CandidateRuns(U'优', "wdn", 6, d, *components, radicals, strokes), (Runs{{10107, 10022, 10171}}));
    EXPECT_TRUE(CandidateRuns(U'优', "wdn", 7, d, *components, radicals, strokes).empty());
    // 阝 on the left is the left ear, on the right the right ear: both on B.
    EXPECT_EQ(CandidateRuns(U'队', "bwy", 4, d, *components, radicals, strokes), (Runs{{10197, 10106}}));
    EXPECT_EQ(CandidateRuns(U'邓', "cbh", 4, d, *components, radicals, strokes), (Runs{{10204, 10191}}));
}

// A hand-written split whose radicals are not written one after the other
// says which radical each stroke belongs to; the build checks the count.
TEST(StrokeOrder, GivesEachStrokeItsRadical) {
    const RadicalTable& radicals = BuiltInRadicals();
    const auto d = Decompositions::Parse("");
    const auto components = ComponentRadicals::Make(radicals, "");
    ASSERT_TRUE(components);
    dict::StrokeRecord eight;
    for (std::uint16_t i = 0; i < 8; ++i) eight.medians.push_back({{i, 0}, {i, 100}});
    const dict::SplitSources sources{radicals, Strokes(), d, *components,
                                     [](char32_t c) { return c == U'官' ? std::vector<std::string>{"pnhn"}
                                                                         : std::vector<std::string>{}; },
                                     [&](char32_t c) { return c == U'官' ? &eight : nullptr; }};
    auto parse = [](std::string_view line) { return ParseDzData({line, "", "", "", "", ""}); };
    // 丨 is written before the first コ.
    const auto data = parse("官\t10161 10172 10041 10172\t-\t-\t11132244\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->splits.entries[0].strokeOwners, (std::vector<int>{0, 0, 0, 2, 1, 1, 3, 3}));
    std::vector<std::string> faults;
    const auto set = dict::BuildWholeSet({U'官'}, data->splits, sources, faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(set.splits.size(), 1u);
    std::vector<int> owners;
    for (const auto& stroke : set.splits[0].strokes) owners.push_back(stroke.radical);
    EXPECT_EQ(owners, (std::vector<int>{0, 0, 0, 2, 1, 1, 3, 3}));
    // A character holding 官's radicals writes them in 官's order: 倌 = 亻 官.
    dict::StrokeRecord ten = eight;
    ten.medians.insert(ten.medians.begin(), 2, eight.medians[0]);
    const RadicalStrokes withPerson = *ParseRadicalStrokes(std::string(kStrokes) + "10107\t亻\t32\n");
    const dict::SplitSources more{radicals, withPerson, d, *components,
                                  [](char32_t c) {
                                      return std::vector<std::string>{c == U'官' ? "pnhn" : "wpnn"};
                                  },
                                  [&](char32_t c) { return c == U'官' ? &eight : &ten; }};
    const auto both = parse("官\t10161 10172 10041 10172\t-\t-\t11132244\n倌\t10107 10161 10172 10041 10172\t-\n");
    ASSERT_TRUE(both);
    faults.clear();
    const auto withGuan = dict::BuildWholeSet({U'官', U'倌'}, both->splits, more, faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(withGuan.splits.size(), 2u);
    owners.clear();
    for (const auto& stroke : withGuan.splits[1].strokes) owners.push_back(stroke.radical);
    EXPECT_EQ(owners, (std::vector<int>{0, 0, 1, 1, 1, 3, 2, 2, 4, 4}));
    // A stroke too few, or 丨 given two strokes and the second コ one.
    for (std::string_view order : {"1113224", "11133224"}) {
        const auto wrong = parse("官\t10161 10172 10041 10172\t-\t-\t" + std::string(order) + "\n");
        ASSERT_TRUE(wrong);
        faults.clear();
        EXPECT_TRUE(dict::BuildWholeSet({U'官'}, wrong->splits, sources, faults).splits.empty()) << order;
        EXPECT_EQ(faults.size(), 1u) << order;
    }
    // A loose dot is written with the radical that takes it (戈's with 丿 in
    // 成), and with no other.
    const dict::StrokeRecord six = StrokeLines(6);
    const dict::SplitSources cheng = OneCode(Strokes(), "dnnt", six);
    for (const auto& [order, proven] : {std::pair{"112344", true}, std::pair{"112334", false}}) {
        const auto line = parse("成\t10019 10168 10168 10079\t-\t-\t" + std::string(order) + "\n");
        ASSERT_TRUE(line);
        faults.clear();
        EXPECT_EQ(dict::BuildWholeSet({U'成'}, line->splits, cheng, faults).splits.size(), proven ? 1u : 0u) << order;
        EXPECT_EQ(faults.empty(), proven) << order;
    }
    // From the tenth radical on, places are letters.
    const auto tenth = parse("躐\t10058 10046 10201 10063 10118 10168 10137 10168 10137 10168\t-\t-\t"
                             "111222233344554677899a\n");
    ASSERT_TRUE(tenth);
    EXPECT_EQ(tenth->splits.entries[0].strokeOwners.back(), 9);
    // A place that names no radical, or a radical left without a stroke: not read.
    for (std::string_view line : {"官\t10161 10172 10041 10172\t-\t-\t11132255\n",
                                  "官\t10161 10172 10041 10172\t-\t-\t1113224a\n",
                                  "官\t10161 10172 10041 10172\t-\t-\t11122222\n",
                                  "官\t10161 10172 10041 10172\t-\t上下x\t11132244\n"})
        EXPECT_FALSE(parse(line)) << line;
}

// The split data may say why a character stays unproven; the list gives that
// reason before the build's, and a reason for a character that is proven is
// a fault.
TEST(BuildWholeSet, ListsTheReasonTheSplitDataGives) {
    const dict::StrokeRecord eight = StrokeLines(8);
    const dict::SplitSources sources = OneCode(Strokes(), "pnhn", eight);
    auto parse = [](std::string_view text) { return ParseDzData({text, "", "", "", "", ""}); };
    const auto noted = parse("# unproven: 官 its 丨 is written before the first コ\n");
    ASSERT_TRUE(noted);
    std::vector<std::string> faults;
    auto set = dict::BuildWholeSet({U'官'}, noted->splits, sources, faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(set.unproven, std::vector<std::string>{"官\tits 丨 is written before the first コ (the build: the "
                                                     "structure data does not take it apart)"});
    const auto stale = parse("# unproven: 官 stale\n官\t10161 10172 10041 10172\t-\t-\t11132244\n");
    ASSERT_TRUE(stale);
    set = dict::BuildWholeSet({U'官'}, stale->splits, sources, faults);
    EXPECT_TRUE(set.unproven.empty());
    EXPECT_EQ(faults, std::vector<std::string>{"splits.tsv: 官 has a reason to be unproven, but it is proven or not "
                                               "in the set"});
    // Out of form: no reason, more than one character, or a second line.
    for (std::string_view text : {"# unproven: 官\n", "# unproven: 官倌 why\n", "# unproven: 官 a\n# unproven: 官 b\n"})
        EXPECT_FALSE(parse(text)) << text;
}

// 阝 is a character of the set and a radical (the left ear) that the radical
// table gives no code: its code is its key and its strokes, as 了 = bnh.
TEST(ProveSplit, SpellsARadicalWithoutACodeFromItsKeyAndStrokes) {
    const RadicalStrokes strokes = *ParseRadicalStrokes("10197\t⻖\t52\n10165\t示字旁无点\t452\n");
    const dict::StrokeRecord two = StrokeLines(2), three = StrokeLines(3);
    EXPECT_TRUE(dict::ProveSplit(S(U'阝', {10197}, 0), OneCode(strokes, "bnh", two)).empty());
    EXPECT_EQ(dict::ProveSplit(S(U'阝', {10197}, 0), OneCode(strokes, "bnhh", two)),
              std::vector<std::string>{"spells bnh, but its full code is bnhh"});
    // Three strokes or more: the key, the first, second and last strokes (礻
    // without its dot, were it a character: p 点 折 竖).
    EXPECT_TRUE(dict::ProveSplit(S(U'礻', {10165}, 0), OneCode(strokes, "pynh", three)).empty());
}

TEST(ComponentRadicals, RefuseUnknownRadicals) {
    std::string error;
    EXPECT_FALSE(ComponentRadicals::Make(BuiltInRadicals(), "礻\t10165 99999\n", &error));
    EXPECT_NE(error.find("99999"), std::string::npos);
    const auto ok = ComponentRadicals::Make(BuiltInRadicals(), "# comment\n阝\t10197|10191\n");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok->Find("阝"), (std::vector<std::vector<int>>{{10197}, {10191}}));
    EXPECT_EQ(*ok->Find("王"), (std::vector<std::vector<int>>{{10001}}));  // drawn as itself in the table
}

TEST(ParseStrokeRecord, TurnsTheCentreLinesDownwardsAndChecksTheCount) {
    const auto r = dict::ParseStrokeRecord(
        R"({"strokes": ["M 1 2 Z", "M 3 4 Z"], "medians": [[[100, 900], [200, 800.5]], [[0, -124], [1023, 0]]]})");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->medians.size(), 2u);
    EXPECT_EQ(r->medians[0], (std::vector<StrokePoint>{{100, 0}, {200, 100}}));
    EXPECT_EQ(r->medians[1], (std::vector<StrokePoint>{{0, 1023}, {1023, 900}}));
    // Two outlines, one centre line: the record is refused.
    EXPECT_FALSE(dict::ParseStrokeRecord(R"({"strokes": ["M 1 2 Z", "M 3 4 Z"], "medians": [[[1, 2], [3, 4]]]})"));
    EXPECT_FALSE(dict::ParseStrokeRecord(R"({"strokes": ["M 1 2 Z"], "medians": [[[1, 2, 3], [3, 4]]]})"));
    EXPECT_FALSE(dict::ParseStrokeRecord("{}"));
}

}  // namespace
}  // namespace qm::dz
