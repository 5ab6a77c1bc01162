// The code entry under the rules of each screen, and the judging of hand-ins
// on screens typed cell by cell.
#include <gtest/gtest.h>

#include "frame/CodeEntry.h"
#include "platform/headless/Headless.h"
#include "support/ProgramFolder.h"
#include "support/Rig.h"

using namespace qm;
using qm::testing::Files;
using qm::testing::ProgramFolder;
using qm::testing::Rig;

namespace {

// Real Wubi-86 codes. Characters: 工 a…, 节 ab/abj, 基 and 斟 share adwf.
// Words: 工厂 aadg, 式样 aasy, 工人 aaww (all begin "aa"), 节约 abxq, 基本 adsg.
const std::vector<qm::testing::DictRow> kChars = {
    {"工", "a"},   {"式", "aa"},   {"工", "aaa"},  {"工", "aaaa"}, {"节", "ab"},
    {"节", "abj"}, {"基", "adwf"}, {"斟", "adwf"}, {"事", "gk"},   {"事", "gkvh"},
};
const std::vector<qm::testing::DictRow> kWords = {
    {"工厂", "aadg"}, {"工人", "aaww"}, {"式样", "aasy"}, {"节约", "abxq"}, {"基本", "adsg"},
};

class CodeEntryTest : public ::testing::Test {
protected:
    CodeEntryTest() : folder("qm-code-entry"), rig(Make(folder), Files::Disk) { OpenCodeDb(rig.program); }
    static std::filesystem::path Make(ProgramFolder& f) {
        f.WriteDictionary(kChars, kWords);
        return f.Path();
    }
    // Types `keys` into a fresh entry under `rules`; the outcome of the last key.
    EntryResult Type(const CodeEntryRules& rules, std::string_view keys) {
        code.caption.clear();
        hint.caption.clear();
        rig.system.beeps = 0;
        entry.emplace(rig.program, code, hint, rules);
        EntryResult last;
        for (char k : keys) last = entry->Key(static_cast<unsigned char>(k));
        return last;
    }

    ProgramFolder folder;
    Rig rig;
    Label code, hint;
    std::optional<CodeEntry> entry;
};

TEST_F(CodeEntryTest, HintsFollowEachScreensRules) {
    struct Case {
        const char* screen;
        CodeEntryRules rules;
        std::string keys;
        std::u32string code, hint;
        int beeps;
    } cases[] = {
        {"short codes", kShortCodeEntry, "a", U"a", U"1. 工 2. 式a 3. 工aa 4. 工aaa", 0},
        {"short codes: one candidate", kShortCodeEntry, "abj", U"abj", U"1. 节 ", 0},
        {"short codes: four letters", kShortCodeEntry, "adwf", U"adwf", U"1. 基 2. 斟", 0},
        {"short codes: a miss beeps and offers nothing", kShortCodeEntry, "abz", U"abz", U"无此编码", 1},
        {"a miss after a miss", kShortCodeEntry, "zz", U"zz", U"无此编码", 2},
        {"backspace back onto a miss", kShortCodeEntry, "zz\b", U"z", U"无此编码", 3},
        {"backspace back onto a match", kShortCodeEntry, "abz\b", U"ab", U"1. 节 2. 节j", 1},
        {"words: three at most", kWordEntry, "a", U"a", U"1. 工厂adg 2. 式样asy 3. 工人aww", 0},
        {"words: one candidate", kWordEntry, "ab", U"ab", U"1. 节约 xq", 0},
        {"vocabulary: two at most", kVocabularyEntry, "aa", U"aa", U"1. 工厂dg 2. 式样sy", 0},
        {"vocabulary: no beep", kVocabularyEntry, "az", U"az", U"无此编码", 0},
        {"articles: both tables", kArticleEntry, "ab", U"ab", U"1. 节 2. 节j 3. 节约xq", 0},
        {"articles: no blank after one", kArticleEntry, "abx", U"abx", U"1. 节约q", 0},
        {"game: capitals are letters", kGameEntry, "GK", U"GK", U"1. 事 2. 事vh", 0},
        {"game: no beep", kGameEntry, "gz", U"gz", U"无此编码", 0},
        {"short codes: capitals are not", kShortCodeEntry, "gK", U"g", U"1. 事k 2. 事kvh", 0},
        {"backspace to one letter", kShortCodeEntry, "ab\b", U"a", U"1. 工 2. 式a 3. 工aa 4. 工aaa", 0},
        {"backspace on one letter clears", kShortCodeEntry, "a\b", U"", U"", 0},
    };
    for (const auto& c : cases) {
        Type(c.rules, c.keys);
        EXPECT_EQ(code.caption, c.code) << c.screen << ": " << c.keys;
        EXPECT_EQ(hint.caption, c.hint) << c.screen << ": " << c.keys;
        EXPECT_EQ(rig.system.beeps, c.beeps) << c.screen << ": " << c.keys;
    }
}

TEST_F(CodeEntryTest, WhatEachKeyComesTo) {
    using O = EntryOutcome;
    struct Case {
        const char* why;
        CodeEntryRules rules;
        std::string keys;
        O outcome;
        std::u32string text;
        HandInKey key;
    } cases[] = {
        {"the space hands in candidate 1", kShortCodeEntry, "a ", O::HandIn, U"工", HandInKey::Space},
        {"a digit the candidate it names", kShortCodeEntry, "a2", O::HandIn, U"式", HandInKey::Digit},
        {"4 chooses the fourth", kShortCodeEntry, "a4", O::HandIn, U"工", HandInKey::Digit},
        {"a fourth letter with one candidate", kShortCodeEntry, "gkvh", O::HandIn, U"事", HandInKey::FourthLetter},
        {"a fourth letter with several", kShortCodeEntry, "adwf", O::Listed, U"", HandInKey::Space},
        {"a fourth letter with none", kShortCodeEntry, "aaab", O::Dropped, U"", HandInKey::Space},
        {"the space with no code", kShortCodeEntry, " ", O::Pass, U"", HandInKey::Space},
        {"a digit with no code", kShortCodeEntry, "1", O::NotForEntry, U"", HandInKey::Space},
        {"a digit beyond the candidates", kShortCodeEntry, "ab3", O::Ignored, U"", HandInKey::Space},
        {"a code that matched nothing", kShortCodeEntry, "z ", O::Ignored, U"", HandInKey::Space},
        {"a digit after a code that matched nothing", kShortCodeEntry, "z1", O::Ignored, U"", HandInKey::Space},
        {"4 on the word screen: never shown", kWordEntry, "a4", O::Ignored, U"", HandInKey::Space},
        {"3 on the vocabulary screen", kVocabularyEntry, "a3", O::NotForEntry, U"", HandInKey::Space},
        {"2 on the vocabulary screen", kVocabularyEntry, "a2", O::HandIn, U"式样", HandInKey::Digit},
        {"4 on the article screen is a sign", kArticleEntry, "a4", O::NotForEntry, U"", HandInKey::Space},
        {"Enter", kArticleEntry, "a\r", O::NotForEntry, U"", HandInKey::Space},
        {"backspace takes back the only letter", kArticleEntry, "a\b", O::Typing, U"", HandInKey::Space},
        {"backspace with no code is the screen's", kArticleEntry, "\b", O::NotForEntry, U"", HandInKey::Space},
        {"a capital on the article screen", kArticleEntry, "A", O::NotForEntry, U"", HandInKey::Space},
    };
    for (const auto& c : cases) {
        const EntryResult r = Type(c.rules, c.keys);
        EXPECT_EQ(r.outcome, c.outcome) << c.why;
        EXPECT_EQ(r.text, c.text) << c.why;
        if (r.outcome == O::HandIn) {
            EXPECT_EQ(r.key, c.key) << c.why;
            EXPECT_EQ(code.caption, U"") << c.why;
            EXPECT_EQ(hint.caption, U"") << c.why;
        }
    }
}

// A slot of an earlier lookup is never handed in when the hint no longer offers it.
TEST_F(CodeEntryTest, AStaleSlotIsNotHandedIn) {
    Type(kShortCodeEntry, "a");  // four candidates
    EXPECT_EQ(entry->Key('\b').outcome, EntryOutcome::Typing);
    for (char k : std::string("ab")) entry->Key(k);  // two candidates; slots 2 and 3 still hold 工
    EXPECT_EQ(entry->Candidates().MatchText[2], U"工");
    EXPECT_EQ(entry->Key('3').outcome, EntryOutcome::Ignored);
    EXPECT_EQ(entry->Key('4').outcome, EntryOutcome::Ignored);
    EXPECT_EQ(entry->Key('2').text, U"节");
}

class CellTrackTest : public ::testing::Test {
protected:
    CellTrackTest() {
        cells.Items().assign(4, Label{});
        pointers.Items().assign(4, Image{});
        for (int i = 0; i < 4; ++i) cells[i].caption = std::u32string(1, U"事工式节"[i]);
    }
    std::vector<Color> Colours() {
        std::vector<Color> out;
        for (const Label& l : cells) out.push_back(l.foreColor);
        return out;
    }
    ControlArray<Label> cells;
    ControlArray<Image> pointers;
    CellTrack track{cells, pointers};
};

TEST_F(CellTrackTest, JudgingCoversTheTextOrTheWholeCell) {
    const Color U = kUntyped, R = kRight, W = kWrong;
    struct Case {
        const char* why;
        std::u32string text;
        HandInKey key;
        Judging judging;
        bool right;
        std::int16_t index;
        std::vector<Color> colours;
    } cases[] = {
        {"right", U"事", HandInKey::Digit, Judging::Covered, true, 1, {R, U, U, U}},
        {"right over two cells", U"事工", HandInKey::Space, Judging::Covered, true, 2, {R, R, U, U}},
        {"wrong by space: every covered cell", U"式样", HandInKey::Space, Judging::Covered, false, 2, {W, W, U, U}},
        {"wrong by digit: the cell at the pointer",
         U"式样",
         HandInKey::Digit,
         Judging::Covered,
         false,
         1,
         {W, U, U, U}},
        {"wrong by fourth letter", U"式", HandInKey::FourthLetter, Judging::Covered, false, 1, {W, U, U, U}},
        {"the whole cell, right", U"事", HandInKey::Space, Judging::WholeCell, true, 1, {R, U, U, U}},
        {"the whole cell, a longer text", U"事工", HandInKey::Space, Judging::WholeCell, false, 1, {W, U, U, U}},
    };
    for (const auto& c : cases) {
        track.MoveTo(0);
        for (Label& l : cells) l.foreColor = kUntyped;
        EXPECT_EQ(track.Judge(c.text, c.key, c.judging), c.right) << c.why;
        EXPECT_EQ(track.Index(), c.index) << c.why;
        EXPECT_EQ(Colours(), c.colours) << c.why;
    }
}

TEST_F(CellTrackTest, ThePointerFollowsUntilTheLastCellIsDone) {
    track.MoveTo(3);
    EXPECT_TRUE(track.MovePointer());
    EXPECT_EQ(pointers[3].picture, kPointerPicture);
    track.MoveTo(4);
    EXPECT_FALSE(track.MovePointer());
    cells[2].foreColor = kWrong;
    track.Restart();
    EXPECT_EQ(track.Index(), 0);
    EXPECT_EQ(pointers[0].picture, kPointerPicture);
    EXPECT_EQ(pointers[3].picture, "");
    EXPECT_EQ(cells[2].foreColor, kUntyped);
}

}  // namespace
