// The program's split file: what the build writes reads back the same, a
// damaged line is refused with its number, and strokes go to their radicals.
#include <gtest/gtest.h>

#include "core/Splits.h"

namespace qm {
namespace {

CharacterSplit Ming() {
    return {U'明', {10049, 10093}, 'g', {{0, {{100, 200}, {100, 900}}}, {1, {{0, 0}, {1023, 1023}, {64, 65}}}}};
}

// An identification code is the last stroke (横 竖 撇 点 折: keys by area
// 1 to 5) crossed with the shape (左右 上下 杂合: the first three keys of the area).
TEST(IdentificationNote, NamesTheLastStrokeAndTheShapeOfEachLetter) {
    const std::pair<char32_t, std::u32string> cases[] = {
        {U'g', U"横·左右"}, {U'F', U"横·上下"}, {U'd', U"横·杂合"}, {U'h', U"竖·左右"}, {U'j', U"竖·上下"},
        {U'k', U"竖·杂合"}, {U't', U"撇·左右"}, {U'r', U"撇·上下"}, {U'e', U"撇·杂合"}, {U'y', U"点·左右"},
        {U'u', U"点·上下"}, {U'I', U"点·杂合"}, {U'n', U"折·左右"}, {U'b', U"折·上下"}, {U'v', U"折·杂合"},
        {U'a', U""},        {U'x', U""},        {U'L', U""},        {U'1', U""},
    };
    for (const auto& [key, note] : cases) EXPECT_EQ(IdentificationNote(key), note) << static_cast<char>(key);
}

TEST(SplitLibrary, ReadsBackWhatTheBuildWrites) {
    const CharacterSplit kou{U'口', {10058}, 0, {}};
    const std::string text = "# where the strokes come from\n" + SplitLine(Ming()) + "\n" + SplitLine(kou) + "\r\n";
    std::string error;
    const auto library = SplitLibrary::Parse(text, &error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->Size(), 2u);
    ASSERT_TRUE(library->Find(U'明'));
    EXPECT_EQ(*library->Find(U'明'), Ming());
    EXPECT_EQ(*library->Find(U'口'), kou);
    // Asked again, the same split: taken apart once and kept.
    EXPECT_EQ(library->Find(U'明'), library->Find(U'明'));
    EXPECT_EQ(library->Find(U'日'), nullptr);
}

// 囔 has eleven radicals: its last strokes belong to radical 10, written ':'.
TEST(SplitLibrary, ReadsBackASplitOfMoreThanTenRadicals) {
    const CharacterSplit nang{U'囔',
                              {10058, 10004, 10058, 10041, 10162, 10058, 10058, 10009, 10055, 10004, 10100},
                              0,
                              {{9, {{1, 2}, {3, 4}}}, {10, {{5, 6}, {7, 8}}}}};
    const std::string line = SplitLine(nang);
    EXPECT_NE(line.find("\t9"), std::string::npos);
    EXPECT_NE(line.find(" :"), std::string::npos);
    const auto library = SplitLibrary::Parse(line + "\n");
    ASSERT_TRUE(library);
    ASSERT_TRUE(library->Find(U'囔'));
    EXPECT_EQ(*library->Find(U'囔'), nang);
    // One radical more than a split may have is refused.
    std::string many = "囔\t10058";
    for (std::size_t i = 1; i <= kMaxSplitRadicals; ++i) many += " 10004";
    std::string error;
    EXPECT_FALSE(SplitLibrary::Parse(many + "\t-\t\n", &error));
    EXPECT_EQ(error.substr(0, 7), "line 1:") << error;
}

TEST(SplitLibrary, RefusesADamagedLineByItsNumber) {
    const std::string good = SplitLine(Ming()) + "\n";
    const std::string damaged[] = {
        "明\t10049 10093\tg\n",                   // no strokes column
        "明月\t10049 10093\tg\t\n",               // two characters
        "明\t10049  10093\tg\t\n",                // two spaces
        "明\t10049 10093\tz\t\n",                 // no identification letter
        "明\t10049 10093\tg\t2000000000\n",       // the stroke's radical is not in the split
        "明\t10049 10093\tg\t0000000\n",          // a point cut short
        "明\t10049 10093\tg\t0\x7f""00000000\n",  // not a base-64 digit
        "明\t10049 10093\tg\t0G0000000\n",        // x past the em square (23 × 64)
        "明\t10049 10093\tg\t000G00000\n",        // y past the em square
        good,                                     // split twice
    };
    for (const std::string& line : damaged) {
        std::string error;
        EXPECT_FALSE(SplitLibrary::Parse(good + line, &error)) << line;
        EXPECT_EQ(error.substr(0, 7), "line 2:") << line << error;
    }
}

TEST(StrokeOwners, RadicalsOwnTheirStrokesInWritingOrder) {
    // 明: 日 four strokes, then 月 four.
    EXPECT_EQ(StrokeOwners({10049, 10093}, {4, 4}, 8), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    // 国: 囗 opens with two strokes and closes with the last.
    EXPECT_EQ(StrokeOwners({10063, 10001, 10132}, {3, 4, 1}, 8), (std::vector<int>{0, 0, 1, 1, 1, 1, 2, 0}));
    // Counts that do not add up give nothing to draw wrongly.
    EXPECT_TRUE(StrokeOwners({10049, 10093}, {4, 4}, 9).empty());
    EXPECT_TRUE(StrokeOwners({10049}, {4, 4}, 8).empty());
}

}  // namespace
}  // namespace qm
