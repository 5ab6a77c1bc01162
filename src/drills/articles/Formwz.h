#pragma once
// The article screen: whole texts typed page after page. Four buttons choose
// a set (humour, prose, Tang poems, Song ci); a page shows the title, the
// author and up to four content lines, each over a row of typing cells with a
// marker bar under every cell (blue under the cell the next character goes
// to). Codes are typed on the shared code entry; the screen writes what is
// handed in or typed directly into the cells, judges each character against
// the content line, and moves on row by row, page by page and, after the last
// line, to the next article of the set.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/TypingFigures.h"
#include "frame/CodeEntry.h"
#include "frame/PracticeScreen.h"

namespace qm {

class Formwz final : public PracticeScreen {
public:
    explicit Formwz(Program& p);
    void Load() override;
    void KeyPress(int keyAscii) override;

    // The article sets: the button, ArticleKind, the cells of a row and
    // whether the page takes the narrow poem layout. The fifth is the
    // learner's own text (自选文章), chosen in a window of its own.
    struct ArticleSet {
        const char* button;
        std::int16_t kind;
        std::int16_t cellsPerRow;
        bool poem;
    };
    static const std::array<ArticleSet, 5> kSets;

    // A set's button: the first page of the article at ArticleFileIndex.
    void ChooseArticleSet(std::int16_t kind);
    // After the last content line: the next file of the set; the figures and
    // the clock run on.
    void StartNextArticle();
    // After the fourth row: the next four content lines.
    void TurnPage();
    // The own text handed over (Program::own): its page at the place kept,
    // the figures from naught.
    void TakeHandover() override;
    bool OwnTextInPlay() const { return CellsPerRow != 0 && p_.texts.ArticleKind == kOwnTextKind; }

    // The typing cells and marker bars of row r (0 to 3).
    ControlArray<Label>& CellsOf(int row);
    ControlArray<Label>& BarsOf(int row);

    Label LabelTitle, LabelAuthor;
    Label LabelFigures;  // own text: 速度 击键 码长 回改 键准 as the learner types
    ControlArray<Label> LabelContent;                            // the four content lines of the page
    ControlArray<Label> LabelC1, LabelC2, LabelC3, LabelC4;      // typing cells, 23 a row
    ControlArray<Label> LabelC1p, LabelC2p, LabelC3p, LabelC4p;  // marker bars under them

    // The screen's own state; it outlives unloading.
    std::int16_t CurCell = 0;      // cell the next character goes to
    std::int16_t CurRow = 0;       // row of the page being typed
    std::int16_t LinesDone = 0;    // content lines of the article left behind
    std::int16_t CellsPerRow = 0;  // 23, or 8 for poems; 0 until a set is chosen
    std::int16_t QuoteOpen = 0;    // 1 after an opening quotation mark, for the whole run

    // Cells are written in kRight (green) and turn kWrong (red) when judged
    // wrong; the bars are white, the one under the cursor blue.
    static constexpr Color kBar = Color::Hex(theme::kWhite);
    static constexpr Color kCursorBar = Color::Hex(theme::kArticleCursor);

protected:
    void GroupClick(const NavButtonSpec& button) override;
    void ClearPracticeArea() override;
    void TimedTestLastStep() override;

private:
    // Title, author and the first page of the article ArticleKind and
    // ArticleFileIndex name, laid out for its set, the cursor at cell 0.
    void OpenArticle();
    void NormalLayout();
    void PoemLayout();
    // The content lines of the page into the rows; the rows past them empty.
    void ShowContent();

    // Writes a handed-in word or a directly typed character from the cursor
    // on, judging each character against the content at its own cell; a word
    // that does not fit the row goes on at the start of the next row.
    void Write(std::u32string_view text, bool counted, bool compared = true, std::string_view letters = {});
    // The cursor moved on by n cells it has just written: the marker follows,
    // or the row is full and the next one begins.
    void Advance(int n);
    // Leaves the current row: the next row, the next page or the next article.
    void NextRow();
    // Cells typed in the current row: up to the last character of its content
    // line, never past the row's last cell (a whole row where the line is empty).
    int RowEnd() const;
    void EraseCell();
    void TypeSign(int keyAscii);
    void HandInPending();
    void ShowFigures();
    // Own text: the characters the drill writes itself, and the end.
    void SkipUntypeable();
    void FinishOwnText();
    void KeepPlace();
    TypingCounts OwnCounts() const;
    bool skipping_ = false;

    CodeEntry entry_;
    std::array<ControlArray<Label>*, 4> cells_{&LabelC1, &LabelC2, &LabelC3, &LabelC4};
    std::array<ControlArray<Label>*, 4> bars_{&LabelC1p, &LabelC2p, &LabelC3p, &LabelC4p};
    ControlArray<Label> outside_;  // a row outside the page: writes to it go nowhere
};

}  // namespace qm
