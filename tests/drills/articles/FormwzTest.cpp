#include <gtest/gtest.h>

#include "drills/articles/Formwz.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/FolderRig.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;
using qm::testing::FolderRig;
using qm::testing::ProgramFolder;

namespace {

// Real Wubi-86 codes. In table 86zk "tr" offers 我, 我, 我们 and "aa" offers
// 工, 工, 工人; "trwu", "aaww", "gkvh" and "eeee" each match one row.
const std::vector<qm::testing::DictRow> kChars = {
    {"人", "w"},   {"人", "wwww"}, {"们", "wu"},   {"们", "wun"},  {"我", "q"},    {"我", "trn"},  {"我", "trnt"},
    {"工", "a"},   {"工", "aaa"},  {"工", "aaaa"}, {"中", "k"},    {"中", "kh"},   {"中", "khk"},  {"国", "l"},
    {"国", "lgy"}, {"国", "lgyi"}, {"是", "j"},    {"是", "jgh"},  {"是", "jghu"}, {"地", "f"},    {"地", "fbn"},
    {"事", "gk"},  {"事", "gkvh"}, {"山", "mmm"},  {"山", "mmmm"}, {"月", "eee"},  {"月", "eeee"},
};
const std::vector<qm::testing::DictRow> kWords = {{"我们", "trwu"}, {"工人", "aaww"}, {"中国", "khlg"}};

// humor01: a full first row of 23 characters ending in 我; the second row
// begins with 们. Six content lines: a page of four, then one of two.
const std::string kRow0 = "我们，3“工人”一二三四五六七八九十一二三四我";
const std::vector<std::string> kHumor01 = {"humor01", "甲", kRow0, "们是中国人", "地", "事", "山", "月"};

class FormwzTest : public ::testing::Test, protected FolderRig<AppRig> {
protected:
    FormwzTest() : FolderRig("qm-formwz", Write) {}
    static void Write(ProgramFolder& f) {
        f.WriteDictionary(kChars, kWords);
        for (auto [set, files] : {std::pair{"humor", 6}, {"my", 6}, {"poem", 6}, {"ci", 5}})
            for (int n = 1; n <= files; ++n) {
                const std::string name = std::string(set) + "0" + std::to_string(n);
                f.WriteText("source/" + name + ".txt", {name, "乙", "们是中国人", "工人", "中国", "一", "二"});
            }
        f.WriteText("source/humor01.txt", kHumor01);
        f.WriteText("source/poem01.txt", {"poem01", "丙", "一二三四五六七八九十", "山居秋暝", "空山新雨后，"});
    }
    void SetUp() override {
        rig.clock.Set(9, 30, 0);
        rig.windows.Show(wz);
    }
    void Choose(const char* button, std::int16_t fileIndex = 0) {
        rig.program.texts.ArticleFileIndex = fileIndex;
        Click(wz, wz.Nav(button));
    }
    std::u32string Cell(int row, int i) { return wz.CellsOf(row)[i].caption; }
    Color Colour(int row, int i) { return wz.CellsOf(row)[i].foreColor; }
    // The blue bars a learner sees, as (row, cell).
    std::vector<std::pair<int, int>> BlueBars() {
        std::vector<std::pair<int, int>> blue;
        for (int r = 0; r < 4; ++r)
            for (int i = 0; i < 23; ++i) {
                const Label& bar = wz.BarsOf(r)[i];
                if (!bar.transparent && bar.backColor == Formwz::kCursorBar) blue.emplace_back(r, i);
            }
        return blue;
    }
    std::pair<int, int> Cursor() { return {wz.CurRow, wz.CurCell}; }
    std::u32string Content(int r) { return wz.LabelContent[r].caption; }
    std::vector<std::u32string> Figures() { return {wz.LabelCount.caption, wz.LabelErr.caption}; }
    void Enter(int times) {
        for (int i = 0; i < times; ++i) KeyPress(wz, kKeyEnter);
    }

    Formwz& wz = rig.Screen<Formwz>(ScreenId::Formwz);
};

TEST_F(FormwzTest, LoadShowsWhiteBarsAtTheirPlacesAndKeysWaitForASet) {
    EXPECT_TRUE(rig.program.dict.CodeDb.IsOpen());
    EXPECT_FALSE(wz.TimerGetTime.enabled);
    EXPECT_EQ(wz.picture, "\\picture\\form\\formwz.bmp");
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 23; ++i) {
            const Label& bar = wz.BarsOf(r)[i];
            EXPECT_TRUE(!bar.transparent && bar.backColor == Formwz::kBar) << r << "," << i;
            EXPECT_EQ(bar.left, 2340 + 300 * i);
            EXPECT_EQ(bar.top, 2100 + 900 * r);
            EXPECT_EQ(wz.CellsOf(r)[i].top, 1740 + 900 * r);
        }

    // Before a set was ever chosen nothing is typed, and no row is finished
    // into the next article.
    Type(wz, "trwu\r,3\bq");
    KeyPress(wz, kKeyEnter);
    EXPECT_EQ(wz.Labelbm.caption, U"");
    EXPECT_EQ(Cell(0, 0), U"");
    EXPECT_EQ(Cursor(), (std::pair{0, 0}));
    EXPECT_EQ(wz.LinesDone, 0);
    EXPECT_EQ(wz.LabelTitle.caption, U"");
    EXPECT_EQ(rig.program.texts.ArticleFileIndex, 0);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_TRUE(rig.system.errorTexts.empty());
}

TEST_F(FormwzTest, ASetStartsTheDrillOnTheFirstPageOfItsArticle) {
    CountItem(rig.program, {{}, {}, {}, true});
    Choose("ImageJoke");
    EXPECT_EQ(wz.LabelTitle.caption, U"humor01");
    EXPECT_EQ(wz.LabelAuthor.caption, U"甲");
    EXPECT_EQ(Content(0), Utf8ToU32(kRow0));
    EXPECT_EQ(Content(3), U"事");
    EXPECT_EQ(rig.program.texts.LineCells[22], U"我");
    EXPECT_EQ(wz.CellsPerRow, 23);
    EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_TRUE(wz.TimerGetTime.enabled);
    EXPECT_EQ(wz.st.StartMinute, 30);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"", U""}));
    EXPECT_EQ(wz.Nav("ImageJoke").picture, "\\picture\\005\\Select_007.GIF");
    EXPECT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_EQ(wz.LabelContent[0].left, 156 * 15);
    EXPECT_EQ(wz.LabelContent[0].width, 461 * 15);
}

// The file index is program-wide: a set goes on where earlier reading left it.
TEST_F(FormwzTest, TheFileIndexCarriesOverFromSetToSet) {
    Choose("ImageJoke", 1);
    EXPECT_EQ(wz.LabelTitle.caption, U"humor02");
    Enter(5);  // past its five lines: humor03
    EXPECT_EQ(wz.LabelTitle.caption, U"humor03");
    Click(wz, wz.Nav("ImageMy"));
    EXPECT_EQ(wz.LabelTitle.caption, U"my03");

    Choose("ImageJoke", 4);
    Enter(5);
    EXPECT_EQ(wz.LabelTitle.caption, U"humor06");
    EXPECT_EQ(rig.program.texts.ArticleFileIndex, 5);
    Click(wz, wz.Nav("ImageSc"));  // there are only five ci
    EXPECT_EQ(wz.LabelTitle.caption, U"ci01");
    EXPECT_EQ(rig.program.texts.ArticleFileIndex, 0);
}

TEST_F(FormwzTest, AShortFirstPageLeavesTheOtherRowsEmpty) {
    folder.WriteText("source/my01.txt", {"my01", "丁", "地", "事"});
    Choose("ImageMy");
    EXPECT_EQ(Content(1), U"事");
    EXPECT_EQ(Content(2), U"");
    EXPECT_EQ(Content(3), U"");
    Enter(1);
    EXPECT_EQ(Cursor(), (std::pair{1, 0}));
    Enter(1);  // the last line: the next article
    EXPECT_EQ(wz.LabelTitle.caption, U"my02");
}

TEST_F(FormwzTest, PagesTurnAndTheNextArticleFollowsWithTheFiguresRunningOn) {
    Choose("ImageJoke");
    Type(wz, "trwu");
    rig.clock.Set(9, 30, 20);
    Tick(wz, wz.TimerGetTime);
    EXPECT_EQ(rig.program.stats.ElapsedSeconds, 20);

    Enter(3);
    Type(wz, "gkvh");  // 事, right, the fourth row's only character: the page turns
    EXPECT_EQ(Colour(3, 0), kRight);
    EXPECT_EQ(wz.LabelTitle.caption, U"humor01");
    EXPECT_EQ(Content(0), U"山");
    EXPECT_EQ(Content(1), U"月");
    EXPECT_EQ(Content(2), U"");
    EXPECT_EQ(Cell(3, 0), U"");
    EXPECT_EQ(Cursor(), (std::pair{0, 0}));
    EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(wz.LinesDone, 4);

    Enter(1);
    Type(wz, "eeee");  // 月, the last line: the next article follows
    EXPECT_EQ(wz.LabelTitle.caption, U"humor02");
    EXPECT_EQ(wz.LabelAuthor.caption, U"乙");
    EXPECT_EQ(Content(0), U"们是中国人");
    EXPECT_EQ(Cell(1, 0), U"");
    EXPECT_EQ(Cursor(), (std::pair{0, 0}));
    EXPECT_EQ(wz.LinesDone, 0);
    EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(rig.program.texts.ArticleFileIndex, 1);
    // Neither the figures nor the clock start again.
    EXPECT_EQ(rig.program.stats.figures.Total, 4);
    EXPECT_EQ(wz.LabelCount.caption, U"4");
    EXPECT_EQ(wz.st.StartSecond, 0);
    EXPECT_TRUE(wz.TimerGetTime.enabled);
    rig.clock.Set(9, 30, 40);
    Tick(wz, wz.TimerGetTime);
    EXPECT_EQ(rig.program.stats.ElapsedSeconds, 40);
}

TEST_F(FormwzTest, APoemPageIsANarrowColumnOfEightCells) {
    Choose("ImageTs");
    EXPECT_EQ(wz.CellsPerRow, 8);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(wz.LabelContent[r].left, 307 * 15);
        EXPECT_EQ(wz.LabelContent[r].width, 160 * 15);
        for (int i = 0; i < 23; ++i) {
            const Label& bar = wz.BarsOf(r)[i];
            if (i < 8) {
                EXPECT_EQ(wz.CellsOf(r)[i].left, (307 + 20 * i) * 15);
                EXPECT_EQ(bar.left, (307 + 20 * i) * 15);
                EXPECT_FALSE(bar.transparent);
            } else {
                EXPECT_EQ(wz.CellsOf(r)[i].left, 0) << i;
                EXPECT_TRUE(bar.transparent) << i;
            }
        }
    }
    // A line longer than the row is shown whole; only eight cells are typed.
    EXPECT_EQ(Content(0), U"一二三四五六七八九十");
    Type(wz, "        ");
    EXPECT_EQ(Cursor(), (std::pair{1, 0}));
    EXPECT_EQ(wz.LinesDone, 1);
    EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{{1, 0}}));

    Choose("ImageJoke");  // the normal layout again
    EXPECT_EQ(wz.CellsOf(2)[22].left, (156 + 20 * 22) * 15);
    EXPECT_FALSE(wz.BarsOf(2)[22].transparent);
    EXPECT_EQ(wz.LabelContent[0].left, 156 * 15);
}

TEST_F(FormwzTest, CharactersAndSignsAreJudgedCellByCell) {
    Choose("ImageJoke");  // 我们，3“工人”一二三四…
    struct Step {
        const char* why;
        std::string keys;
        int cell;
        std::u32string caption;
        Color colour;
        int cursor;
        std::u32string count, errors, code;
    } steps[] = {
        {"a word by its fourth letter: two cells, two items", "trwu", 1, U"们", kRight, 2, U"2", U"0", U""},
        {"a right sign is not counted", ",", 2, U"，", kRight, 3, U"2", U"0", U""},
        {"a wrong sign turns red and is not counted", ".", 3, U"。", kWrong, 4, U"2", U"0", U""},
        {"backspace empties the cell and makes it green", "\b", 3, U"", kRight, 3, U"2", U"0", U""},
        {"the digit 3 is an item", "3", 3, U"3", kRight, 4, U"3", U"0", U""},
        {"the first quotation mark opens", "\"", 4, U"“", kRight, 5, U"3", U"0", U""},
        {"a word chosen by its digit", "aa3", 6, U"人", kRight, 7, U"5", U"0", U""},
        {"the second quotation mark closes", "\"", 7, U"”", kRight, 8, U"5", U"0", U""},
        {"1 without a code is a sign", "1", 8, U"1", kWrong, 9, U"5", U"0", U""},
        {"a wrong 3 counts an error", "23", 10, U"3", kWrong, 11, U"6", U"1", U""},
        {"a wrong character counts an error", "gkvh", 11, U"事", kWrong, 12, U"7", U"2", U""},
        {"backspace does not take the error back", "\b", 11, U"", kRight, 11, U"7", U"2", U""},
        {"the space without a code: written, not judged", " ", 11, U" ", kRight, 12, U"7", U"2", U""},
        {"capitals do nothing", "AZ", 12, U"", kRight, 12, U"7", U"2", U""},
        {"a digit beyond the candidates shown is ignored", "trn3", 12, U"", kRight, 12, U"7", U"2", U"trn"},
        {"backspace takes back letters, not cells", "\b\b\b", 11, U" ", kRight, 12, U"7", U"2", U""},
    };
    for (const Step& s : steps) {
        Type(wz, s.keys);
        EXPECT_EQ(Cell(0, s.cell), s.caption) << s.why;
        EXPECT_EQ(Colour(0, s.cell), s.colour) << s.why;
        EXPECT_EQ(Cursor(), (std::pair{0, s.cursor})) << s.why;
        EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{{0, s.cursor}})) << s.why;
        EXPECT_EQ(Figures(), (std::vector<std::u32string>{s.count, s.errors})) << s.why;
        EXPECT_EQ(wz.Labelbm.caption, s.code) << s.why;
    }
    EXPECT_EQ(Cell(0, 0), U"我");
    EXPECT_EQ(Colour(0, 0), kRight);
    EXPECT_EQ(Cell(0, 9), U"2");
    EXPECT_EQ(Colour(0, 9), kWrong);
}

TEST_F(FormwzTest, BackspaceAndEnterStayWithinTheirRows) {
    Choose("ImageJoke");
    Enter(1);
    KeyPress(wz, kKeyBackspace);  // at the first cell: never back into the row above
    EXPECT_EQ(Cursor(), (std::pair{1, 0}));
    EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{{1, 0}}));
    // Enter leaves a row as it is, with a pending code and its hint.
    Type(wz, "wu j k ");
    Type(wz, "tr");
    Enter(1);
    EXPECT_EQ(Cursor(), (std::pair{2, 0}));
    EXPECT_EQ(Cell(1, 2), U"中");
    EXPECT_EQ(Cell(1, 3), U"");
    EXPECT_EQ(wz.Labelbm.caption, U"tr");
    EXPECT_EQ(wz.Labeljm.caption, U"1. 我n 2. 我nt 3. 我们wu");
    EXPECT_EQ(rig.program.texts.LineCells[0], U"地");
}

// A row ends once the last character of its content line is typed, so the
// next line's characters go into the next row, not the cells left over.
TEST_F(FormwzTest, ARowEndsWithItsContentLine) {
    Choose("ImageJoke");
    Enter(1);  // 们是中国人: five characters in a row of 23
    Type(wz, "wu j k l w ");
    EXPECT_EQ(Cursor(), (std::pair{2, 0}));
    EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(Cell(1, 4), U"人");
    EXPECT_EQ(Colour(1, 4), kRight);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"5", U"0"}));
    Type(wz, "fbn ");  // 地, the next line, lands in its own row and is right
    EXPECT_EQ(Cell(2, 0), U"地");
    EXPECT_EQ(Colour(2, 0), kRight);
    EXPECT_EQ(Cursor(), (std::pair{3, 0}));

    Choose("ImageTs");  // 一二三四五六七八九十 / 山居秋暝 / 空山新雨后，
    Type(wz, "        ");  // a line longer than the row ends with the row
    EXPECT_EQ(Cursor(), (std::pair{1, 0}));
    Type(wz, "    ");  // four of the eight cells: the line is done
    EXPECT_EQ(Cursor(), (std::pair{2, 0}));
    Type(wz, " mmm ");
    EXPECT_EQ(Cell(2, 1), U"山");
    EXPECT_EQ(Colour(2, 1), kRight);
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"1", U"0"}));  // a new set counts afresh
}

// A wrong character shows what was to type and its codes; a right one takes
// that away.
TEST_F(FormwzTest, AMissShowsWhatWasToType) {
    Choose("ImageJoke");  // 我们，…
    Type(wz, "gkvh");  // 事 for 我
    EXPECT_EQ(wz.LabelAnswer.caption, U"应为 我  q · trnt");
    Type(wz, "wu ");  // 们, right
    EXPECT_EQ(wz.LabelAnswer.caption, U"");
}

// A sign typed while a code is pending hands in candidate 1 first.
TEST_F(FormwzTest, ASignWithACodePendingHandsInTheFirstCandidate) {
    struct Case {
        const char* keys;
        std::u32string cell0, cell1;
        int cursor;
        std::u32string count;
        const char* why;
    } cases[] = {
        {"tr,", U"我", U"，", 2, U"1", "a comma after 我's code"},
        {"tr5", U"我", U"5", 2, U"1", "a digit that chooses nothing here is a sign"},
        {"zz,", U"，", U"", 1, U"0", "a code matching nothing is dropped"},
    };
    for (const Case& c : cases) {
        Choose("ImageJoke");  // 我们，…
        Type(wz, c.keys);
        EXPECT_EQ(Cell(0, 0), c.cell0) << c.why;
        EXPECT_EQ(Cell(0, 1), c.cell1) << c.why;
        EXPECT_EQ(Cursor(), (std::pair{0, c.cursor})) << c.why;
        EXPECT_EQ(wz.Labelbm.caption, U"") << c.why;
        EXPECT_EQ(wz.LabelCount.caption, c.count) << c.why;
    }
}

// A word that does not fit the rest of the row: what fits is written here,
// the rest from the first cell of the next row (or page, or article), each
// character judged against the content at its own cell; the cursor and the
// blue bar end after it.
TEST_F(FormwzTest, AWordCrossingTheRowEndGoesOnInTheNextRow) {
    struct Case {
        const char* why;
        int enters;  // rows passed before the word
        std::string keys;
        std::u32string title, firstContent, second;  // after the word; `second` is cell 0 of the new row
        int row;
        Color colour;
        std::u32string count, errors;
        std::pair<int, int> cursor;  // after it: a line of one character ends its row at once
    } cases[] = {
        {"by its fourth letter, into the next row", 0, "trwu", U"humor01", Utf8ToU32(kRow0), U"们", 1, kRight, U"2",
         U"0", {1, 1}},
        {"by a digit", 0, "tr3", U"humor01", Utf8ToU32(kRow0), U"们", 1, kRight, U"2", U"0", {1, 1}},
        {"from the fourth row onto the next page", 3, "trwu", U"humor01", U"山", U"们", 0, kWrong, U"2", U"2", {1, 0}},
        {"from the last line into the next article", 5, "trwu", U"humor02", U"们是中国人", U"们", 0, kRight, U"2",
         U"1", {0, 1}},
    };
    for (const Case& c : cases) {
        Choose("ImageJoke");
        Enter(c.enters);
        const int rowBefore = wz.CurRow;
        const int last = static_cast<int>(std::min<std::size_t>(Content(rowBefore).size(), 23)) - 1;
        Type(wz, std::string(static_cast<std::size_t>(last), ' '));
        ASSERT_EQ(Cursor(), (std::pair{rowBefore, last})) << c.why;
        Type(wz, c.keys);
        EXPECT_EQ(wz.LabelTitle.caption, c.title) << c.why;
        EXPECT_EQ(Content(0), c.firstContent) << c.why;
        EXPECT_EQ(Cell(c.row, 0), c.second) << c.why;
        EXPECT_EQ(Colour(c.row, 0), c.colour) << c.why;
        EXPECT_EQ(Cursor(), c.cursor) << c.why;
        EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{c.cursor})) << c.why;
        EXPECT_EQ(Figures(), (std::vector<std::u32string>{c.count, c.errors})) << c.why;
        if (c.row == 1) {
            EXPECT_EQ(Cell(0, 22), U"我") << c.why;
            EXPECT_EQ(Colour(0, 22), kRight) << c.why;
        }
    }
}

TEST_F(FormwzTest, TheCheckBoxAndTheEndOfATimedTest) {
    Choose("ImageJoke");
    Type(wz, "trwu");
    rig.clock.Set(9, 30, 5);
    Click(wz, wz.ImageCheck);
    EXPECT_EQ(wz.LabelTime.caption, U"0/m");
    EXPECT_EQ(wz.ImageCheck.picture, "\\picture\\other\\check@.GIF");
    EXPECT_EQ(wz.st.TimedTest, TimedTest::On);
    EXPECT_EQ(wz.st.StartSecond, 5);

    rig.program.opts.TimeLimitChoice = 0;
    rig.clock.Set(9, 33, 5);
    Tick(wz, wz.TimerGetTime);  // 180 seconds
    EXPECT_EQ(rig.backend.log.back(), "show formend");
    rig.program.opts.EndAcknowledged = 1;
    rig.clock.Set(9, 33, 10);
    Tick(wz, wz.TimerGetTime);
    EXPECT_FALSE(wz.TimerGetTime.enabled);
    EXPECT_EQ(wz.LabelTitle.caption, U"");
    EXPECT_EQ(wz.LabelAuthor.caption, U"");
    EXPECT_EQ(Content(0), U"");
    EXPECT_EQ(Cell(0, 0), U"");
    EXPECT_EQ(BlueBars(), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"", U""}));
    EXPECT_EQ(wz.LabelTime.caption, U"");
    EXPECT_EQ(wz.CurCell, 2);  // kept until a set is chosen

    Click(wz, wz.ImageCheck);
    EXPECT_EQ(wz.LabelTime.caption, U"0/m");
    EXPECT_EQ(wz.ImageCheck.picture, "\\picture\\other\\check.GIF");
    EXPECT_EQ(wz.st.TimedTest, TimedTest::Off);
}

TEST_F(FormwzTest, ComingBackKeepsTheArticleStateButStartsAtTheFirstCell) {
    Choose("ImageJoke", 3);
    Type(wz, "\"q ");  // an opening quotation mark stays open
    Click(wz, wz.Nav("ImageJm"));
    ASSERT_FALSE(wz.Loaded());
    rig.windows.Show(wz);
    EXPECT_EQ(Cursor(), (std::pair{0, 0}));
    EXPECT_EQ(wz.LabelTitle.caption, U"");
    Click(wz, wz.Nav("ImageMy"));
    EXPECT_EQ(wz.LabelTitle.caption, U"my04");
    Type(wz, "\"");
    EXPECT_EQ(Cell(0, 0), U"”");
}

}  // namespace
