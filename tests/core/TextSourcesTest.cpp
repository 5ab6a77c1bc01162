// The practice-text readers on small files, with the draws chosen by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestProgram.h"
#include "core/TextSources.h"

namespace qm::testing {
namespace {

// Turns a fixed array of cells into UTF-8 strings so that whole rows compare against vectors of
// literals and print readably when they differ.
template <std::size_t N>
std::vector<std::string> Utf8(const std::array<std::u32string, N>& cells) {
    std::vector<std::string> out;
    for (const auto& c : cells) out.push_back(U32ToUtf8(c));
    return out;
}

// Builds the expected row for readers that leave every cell the same, as in `Repeat("旧", 24)` for
// a row of 24 kept cells.
std::vector<std::string> Repeat(const std::string& s, std::size_t n) { return std::vector<std::string>(n, s); }

// 26 distinct characters.
const std::string kAlphabet = "一二三四五六七八九十百千万亿甲乙丙丁戊己庚辛壬癸子丑";

// Splits a UTF-8 string into one string per code point, so kAlphabet gives 26 one-character
// strings that can be indexed or sliced for expected cells.
std::vector<std::string> Chars(const std::string& utf8) {
    std::vector<std::string> out;
    for (char32_t c : Utf8ToU32(utf8)) out.push_back(U32ToUtf8(std::u32string(1, c)));
    return out;
}

// Repeats a string n times; a line of 24 copies of one character fills every character cell with
// that character.
std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// ---- PickCharLine ------------------------------------------------------------

TEST(PickCharLine, WalksThroughTheFileAndWrapsAfterTheLastLine) {
    // start is the CharLinePos before the call, line is the character expected in every cell, and
    // next is the position after. The file has three lines, so start 4 reads "一" again and start 6
    // reads "三": the position keeps counting past the file's end while the line taken goes round
    // it. Start 0 reads as start 1.
    struct Case {
        std::int16_t start;
        const char* line;
        std::int16_t next;
    } cases[] = {{0, "一", 2}, {1, "一", 2}, {2, "二", 3}, {3, "三", 4}, {4, "一", 5}, {6, "三", 7}, {7, "一", 8}};
    // Each case gets a fresh TestProgram, so the file, the position and the draw counter start
    // clean.
    for (const auto& c : cases) {
        TestProgram t;
        t.PutLines("\\source\\jianma1.txt", {Times("一", 24), Times("二", 24), Times("三", 24)});
        t.p.texts.CharLinePos = c.start;
        PickCharLine(t.p, t.Full("\\source\\jianma1.txt"));
        EXPECT_EQ(Utf8(t.p.texts.CharCells), Repeat(c.line, 24)) << "start " << c.start;
        EXPECT_EQ(t.p.texts.CharLinePos, c.next) << "start " << c.start;
        // One reseeded draw for every line read.
        EXPECT_EQ(t.random.randomizeCalls, std::max<int>(c.start, 1)) << "start " << c.start;
    }
}

// No position is set, so the first line is taken; only the queued draw changes which way its 26
// characters fill the 24 cells.
TEST(PickCharLine, DrawDecidesTheDirection) {
    const auto all = Chars(kAlphabet);
    {
        TestProgram t;
        t.PutLines("\\source\\hz1500.txt", {kAlphabet});
        t.random.QueueDraws({5});  // d >= 5: from the front
        PickCharLine(t.p, t.Full("\\source\\hz1500.txt"));
        EXPECT_EQ(Utf8(t.p.texts.CharCells), std::vector<std::string>(all.begin(), all.begin() + 24));
    }
    {
        TestProgram t;
        t.PutLines("\\source\\hz1500.txt", {kAlphabet});
        // From the back, cell 0 holds the 26th character and cell 23 the 3rd, because 24 cells
        // count back from index 25 to index 2.
        t.random.QueueDraws({4});  // from the back: last character first
        PickCharLine(t.p, t.Full("\\source\\hz1500.txt"));
        auto cells = Utf8(t.p.texts.CharCells);
        EXPECT_EQ(cells[0], all[25]);
        EXPECT_EQ(cells[23], all[2]);  // the 24th character from the end
        EXPECT_EQ(cells, std::vector<std::string>(all.rbegin(), all.rbegin() + 24));
    }
}

// Draw 9 fills from the front and draw 1 from the back; in both, three characters fill cells 0 to
// 2 and cells 3 to 23 stay empty rather than keeping older text.
TEST(PickCharLine, ShortLineLeavesTheRemainingCellsEmptyInEitherDirection) {
    for (int d : {9, 1}) {
        TestProgram t;
        t.PutLines("\\source\\jianma2.txt", {"一二三"});
        t.random.QueueDraws({d});
        PickCharLine(t.p, t.Full("\\source\\jianma2.txt"));
        auto cells = Utf8(t.p.texts.CharCells);
        EXPECT_EQ(cells[0], d >= 5 ? "一" : "三");
        EXPECT_EQ(cells[2], d >= 5 ? "三" : "一");
        EXPECT_EQ(cells[3], "");
        EXPECT_EQ(cells[23], "");
    }
}

// An empty file and a missing one act alike on the cells and the position; they differ only in the
// message, which the empty file does not raise.
TEST(PickCharLine, EmptyOrMissingFileKeepsTheCellsAndRestartsAtLineOne) {
    TestProgram t;
    t.files.Put("\\source\\jianma3.txt", "");
    t.p.texts.CharCells.fill(U"旧");
    t.p.texts.CharLinePos = 9;
    PickCharLine(t.p, t.Full("\\source\\jianma3.txt"));
    EXPECT_EQ(Utf8(t.p.texts.CharCells), Repeat("旧", 24));
    EXPECT_EQ(t.p.texts.CharLinePos, 1);
    EXPECT_TRUE(t.system.errorTexts.empty());

    // Two calls on the same missing file check that the reader remembers it was reported; the
    // message shows the path with forward slashes.
    t.p.texts.CharLinePos = 9;
    PickCharLine(t.p, t.Full("\\source\\nojianma.txt"));
    PickCharLine(t.p, t.Full("\\source\\nojianma.txt"));
    EXPECT_EQ(Utf8(t.p.texts.CharCells), Repeat("旧", 24));
    EXPECT_EQ(t.p.texts.CharLinePos, 1);
    // One message naming the file, not one per call.
    ASSERT_EQ(t.system.errorTexts.size(), 1u);
    EXPECT_NE(U32ToUtf8(t.system.errorTexts[0]).find("source/nojianma.txt"), std::string::npos);
}

// A byte outside code page 936 would fill a cell that no code can type,
// judged wrong and kept in the mistakes notebook for good: it is left out,
// and the file is told once however often it is read.
TEST(PickCharLine, BytesOutsideCodePage936AreLeftOutAndTheFileToldOnce) {
    TestProgram t;
    // Per the test's own note, the last two bytes before CR LF are 一; the test reads the file
    // twice, so a second read must not report it again.
    t.files.Put("\\source\\jianma1.txt", std::string("\xff\xff") + "\xd2\xbb" + "\r\n");  // two bad bytes, then 一
    for (int i = 0; i < 2; ++i) {
        PickCharLine(t.p, t.Full("\\source\\jianma1.txt"));
        auto cells = Utf8(t.p.texts.CharCells);
        EXPECT_EQ(cells[0], "一");
        for (const auto& c : cells) EXPECT_EQ(c.find("\uFFFD"), std::string::npos);
    }
    ASSERT_EQ(t.system.errorTexts.size(), 1u);
    EXPECT_NE(U32ToUtf8(t.system.errorTexts[0]).find("source/jianma1.txt"), std::string::npos);
}

TEST(PickCharLine, PositionPastTheLargest16BitValueStartsOverAtLineOne) {
    TestProgram t;
    t.PutLines("\\source\\jianma1.txt", {Times("一", 24)});
    t.p.texts.CharLinePos = INT16_MAX;
    PickCharLine(t.p, t.Full("\\source\\jianma1.txt"));
    EXPECT_EQ(t.p.texts.CharLinePos, 1);
}

// ---- PickWordLine ------------------------------------------------------------

TEST(PickWordLine, SplitsTheTakenLineIntoTwentyWordsOfTheFileLength) {
    // n is the word length the file holds, and 20 words of n characters make up one line.
    struct Case {
        const char* file;
        std::size_t n;
    } cases[] = {{"\\source\\Ci2.txt", 2}, {"\\source\\Ci3.txt", 3}, {"\\source\\Ci4.txt", 4}};
    for (const auto& c : cases) {
        TestProgram t;
        std::string line;
        std::vector<std::string> words;
        for (int w = 0; w < 20; ++w) {
            std::string word;
            // Word w starts at alphabet index w and runs n characters, so neighbouring words
            // differ and a cell shifted by one would fail; the modulo keeps the index inside the
            // 26 characters.
            for (std::size_t k = 0; k < c.n; ++k) word += Chars(kAlphabet)[(static_cast<std::size_t>(w) + k) % 26];
            words.push_back(word);
            line += word;
        }
        t.PutLines(c.file, {line});
        PickWordLine(t.p, t.Full(c.file), static_cast<int>(c.n));
        EXPECT_EQ(Utf8(t.p.texts.WordCells), words) << c.file;
    }
}

TEST(PickWordLine, PassesOverLinesBeforeThePositionThenTakesTheFirstThatWinsTheDraw) {
    struct Case {
        std::int16_t start;
        std::vector<int> draws;
        const char* taken;
        std::int16_t next;
    } cases[] = {
        {0, {6}, "一", 2},
        {1, {3, 7}, "二", 2},           // line 1 loses, line 2 wins: still one step on
        {3, {1, 1, 5}, "三", 4},        // lines 1 and 2 passed over whatever their draws; d = 5 wins
        {3, {9, 9, 4, 4, 8}, "二", 4},  // line 3 loses, reading wraps, line 1 loses, line 2 wins
    };
    for (const auto& c : cases) {
        TestProgram t;
        t.PutLines("\\source\\Ci2.txt", {Times("一", 40), Times("二", 40), Times("三", 40)});
        t.p.texts.WordLinePos = c.start;
        // Draws are queued in the order the reader asks for them, one for each line read,
        // including lines passed over.
        for (int d : c.draws) t.random.QueueDraws({d});
        PickWordLine(t.p, t.Full("\\source\\Ci2.txt"), 2);
        EXPECT_EQ(Utf8(t.p.texts.WordCells), Repeat(Times(c.taken, 2), 20)) << "start " << c.start;
        EXPECT_EQ(t.p.texts.WordLinePos, c.next) << "start " << c.start;
        // An empty queue after the call shows the reader asked for exactly as many draws as the
        // case lists, no more.
        EXPECT_TRUE(t.random.values.empty()) << "every queued draw used";
    }
}

// Lengths 0, 1 and 5 are outside the 2 to 4 the reader splits by; the cells are cleared instead of
// left with the old words, and the position still moves on to 2.
TEST(PickWordLine, AWordLengthOtherThanTwoToFourGivesEmptyCellsAndStillAdvances) {
    for (int length : {0, 1, 5}) {
        TestProgram t;
        t.PutLines("\\source\\Cimore.txt", {Times("一", 40)});
        t.p.texts.WordCells.fill(U"旧词");
        t.p.texts.WordLinePos = 1;
        PickWordLine(t.p, t.Full("\\source\\Cimore.txt"), length);
        EXPECT_EQ(Utf8(t.p.texts.WordCells), Repeat("", 20)) << length;
        EXPECT_EQ(t.p.texts.WordLinePos, 2) << length;
    }
}

TEST(PickWordLine, ShortLineLeavesTheLastCellsEmpty) {
    TestProgram t;
    // Three four-character words followed by a two-character remainder: the remainder becomes a
    // short cell of its own, and every cell after it is empty.
    t.PutLines("\\source\\Ci4.txt", {Times("一二三四", 3) + "五六"});
    PickWordLine(t.p, t.Full("\\source\\Ci4.txt"), 4);
    auto cells = Utf8(t.p.texts.WordCells);
    EXPECT_EQ(cells[2], "一二三四");
    EXPECT_EQ(cells[3], "五六");
    EXPECT_EQ(cells[4], "");
}

// Unlike the character reader, a missing word file leaves the position where it was, and it raises
// one message.
TEST(PickWordLine, MissingFileKeepsCellsAndPosition) {
    TestProgram t;
    t.p.texts.WordCells.fill(U"旧词");
    t.p.texts.WordLinePos = 5;
    PickWordLine(t.p, t.Full("\\source\\Ci2.txt"), 2);
    EXPECT_EQ(Utf8(t.p.texts.WordCells), Repeat("旧词", 20));
    EXPECT_EQ(t.p.texts.WordLinePos, 5);
    EXPECT_EQ(t.system.errorTexts.size(), 1u);
}

// With every draw at 1, no line ever wins; the reader still returns the first line and moves to 2,
// so it must stop losing after some bound rather than loop forever.
TEST(PickWordLine, DrawsThatNeverWinCannotHangTheReader) {
    TestProgram t;
    t.PutLines("\\source\\Ci2.txt", {Times("一", 40)});
    t.random.fallback = 0.0;  // d = 1 forever
    PickWordLine(t.p, t.Full("\\source\\Ci2.txt"), 2);
    EXPECT_EQ(Utf8(t.p.texts.WordCells), Repeat("一一", 20));
    EXPECT_EQ(t.p.texts.WordLinePos, 2);
}

// ---- PickVocabularyLines -----------------------------------------------------

TEST(PickVocabularyLines, TakesLinesWinningTheDrawUntilEightAndKeepsTheRest) {
    // Twelve lines, 行1 to 行12, so each vocabulary cell shows which line it came from.
    TestProgram t;
    std::vector<std::string> lines;
    for (int i = 1; i <= 12; ++i) lines.push_back("行" + std::to_string(i));
    t.PutLines("\\source\\Cimore.txt", lines);
    // d = 5 loses (d > 5 wins); the ninth win is never asked for.
    t.random.QueueDraws({6, 5, 10, 1, 6, 6, 6, 6, 6, 6, 9});
    PickVocabularyLines(t.p, t.Full("\\source\\Cimore.txt"));
    EXPECT_EQ(Utf8(t.p.texts.VocabLines),
              (std::vector<std::string>{"行1", "行3", "行5", "行6", "行7", "行8", "行9", "行10"}));
    EXPECT_EQ(t.random.values.size(), 1u) << "reading stops after the eighth line taken";

    // A file that ends first leaves the later cells as they were.
    t.PutLines("\\source\\Cimore.txt", {"甲乙丙丁戊", "己庚辛壬癸"});
    t.random.values.clear();
    t.random.QueueDraws({2, 8});
    PickVocabularyLines(t.p, t.Full("\\source\\Cimore.txt"));
    EXPECT_EQ(Utf8(t.p.texts.VocabLines),
              (std::vector<std::string>{"己庚辛壬癸", "行3", "行5", "行6", "行7", "行8", "行9", "行10"}));
}

// ---- PickRadicalLines --------------------------------------------------------

TEST(PickRadicalLines, CollectsTheLinesWanted) {
    // before is LinesWanted as another reader left it, and wanted is the count passed in, which
    // must replace it.
    struct Case {
        const char* file;
        std::int16_t before, wanted;
    } cases[] = {{"\\source\\zg01.txt", 0, kRadicalLinesPerPage},
                 {"\\source\\zg04.txt", 3, kRadicalLinesPerPage},
                 {"\\source\\zg05.txt", 16, kVerseLinesPerPage}};
    for (const auto& c : cases) {
        TestProgram t;
        t.PutLines(c.file, {"甲", "乙", "丙"});
        t.p.texts.LinesWanted = c.before;
        PickRadicalLines(t.p, t.Full(c.file), c.wanted);
        EXPECT_EQ(t.p.texts.LinesWanted, c.wanted) << c.file;
        // Cyclic: a three-line file fills every wanted cell.
        EXPECT_EQ(U32ToUtf8(t.p.texts.RadicalLines[static_cast<std::size_t>(c.wanted - 1)]),
                  Chars("甲乙丙")[static_cast<std::size_t>(c.wanted - 1) % 3])
            << c.file;
        EXPECT_EQ(t.p.texts.DrillLinePos, c.wanted + 1) << c.file;
    }
}

// Draws above 5 win; only wins are counted towards the position, and lines are taken from the
// position onwards.
TEST(PickRadicalLines, CountsOnlyWinningLinesAndStartsAtThePosition) {
    TestProgram t;
    t.PutLines("\\source\\zg05.txt", {"a一", "b二", "c三", "d四", "e五", "f六", "g七"});
    t.p.texts.RadicalLines.fill(U"旧");
    t.p.texts.DrillLinePos = 3;
    // Lines: a loses (5), b wins #1, c wins #2 (both before the position),
    // d wins #3 taken, e loses, f #4, g #5, then a #6, b #7 after the wrap.
    t.random.QueueDraws({5, 6, 6, 6, 1, 6, 6, 6, 6});
    PickRadicalLines(t.p, t.Full("\\source\\zg05.txt"), kVerseLinesPerPage);
    auto lines = Utf8(t.p.texts.RadicalLines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"d四", "f六", "g七", "a一", "b二", ""}));
    EXPECT_EQ(lines[15], "") << "cells are emptied first";
    // Win #7 was line b after the wrap, and the position ends one past it at 8.
    EXPECT_EQ(t.p.texts.DrillLinePos, 8);
}

// An empty file still clears the 16 cells first and sets the position back to 1.
TEST(PickRadicalLines, EmptyFileLeavesEmptiedCells) {
    TestProgram t;
    t.files.Put("\\source\\zg02.txt", "");
    t.p.texts.RadicalLines.fill(U"旧");
    t.p.texts.DrillLinePos = 7;
    PickRadicalLines(t.p, t.Full("\\source\\zg02.txt"), kRadicalLinesPerPage);
    EXPECT_EQ(Utf8(t.p.texts.RadicalLines), Repeat("", 16));
    EXPECT_EQ(t.p.texts.DrillLinePos, 1);
}

// ---- PickCharacterSet --------------------------------------------------------

TEST(PickCharacterSet, SplitsTheTakenLineIntoHeadAndFiveCharacters) {
    // head is the text before the last five characters of the line: a character for Dzsb, a
    // picture name for the other three formats. Each reads one line and moves the position from
    // its start to 2.
    struct Case {
        const char* file;
        CharacterSetFormat format;
        const char* line;
        const char* head;
    } cases[] = {
        {"\\source\\Dzsb.txt", kDzsbFormat, "提一二三四五", "提"},
        {"\\source\\Dzzg.txt", kDzzgFormat, "zg001.gif一二三四五", "zg001.gif"},
        {"\\source\\Dzfh.txt", kDzfhFormat, "fh00001.gif一二三四五", "fh00001.gif"},
        {"\\source\\Dzyh.txt", kDzyhFormat, "yh01.gif一二三四五", "yh01.gif"},
    };
    for (const auto& c : cases) {
        TestProgram t;
        t.PutLines(c.file, {c.line});
        PickCharacterSet(t.p, t.Full(c.file), c.format);
        EXPECT_EQ(t.p.texts.LinesWanted, 1);
        EXPECT_EQ(Utf8(t.p.texts.DzLines), (std::vector<std::string>{c.head, "一", "二", "三", "四", "五"})) << c.file;
        EXPECT_EQ(t.p.texts.DrillLinePos, 2);
    }
}

// Each Dznan line is one character and its hint, so six lines fill the six characters and six
// hints, and the position goes from 0 to 7.
TEST(PickCharacterSet, DifficultCharactersGiveSixCharactersAndHints) {
    TestProgram t;
    t.PutLines("\\source\\Dznan.txt",
               {"凸nan0001.gif", "凹nan0002.gif", "鼎nan0003.gif", "爨nan0004.gif", "鬯nan0005.gif", "乘nan0006.gif"});
    t.p.texts.DrillLinePos = 0;
    PickCharacterSet(t.p, t.Full("\\source\\Dznan.txt"), kDznanFormat);
    EXPECT_EQ(t.p.texts.LinesWanted, 6);
    EXPECT_EQ(Utf8(t.p.texts.DzChars), (std::vector<std::string>{"凸", "凹", "鼎", "爨", "鬯", "乘"}));
    EXPECT_EQ(U32ToUtf8(t.p.texts.DzHints[0]), "nan0001.gif");
    EXPECT_EQ(U32ToUtf8(t.p.texts.DzHints[5]), "nan0006.gif");
    EXPECT_EQ(t.p.texts.DrillLinePos, 7);
}

TEST(PickCharacterSet, EmptyFileGivesEmptyCells) {
    TestProgram t;
    t.files.Put("\\source\\Dzsb.txt", "");
    t.p.texts.DzLines.fill(U"旧");
    PickCharacterSet(t.p, t.Full("\\source\\Dzsb.txt"), kDzsbFormat);
    EXPECT_EQ(Utf8(t.p.texts.DzLines), Repeat("", 6));
}

// LinesWanted left by the radical reader must not be reused; the Dznan format sets six, and the
// two-line file is read round three times to fill them.
TEST(PickCharacterSet, TheFormatNotWhatTheRadicalReaderLeftDecidesTheLines) {
    TestProgram t;
    t.PutLines("\\source\\Dznan.txt", {"凸nan0001.gif", "凹nan0002.gif"});
    t.p.texts.LinesWanted = kRadicalLinesPerPage;  // left by the radical reader
    PickCharacterSet(t.p, t.Full("\\source\\Dznan.txt"), kDznanFormat);
    EXPECT_EQ(t.p.texts.LinesWanted, 6);
    EXPECT_EQ(t.p.texts.DrillLinePos, 7);
    EXPECT_EQ(Utf8(t.p.texts.DzChars), (std::vector<std::string>{"凸", "凹", "凸", "凹", "凸", "凹"}));
}

// ---- LoadArticleText and CountArticleLines -----------------------------------

TEST(LoadArticleText, ChoosesTheFileByKindAndIndex) {
    // kind picks the file family: 0 humor, 1 my, 2 poem and 3 ci, numbered from index + 1 in two
    // digits. An index past the family's last file, poem 6 or ci 5, opens file 01 and stores 0 as
    // the index.
    struct Case {
        std::int16_t kind, index;
        const char* file;
        std::int16_t stored;
    } cases[] = {{0, 0, "\\source\\humor01.txt", 0}, {1, 2, "\\source\\my03.txt", 2}, {2, 5, "\\source\\poem06.txt", 5},
                 {2, 6, "\\source\\poem01.txt", 0},  {3, 4, "\\source\\ci05.txt", 4}, {3, 5, "\\source\\ci01.txt", 0}};
    for (const auto& c : cases) {
        TestProgram t;
        t.PutLines(c.file, {"标题"});
        LoadArticleText(t.p, c.kind, c.index);
        // Exactly one file opened shows the choice is made before reading, with no search through
        // other names.
        ASSERT_EQ(t.files.opened.size(), 1u);
        EXPECT_EQ(t.files.opened[0], t.Full(c.file));
        EXPECT_EQ(U32ToUtf8(t.p.texts.ArticleLines[0]), "标题") << c.file;
        EXPECT_EQ(t.p.texts.ArticleFileIndex, c.stored) << c.file;
        EXPECT_EQ(t.p.texts.ArticleKind, c.kind);
    }
}

// Eleven lines: a title, an author and nine text lines.
TEST(LoadArticleText, ReadsSixLinesOnTheFirstPageThenFourFromThePosition) {
    TestProgram t;
    t.PutLines("\\source\\humor02.txt",
               {"标题", "作者", "第1行", "第2行", "第3行", "第4行", "第5行", "第6行", "第7行", "第8行", "第9行"});
    t.p.texts.DrillLinePos = 0;
    t.p.texts.ArticlePageNo = 1;
    LoadArticleText(t.p, 0, 1);
    EXPECT_EQ(Utf8(t.p.texts.ArticleLines),
              (std::vector<std::string>{"标题", "作者", "第1行", "第2行", "第3行", "第4行"}));
    EXPECT_EQ(t.p.texts.ArticleLinesRead, 6);
    EXPECT_EQ(t.p.texts.DrillLinePos, 7);

    t.p.texts.ArticlePageNo = 2;
    LoadArticleText(t.p, 0, 1);
    EXPECT_EQ(Utf8(t.p.texts.ArticleLines), (std::vector<std::string>{"第5行", "第6行", "第7行", "第8行", "", ""}));
    EXPECT_EQ(t.p.texts.DrillLinePos, 11);

    // Last page: one line left, the position ends on lines + 1.
    t.p.texts.ArticlePageNo = 3;
    LoadArticleText(t.p, 0, 1);
    EXPECT_EQ(Utf8(t.p.texts.ArticleLines), (std::vector<std::string>{"第9行", "", "", "", "", ""}));
    EXPECT_EQ(t.p.texts.ArticleLinesRead, 1);
    EXPECT_EQ(t.p.texts.DrillLinePos, 12);

    // Past the end: nothing read, nothing left over from the previous page.
    LoadArticleText(t.p, 0, 1);
    // Reading past the end clears every cell rather than keeping page three's line.
    EXPECT_EQ(Utf8(t.p.texts.ArticleLines), Repeat("", 6));
    EXPECT_EQ(t.p.texts.ArticleLinesRead, 0);
}

TEST(LoadArticleText, ShortArticleReadsSixLinesOnEveryPage) {
    TestProgram t;
    t.PutLines("\\source\\my01.txt", {"一", "二", "三", "四", "五", "六", "七", "八"});
    // ArticleSixths of 1 marks a short article: even on page two, six lines are read, starting at
    // position 2.
    t.p.texts.ArticleSixths = 1;
    t.p.texts.ArticlePageNo = 2;
    t.p.texts.DrillLinePos = 2;
    LoadArticleText(t.p, 1, 0);
    EXPECT_EQ(Utf8(t.p.texts.ArticleLines), (std::vector<std::string>{"二", "三", "四", "五", "六", "七"}));
}

// count is the number of lines plus one, and sixths is count divided by six with the remainder
// dropped: 11 lines give 12 and 2, 16 lines give 17 and still 2, and 4 lines give 5 and 0.
TEST(CountArticleLines, CountsLinesPlusOneAndWholeSixths) {
    struct Case {
        int lines;
        std::int16_t count, sixths;
    } cases[] = {{0, 1, 0}, {4, 5, 0}, {5, 6, 1}, {11, 12, 2}, {16, 17, 2}};
    for (const auto& c : cases) {
        TestProgram t;
        std::string bytes;
        // Lines end in CR LF, as the program's practice files do.
        for (int i = 0; i < c.lines; ++i) bytes += "line\r\n";
        t.files.Put("\\source\\poem04.txt", bytes);
        CountArticleLines(t.p, 2, 3);
        EXPECT_EQ(t.p.texts.ArticleLineCount, c.count) << c.lines;
        EXPECT_EQ(t.p.texts.ArticleSixths, c.sixths) << c.lines;
    }
}

// A missing file counts as zero lines, so 1 and 0; kind 3 with index 2 is ci03, which is the file
// the message names.
TEST(CountArticleLines, MissingFileCountsAsEmptyAndIsReported) {
    TestProgram t;
    t.p.texts.ArticleFileIndex = 3;
    CountArticleLines(t.p, 3, 2);
    EXPECT_EQ(t.p.texts.ArticleLineCount, 1);
    EXPECT_EQ(t.p.texts.ArticleSixths, 0);
    EXPECT_EQ(t.p.texts.ArticleFileIndex, 3) << "counting does not store the index";
    ASSERT_EQ(t.system.errorTexts.size(), 1u);
    EXPECT_NE(U32ToUtf8(t.system.errorTexts[0]).find("source/ci03.txt"), std::string::npos);
}

// ---- SplitLine23 and ResetGameScale ------------------------------------------

TEST(SplitLine23, OneCharacterPerCellPaddedWithTheLast) {
    TestProgram t;
    // Each of these characters takes three bytes in UTF-8, so 60 bytes are the first 20
    // characters.
    const std::string twenty = kAlphabet.substr(0, 20 * 3);  // 3 bytes a character
    SplitLine23(t.p, Utf8ToU32(twenty));
    auto cells = Utf8(t.p.texts.LineCells);
    auto chars = Chars(twenty);
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 20), chars);
    // The three cells after the 20 characters repeat the 20th, so no cell of the 23 is left empty.
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 20, cells.end()), Repeat(chars[19], 3));

    // 26 characters are cut to 23, and the last cell holds the 23rd.
    SplitLine23(t.p, Utf8ToU32(kAlphabet));  // longer than 23: the first 23
    EXPECT_EQ(U32ToUtf8(t.p.texts.LineCells[22]), Chars(kAlphabet)[22]);

    // An empty line gives no last character to pad with, so all 23 cells are empty.
    SplitLine23(t.p, U"");
    EXPECT_EQ(Utf8(t.p.texts.LineCells), Repeat("", 23));
}

// The game area's origin is set to fixed values, which the test checks directly.
TEST(ResetGameScale, SetsTheGameOrigin) {
    TestProgram t;
    ResetGameScale(t.p);
    EXPECT_EQ(t.p.texts.GameScaleLeft, -300);
    EXPECT_EQ(t.p.texts.GameScaleTop, -480);
}

}  // namespace
}  // namespace qm::testing
