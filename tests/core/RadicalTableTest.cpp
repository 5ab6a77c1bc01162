// The radical table and the check that stops the build on a table the drills
// could not judge by: each wrong table is the real one with one fault put in.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "RadicalFiles.h"
#include "core/Radicals.h"
#include "platform/Encoding.h"

namespace qm::dict {
namespace {

// The real table's text with line `number` rewritten by `edit` (columns as
// written), or removed when `edit` returns an empty vector.
std::string Edited(int number, const std::function<std::vector<std::string>(std::vector<std::string>)>& edit) {
    // Builds the edited text by reading the built-in table line by line and writing every line
    // back with a plain "\n", so each line other than the one matching `number` passes through
    // unchanged.
    std::istringstream in{std::string(BuiltInRadicalText())};
    std::string out, line;
    bool found = false;
    while (std::getline(in, line)) {
        // This is a starts-with test. The tab after the number means only the line whose first
        // column is exactly that number is edited, not one whose number merely begins with the
        // same digits.
        if (line.rfind(std::to_string(number) + "\t", 0) == 0) {
            found = true;
            std::vector<std::string> cols;
            std::istringstream parts(line);
            for (std::string c; std::getline(parts, c, '\t');) cols.push_back(c);
            cols = edit(cols);
            // An empty result skips the append below, so the line is dropped from the output
            // rather than left blank.
            if (cols.empty()) continue;
            line.clear();
            // The columns are joined back with a tab before every column but the first, giving the
            // same layout the reader split.
            for (std::size_t i = 0; i < cols.size(); ++i) line += (i ? "\t" : "") + cols[i];
        }
        out += line + "\n";
    }
    // Without this check a mistyped number would leave the table unedited, and the case would then
    // test the real table instead of a faulty one.
    EXPECT_TRUE(found) << number;
    return out;
}

// The column and value are captured by copy, so the returned edit outlives this call. The at()
// call throws on a column the line lacks instead of writing past its end.
auto SetColumn(std::size_t column, std::string value) {
    return [=](std::vector<std::string> cols) {
        cols.at(column) = value;
        return cols;
    };
}

// A dictionary that lists every character radical under the code the real
// table gives it, less the pairs named in `without`.
CharacterLookup Dictionary(std::set<std::string> without = {}) {
    // Each pair is keyed as the drawn text, a space, then the code. The lookup below rebuilds
    // exactly that key from what the check asks about.
    std::set<std::string> pairs;
    for (const Radical& r : BuiltInRadicals().radicals)
        if (!r.code.empty()) pairs.insert(U32ToUtf8(r.draw) + " " + r.code);
    // Erasing a pair that was never listed changes nothing, so `without` may name any text.
    for (const auto& w : without) pairs.erase(w);
    // The set is captured by value, so the lookup stays usable after this function returns.
    return [pairs](std::u32string_view text, std::string_view code) {
        return pairs.count(U32ToUtf8(text) + " " + std::string(code)) > 0;
    };
}

// A text the reader refuses yields one "unreadable:" entry holding the reader's error. That entry
// then shows up in the failure message of any case expecting a check fault.
std::vector<std::string> Faults(const std::string& text, const CharacterLookup& dictionary = Dictionary()) {
    std::string error;
    const auto table = ParseRadicalTable(text, &error);
    if (!table) return {"unreadable: " + error};
    return CheckRadicalTable(*table, dictionary);
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}

// Comparing the joined faults with an empty string makes a failure print every fault the real
// table has, not just a count.
TEST(RadicalTable, TheRealTableAgreesWithTheLayout) {
    const RadicalTable& table = BuiltInRadicals();
    EXPECT_EQ(Joined(CheckRadicalTable(table, Dictionary())), "");
    // What the drills take from it: 5 strokes, 25 key names, 46 characters.
    EXPECT_EQ(table.WithRole(RadicalRole::Stroke).size(), 5u);
    EXPECT_EQ(table.WithRole(RadicalRole::Name).size(), 25u);
    EXPECT_EQ(table.WithRole(RadicalRole::Char).size(), 46u);
}

TEST(RadicalTable, CheckRejectsATableThatDisagreesWithTheLayout) {
    struct Case {
        const char* why;
        std::string text;
        const char* fault;  // part of the message expected
    };
    // Each case only requires its expected message to be among the faults, not to be the only one.
    // For example, dropping 10013 also shifts every later number, which can produce further
    // faults.
    const Case cases[] = {
        {"a radical left out shifts every later number", Edited(10013, [](auto) { return std::vector<std::string>{}; }),
         "222 radicals"},
        {"a radical added after the first numbering on another key", Edited(10218, SetColumn(1, "n")),
         "lies on B, not on N"},
        {"每字头 moved to the key of 年字头", Edited(10220, SetColumn(1, "r")), "lies on T, not on R"},
        {"革字底 moved to the key of 廿", Edited(10223, SetColumn(1, "a")), "lies on F, not on A"},
        {"numbers out of order", Edited(10004, SetColumn(0, "10006")), "out of order"},
        {"a radical on the neighbouring key", Edited(10005, SetColumn(1, "f")), "lies on G, not on F"},
        {"the key name is not first", Edited(10002, SetColumn(2, "name")), "only the first radical"},
        {"a key name coded like a character", Edited(10001, SetColumn(3, "gggh")), "letter four times"},
        {"戋 coded as in the 98 layout", Edited(10003, SetColumn(3, "gaht")), "gggt must be radical 10003"},
        {"a character radical demoted", Edited(10038, SetColumn(2, "part")), "agnt must be radical 10038"},
        {"a fourth-key character not in the drill's list", Edited(10011, SetColumn(2, "char")),
         "not one of the character radicals"},
        {"a stroke that is not one",
         Edited(10002,
                [](auto c) {
                    // The role and the code are both changed, so the entry reads as a stroke whose
                    // code is ggll, the same code radical 10002 is drilled by.
                    c[2] = "stroke";
                    c[3] = "ggll";
                    return c;
                }),
         "drilled by ggll like radical 10002"},
        {"a code on another key", Edited(10009, SetColumn(3, "dgg")), "does not begin with its key"},
        {"a character radical drawn as something else", Edited(10003, SetColumn(4, "clip 我 0,0,1,1")),
         "drawn as that character"},
        {"a drawing outside the ideograph blocks", Edited(10013, SetColumn(4, "ナ")), "outside the CJK"},
        {"a clip box turned inside out", Edited(10021, SetColumn(4, "clip 左 0.5,0,0.2,1")), "clip box"},
        {"a stroke of one point", Edited(10055, SetColumn(4, "strokes 0.3,0.1 | 0.6,0.1 0.6,0.9")),
         "at least two points"},
    };
    for (const Case& c : cases) {
        const std::string faults = Joined(Faults(c.text));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.why << "; faults:\n" << faults;
    }
}

TEST(RadicalTable, CheckRejectsACodeTheDictionaryDoesNotList) {
    // Two pairs are removed at once, and both messages must appear, so the check has to go on past
    // the first missing pair.
    const auto faults = Joined(Faults(std::string(BuiltInRadicalText()), Dictionary({"戋 gggt", "十 fgh"})));
    EXPECT_NE(faults.find("10003: 戋 gggt is not in the dictionary"), std::string::npos) << faults;
    EXPECT_NE(faults.find("10010: 十 fgh is not in the dictionary"), std::string::npos) << faults;
}

TEST(RadicalTable, ReaderNamesTheLineOfAMalformedEntry) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"# comment\n\n10001\tg\tname\tgggg\t王\n", "line 3: expected 6"},
        {"1001\tg\tname\tgggg\t王\t王\n", "line 1: number \"1001\""},
        {"10001\tz\tname\tzzzz\t王\t王\n", "key \"z\""},
        {"10001\tg\tking\tgggg\t王\t王\n", "role \"king\""},
        {"10001\tg\tname\tGGGG\t王\t王\n", "code \"GGGG\""},
        {"10001\tg\tname\tgggg\t\t王\n", "nothing to draw"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseRadicalTable(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Windows line ends and a trailing line without one read the same.
    const auto table = ParseRadicalTable("10001\tg\tname\tgggg\t王\t王\r\n10002\tg\tpart\t-\t龶\t青头");
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->radicals.size(), 2u);
    EXPECT_EQ(table->radicals[0].code, "gggg");
    EXPECT_EQ(table->radicals[1].code, "");
    EXPECT_EQ(table->radicals[1].draw, U"龶");
}

TEST(RadicalTable, KeyNumbersRunByZoneAndPosition) {
    // The tens digit is the zone and the units digit the position, so g is 11, a is 15, h is 21
    // and x is 55. Upper case reads like lower case. z, digits, space and a Chinese character all
    // give 0.
    const std::pair<char32_t, int> cases[] = {{U'g', 11}, {U'G', 11}, {U'a', 15}, {U'h', 21}, {U'e', 33}, {U'y', 41},
                                              {U'n', 51}, {U'X', 55}, {U'z', 0},  {U'1', 0},  {U' ', 0},  {U'王', 0}};
    for (const auto& [letter, number] : cases) EXPECT_EQ(RadicalKeyNumber(letter), number) << int(letter);
}

TEST(KeyVerses, EveryKeyNeedsExactlyOneVerse) {
    // The input holds a second verse for g and a verse for the non-key z. All five verse lines are
    // kept by the reader, and it is the check that reports them.
    std::istringstream in(
        "# verses\ng\t王旁青头戋（兼）五一\ng\t再一次\nz\t没有这个键\n"
        "q\t金勺缺点无尾鱼，犬旁留叉儿一点夕\nn\t已半巳满不出己，左框折尸心和羽，再加一句\n");
    const auto verses = ReadKeyVerses(in);
    ASSERT_EQ(verses.size(), 5u);
    EXPECT_EQ(verses[0].verse, U"王旁青头戋（兼）五一");
    const auto faults = Joined(CheckKeyVerses(verses));
    for (const char* fault : {"two verses for g", "verse for \"z\"", "no verse for f", "no verse for x",
                              "verse for n longer than its line: 20 characters"})
        EXPECT_NE(faults.find(fault), std::string::npos) << fault << " in\n" << faults;
    // The duplicated g still counts as a key with a verse, so only "two verses for g" is reported
    // for it.
    EXPECT_EQ(faults.find("no verse for g"), std::string::npos);
    // The 17-character verse for q fits its line while the 20-character one for n does not, so the
    // limit lies between the two.
    EXPECT_EQ(faults.find("verse for q longer"), std::string::npos) << "17 characters fit";

    // A line with no tab between the key and the verse is not reported as a fault. The reader
    // throws on it instead.
    std::istringstream bad("g王旁\n");
    EXPECT_THROW(ReadKeyVerses(bad), std::runtime_error);
}

}  // namespace
}  // namespace qm::dict
