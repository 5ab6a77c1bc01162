// A split drawn at run time: everything inside its box at any size, the
// strokes in their radicals' colours, the keys, the identification code.
#include <gtest/gtest.h>

#include "frame/SplitDiagram.h"

namespace qm {
namespace {

// 明 = 日 月 + g, with two strokes standing for its eight.
CharacterSplit Ming() {
    return {U'明', {10049, 10093}, 'g', {{0, {{100, 200}, {100, 900}}}, {1, {{600, 100}, {1000, 1000}}}}};
}

void ExpectInside(const Sketch& s, double w, double h) {
    auto inside = [&](double x, double y) { return x >= 0 && y >= 0 && x <= w + 1e-9 && y <= h + 1e-9; };
    for (const auto& b : s.boxes) EXPECT_TRUE(inside(b.x, b.y) && inside(b.x + b.w, b.y + b.h)) << w << "x" << h;
    for (const auto& l : s.lines)
        for (const auto& [x, y] : l.points) EXPECT_TRUE(inside(x, y)) << w << "x" << h;
    for (const auto& r : s.radicals) EXPECT_TRUE(inside(r.x, r.y) && inside(r.x + r.w, r.y + r.h)) << w << "x" << h;
    for (const auto& t : s.texts) EXPECT_TRUE(inside(t.x, t.y) && inside(t.x + t.w, t.y + t.h)) << w << "x" << h;
}

TEST(SplitDiagram, StaysInsideItsBoxAtEverySize) {
    const CharacterSplit many{U'鼎', {10039, 10168, 10019, 10168, 10079, 10041, 10004, 10132, 10049}, 0, {}};
    for (const auto& [w, h] : {std::pair{166.0, 50.0}, {120.0, 50.0}, {332.0, 100.0}, {60.0, 20.0}}) {
        ExpectInside(*SplitDiagram(Ming(), BuiltInRadicals(), w, h), w, h);
        ExpectInside(*SplitDiagram(many, BuiltInRadicals(), w, h), w, h);
    }
}

TEST(SplitDiagram, ShowsStrokesRadicalsKeysAndTheIdentificationCode) {
    const auto s = SplitDiagram(Ming(), BuiltInRadicals(), 166, 50);
    // Two guides on the writing square, then a line per stroke in its radical's colour.
    ASSERT_EQ(s->lines.size(), 4u);
    EXPECT_EQ(s->lines[2].color, SplitRadicalColor(0));
    EXPECT_EQ(s->lines[3].color, SplitRadicalColor(1));
    ASSERT_EQ(s->radicals.size(), 2u);
    EXPECT_EQ(s->radicals[0].draw, U"日");
    EXPECT_EQ(s->radicals[1].color, SplitRadicalColor(1));
    ASSERT_EQ(s->texts.size(), 4u);  // J, E, the letter G and what it names
    EXPECT_EQ(s->texts[0].text, U"J");
    EXPECT_EQ(s->texts[1].text, U"E");
    EXPECT_EQ(s->texts[2].text, U"G");
    EXPECT_EQ(s->texts[3].text, U"横·左右");
    EXPECT_EQ(s->texts[2].color, s->texts[3].color);
    EXPECT_NE(s->texts[2].color, s->texts[0].color);

    // Without strokes there is no character square; a radical that is the
    // character is drawn alone with its key.
    const auto kou = SplitDiagram({U'口', {10058}, 0, {}}, BuiltInRadicals(), 166, 50);
    EXPECT_TRUE(kou->lines.empty());
    EXPECT_TRUE(kou->boxes.empty());
    ASSERT_EQ(kou->texts.size(), 1u);
    EXPECT_EQ(kou->texts[0].text, U"K");
}

TEST(SplitDiagram, KeysThatDoNotSpellTheCodeAreSoft) {
    // Five radicals: the fourth spells nothing (first three and the last do).
    const CharacterSplit s{U'鼎', {10039, 10168, 10019, 10168, 10079}, 0, {}};
    const auto d = SplitDiagram(s, BuiltInRadicals(), 300, 50);
    ASSERT_EQ(d->texts.size(), 5u);
    EXPECT_EQ(d->texts[0].color, d->texts[4].color);
    EXPECT_NE(d->texts[3].color, d->texts[0].color);
    EXPECT_FALSE(d->texts[3].bold);
}

}  // namespace
}  // namespace qm
