#include "drills/articles/Formwz.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/Stats.h"
#include "core/TextSources.h"
#include "frame/Sequences.h"

namespace qm {

namespace {

constexpr ArticlePageSpec kPage = kArticlePage;
constexpr int kRows = kPage.rows;
constexpr int kCells = kPage.cells;  // cells a row holds; the poem layout uses the first eight

// Places the layouts set at run time, in screen units of 15 twips.
constexpr int kUnit = kTwipsPerPixel;
constexpr int kNormalLeft = 156, kNormalWidth = 461;
constexpr int kPoemLeft = 307, kPoemWidth = 160;
constexpr int kUnitPitch = 20;

// Signs typed directly that are written as Chinese punctuation; every other
// sign is written as it is (the double quotation mark alternates).
struct Sign {
    int key;
    char32_t written;
};
constexpr Sign kSigns[] = {{'!', U'！'}, {',', U'，'},  {'.', U'。'}, {':', U'：'}, {';', U'；'},
                           {'?', U'？'}, {'\\', U'、'}, {'^', U'…'},  {'_', U'—'}};

// Letters are codes (capitals do nothing); only printable signs are written.
bool IsSign(int keyAscii) { return keyAscii > ' ' && keyAscii <= '~' && !(keyAscii >= 'A' && keyAscii <= 'Z'); }

std::int16_t Next(std::int16_t v) { return v < INT16_MAX ? static_cast<std::int16_t>(v + 1) : v; }

}  // namespace

const std::array<Formwz::ArticleSet, 5> Formwz::kSets{{
    {"ImageJoke", 0, 23, false},
    {"ImageMy", 1, 23, false},
    {"ImageTs", 2, 8, true},
    {"ImageSc", 3, 23, false},
    {"ImageOwn", kOwnTextKind, kOwnRowCells, false},
}};

namespace {

const Formwz::ArticleSet& SetOf(std::int16_t kind) {
    for (const auto& s : Formwz::kSets)
        if (s.kind == kind) return s;
    return Formwz::kSets[0];
}

}  // namespace

Formwz::Formwz(Program& p) : PracticeScreen(p, ScreenId::Formwz), entry_(p, Labelbm, Labeljm, kArticleEntry) {
    DeclareLabel(LabelTitle, "LabelTitle", 2850, 810, 4395, 375);
    LabelTitle.alignment = Alignment::Center;
    LabelTitle.fontName = "隶书";
    LabelTitle.fontSize = 18;
    DeclareLabel(LabelAuthor, "LabelAuthor", 7530, 900, 1095, 285);
    LabelAuthor.alignment = Alignment::Center;
    LabelAuthor.fontName = "隶书";
    LabelAuthor.fontSize = 12;
    DeclareLabel(LabelFigures, "LabelFigures", kNormalLeft * kUnit, 5040, kNormalWidth * kUnit, 300);
    LabelFigures.alignment = Alignment::Center;
    LabelFigures.fontSize = 10.5;
    LabelFigures.foreColor = colors::kInk;

    DeclareArray(LabelContent, "LabelContent", kRows);
    for (int r = 0; r < kRows; ++r) {
        Label& line = LabelContent[r];
        line.left = kPage.left;
        line.top = kPage.contentTop + kPage.rowPitch * r;
        line.width = kPage.contentWidth;
        line.height = kPage.contentHeight;
        line.fontName = "隶书";
        line.fontSize = 15;
    }
    for (int r = 0; r < kRows; ++r) {
        const std::string row = "LabelC" + std::to_string(r + 1);
        DeclareArray(*cells_[static_cast<std::size_t>(r)], row, kCells);
        DeclareArray(*bars_[static_cast<std::size_t>(r)], row + "p", kCells);
        for (int i = 0; i < kCells; ++i) {
            Label& cell = CellsOf(r)[i];
            cell.left = kPage.left + kPage.cellPitch * i;
            cell.top = kPage.cellTop + kPage.rowPitch * r;
            cell.width = kPage.cellWidth;
            cell.height = kPage.cellHeight;
            cell.alignment = Alignment::Center;
            cell.fontName = "隶书";
            cell.fontSize = 15;
            cell.foreColor = kRight;
            Label& bar = BarsOf(r)[i];
            bar.left = cell.left;
            bar.top = kPage.barTop + kPage.rowPitch * r;
            bar.width = kPage.cellWidth;
            bar.height = kPage.barHeight;
            bar.transparent = false;
            bar.backColor = kBar;
        }
    }
    SaveDesign();
    TimerGetTime.Tick = [this] {
        DrillTick();
        if (OwnTextInPlay()) LabelFigures.caption = FiguresLine(OwnCounts());
    };
}

ControlArray<Label>& Formwz::CellsOf(int row) {
    return row >= 0 && row < kRows ? *cells_[static_cast<std::size_t>(row)] : outside_;
}

ControlArray<Label>& Formwz::BarsOf(int row) {
    return row >= 0 && row < kRows ? *bars_[static_cast<std::size_t>(row)] : outside_;
}

void Formwz::Load() {
    // An own text left half typed is taken up again from the window.
    if (OwnTextInPlay()) {
        KeepPlace();
        CellsPerRow = 0;
    }
    LoadFrame();
    CurCell = CurRow = LinesDone = 0;
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < kCells; ++i) {
            Label& cell = CellsOf(r)[i];
            cell.fontName = "隶书";
            cell.fontSize = 15;
            cell.foreColor = kRight;
            BarsOf(r)[i].backColor = kBar;
        }
    TimerGetTime.enabled = false;
    LabelTime.caption.clear();
    LabelFigures.caption.clear();
    TakeHandover();
}

void Formwz::GroupClick(const NavButtonSpec& button) {
    if (button.name == kSets[4].button) {
        if (OwnTextInPlay()) KeepPlace();
        ShowOver(p_, ScreenId::FormOwn);
        return;
    }
    for (const ArticleSet& s : kSets)
        if (button.name == s.button) ChooseArticleSet(s.kind);
}

void Formwz::TakeHandover() {
    OwnText& own = p_.own;
    if (!own.ready) return;
    own.ready = false;
    own.finished = false;
    own.result.clear();
    Texts& t = p_.texts;
    t.ArticleKind = kOwnTextKind;
    t.DrillLinePos = 0;
    CurCell = CurRow = 0;
    CellsPerRow = kOwnRowCells;
    StartDrill();
    NoteDrill(p_, Name(), "own");
    p_.sitting.title = own.title;
    const int page = std::max(0, own.startRow) / kRows;
    LinesDone = static_cast<std::int16_t>(std::min(page * kRows, static_cast<int>(INT16_MAX)));
    t.ArticlePageNo = static_cast<std::int16_t>(page + 1);
    OpenArticle();
    SkipUntypeable();
    LabelFigures.caption = FiguresLine(OwnCounts());
}

TypingCounts Formwz::OwnCounts() const {
    // The characters the text now holds: those handed in, less those taken back.
    const Stats& s = p_.stats;
    const std::int64_t chars = std::max<std::int64_t>(0, std::int64_t{s.figures.Total} - s.keys.takenBack);
    return {chars, s.keys.keys, s.keys.backspaces, s.keys.takenBack, std::int64_t{s.ElapsedSeconds} * 1000};
}

void Formwz::KeepPlace() {
    if (p_.own.id.empty()) return;
    OwnTextShelf(p_.ownShelf).SetPlace(p_.own.id, LinesDone - LinesDone % kRows, p_.history ? p_.history->Now() : 0);
}

void Formwz::FinishOwnText() {
    // The clock stops at the last character; the figures stay on the screen.
    TimerGetTime.enabled = false;
    CellsPerRow = 0;
    entry_.Clear();
    OwnText& own = p_.own;
    own.result = ResultLine(OwnCounts());
    own.finished = true;
    LabelFigures.caption = FiguresLine(OwnCounts());
    if (!own.id.empty()) OwnTextShelf(p_.ownShelf).SetPlace(own.id, 0, p_.history ? p_.history->Now() : 0);
    EndSitting(p_);
    ShowOver(p_, ScreenId::FormOwn);
}

void Formwz::SkipUntypeable() {
    // Characters kept though no key types them are written by the drill, in
    // the colour of a right one, and not counted.
    if (skipping_ || !OwnTextInPlay() || p_.own.skipped.empty()) return;
    skipping_ = true;
    // Bounded by the text: every pass writes one character of it.
    const std::size_t most = (p_.own.rows.size() + 1) * static_cast<std::size_t>(kOwnRowCells);
    for (std::size_t guard = 0; guard < most && OwnTextInPlay(); ++guard) {
        const int line = static_cast<int>(LabelContent[CurRow].caption.size());
        if (CurCell >= line) break;
        const char32_t next = LabelContent[CurRow].caption[static_cast<std::size_t>(CurCell)];
        if (p_.own.skipped.find(next) == std::u32string::npos) break;
        Write(std::u32string(1, next), /*counted*/ false);
    }
    skipping_ = false;
}

void Formwz::ChooseArticleSet(std::int16_t kind) {
    p_.PlayClick();
    Texts& t = p_.texts;
    t.ArticleKind = kind;
    t.DrillLinePos = 0;
    CurCell = CurRow = LinesDone = 0;
    CellsPerRow = SetOf(kind).cellsPerRow;
    StartDrill();
    NoteDrill(p_, Name(), "set" + std::to_string(kind));
    t.ArticlePageNo = 1;
    // The set goes on at the file index earlier reading left.
    OpenArticle();
}

void Formwz::StartNextArticle() {
    Texts& t = p_.texts;
    if (t.ArticleKind == kOwnTextKind) {
        FinishOwnText();
        return;
    }
    t.DrillLinePos = 0;
    CurCell = CurRow = LinesDone = 0;
    CellsPerRow = SetOf(t.ArticleKind).cellsPerRow;
    t.ArticlePageNo = 1;
    // Reading the file wraps an index past the set's last file to its first.
    t.ArticleFileIndex = Next(t.ArticleFileIndex);
    TimerGetTime.enabled = true;
    OpenArticle();
}

void Formwz::OpenArticle() {
    Texts& t = p_.texts;
    CountArticleLines(p_, t.ArticleKind, t.ArticleFileIndex);
    LoadArticleText(p_, t.ArticleKind, t.ArticleFileIndex);
    // An own text taken up past its first page has no title lines on it.
    const int skip = t.ArticleKind == kOwnTextKind && t.ArticlePageNo > 1 ? 0 : 2;
    LabelTitle.caption = skip ? t.ArticleLines[0] : p_.own.title;
    LabelAuthor.caption = skip ? t.ArticleLines[1] : U"";
    if (SetOf(t.ArticleKind).poem)
        PoemLayout();
    else
        NormalLayout();
    for (int r = 0; r < kRows; ++r) LabelContent[r].caption = t.ArticleLines[static_cast<std::size_t>(r + skip)];
    SplitLine23(p_, LabelContent[0].caption);
    BarsOf(0)[0].backColor = kCursorBar;
}

void Formwz::NormalLayout() {
    for (Label& line : LabelContent) {
        line.caption.clear();
        line.alignment = Alignment::Left;
        line.left = kNormalLeft * kUnit;
        line.width = kNormalWidth * kUnit;
    }
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < kCells; ++i) {
            Label& cell = CellsOf(r)[i];
            Label& bar = BarsOf(r)[i];
            cell.left = bar.left = (kNormalLeft + kUnitPitch * i) * kUnit;
            bar.transparent = false;
            bar.backColor = kBar;
            cell.caption.clear();
            cell.foreColor = kRight;
        }
}

void Formwz::PoemLayout() {
    for (Label& line : LabelContent) {
        line.caption.clear();
        line.alignment = Alignment::Left;
        line.left = kPoemLeft * kUnit;
        line.width = kPoemWidth * kUnit;
    }
    // Cells past the eighth are put aside, empty and without a bar.
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < kCells; ++i) {
            Label& cell = CellsOf(r)[i];
            Label& bar = BarsOf(r)[i];
            cell.left = bar.left = 0;
            bar.transparent = true;
            cell.caption.clear();
            cell.foreColor = kRight;
        }
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < SetOf(2).cellsPerRow; ++i) {
            Label& bar = BarsOf(r)[i];
            CellsOf(r)[i].left = bar.left = (kPoemLeft + kUnitPitch * i) * kUnit;
            bar.transparent = false;
            bar.backColor = kBar;
        }
}

void Formwz::TurnPage() {
    Texts& t = p_.texts;
    CurRow = 0;
    for (Label& line : LabelContent) line.caption.clear();
    t.ArticlePageNo = Next(t.ArticlePageNo);
    LoadArticleText(p_, t.ArticleKind, t.ArticleFileIndex);
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < CellsPerRow; ++i) {
            Label& cell = CellsOf(r)[i];
            cell.caption.clear();
            cell.foreColor = kRight;
            BarsOf(r)[i].backColor = kBar;
        }
    BarsOf(0)[0].backColor = kCursorBar;
    if (t.ArticleKind == kOwnTextKind) KeepPlace();
    for (int i = 0; i < t.ArticleLinesRead; ++i) {
        LabelContent[i].alignment = Alignment::Left;
        LabelContent[i].caption = t.ArticleLines[static_cast<std::size_t>(i)];
    }
    SplitLine23(p_, LabelContent[0].caption);
}

void Formwz::KeyPress(int keyAscii) {
    // Before a set was ever chosen there is no row to type into.
    if (CellsPerRow == 0) return;
    // In an own text a Latin letter (or a capital) is typed as itself where
    // the text has it and no code is pending.
    if (OwnTextInPlay() && !entry_.CodePending() && keyAscii > ' ' && keyAscii <= '~' &&
        CurCell < static_cast<int>(LabelContent[CurRow].caption.size()) &&
        LabelContent[CurRow].caption[static_cast<std::size_t>(CurCell)] == static_cast<char32_t>(keyAscii) &&
        ((keyAscii >= 'a' && keyAscii <= 'z') || (keyAscii >= 'A' && keyAscii <= 'Z'))) {
        CountKey(p_, keyAscii);
        const char32_t written = static_cast<char32_t>(keyAscii);
        Write(std::u32string_view(&written, 1), /*counted*/ true);
        return;
    }
    const EntryResult r = entry_.Key(keyAscii);
    switch (r.outcome) {
        case EntryOutcome::HandIn: Write(r.text, /*counted*/ true, /*compared*/ true, r.letters); break;
        case EntryOutcome::Pass: Write(U" ", /*counted*/ false, /*compared*/ false); break;
        case EntryOutcome::NotForEntry:
            if (IsSign(keyAscii) && entry_.CodePending()) HandInPending();
            if (keyAscii == kKeyEnter)
                NextRow();
            else if (keyAscii == kKeyBackspace)
                EraseCell();
            else
                TypeSign(keyAscii);
            break;
        case EntryOutcome::Typing:
        case EntryOutcome::Listed:
        case EntryOutcome::Dropped:
        case EntryOutcome::Ignored: break;
    }
}

void Formwz::HandInPending() {
    // As an input method does: a sign typed with a code pending first hands in
    // candidate 1 (a code matching nothing is dropped), then the sign follows.
    const EntryResult r = entry_.Key(kKeySpace);
    if (r.outcome == EntryOutcome::HandIn)
        Write(r.text, /*counted*/ true, /*compared*/ true, r.letters);
    else
        entry_.Clear();
}

void Formwz::Write(std::u32string_view text, bool counted, bool compared, std::string_view letters) {
    std::size_t done = 0;
    while (done < text.size() && CellsPerRow != 0) {
        // What fits goes into this row; the row then ends and the rest goes
        // on from the first cell of the next row (or page, or article).
        const std::size_t room = static_cast<std::size_t>(std::max(1, RowEnd() - CurCell));
        const int take = static_cast<int>(std::min(room, text.size() - done));
        ControlArray<Label>& row = CellsOf(CurRow);
        for (int j = 0; j < take; ++j) {
            const int at = CurCell + j;
            Label& cell = row[at];
            cell.caption.assign(1, text[done + static_cast<std::size_t>(j)]);
            if (!compared) continue;
            const bool right = at < kCells && cell.caption == p_.texts.LineCells[static_cast<std::size_t>(at)];
            if (!right) cell.foreColor = kWrong;
            if (!counted) continue;
            ShowJudged(p_.texts.LineCells[static_cast<std::size_t>(std::min(at, kCells - 1))], right);
            // The letters typed belong to the first character the hand-in wrote.
            CountItem(p_, {p_.texts.LineCells[static_cast<std::size_t>(std::min(at, kCells - 1))], cell.caption,
                           std::string(done == 0 && j == 0 ? letters : std::string_view()), right});
        }
        done += static_cast<std::size_t>(take);
        Advance(take);
    }
    ShowFigures();
    if (OwnTextInPlay()) {
        SkipUntypeable();
        LabelFigures.caption = FiguresLine(OwnCounts());
    }
}

int Formwz::RowEnd() const {
    const int line = CurRow >= 0 && CurRow < kRows ? static_cast<int>(LabelContent[CurRow].caption.size()) : 0;
    return line == 0 ? CellsPerRow : std::min<int>(line, CellsPerRow);
}

void Formwz::Advance(int n) {
    // The row ends once its content line is typed, so the next line's
    // characters never land in the cells left over.
    if (CurCell + n > RowEnd() - 1) {
        NextRow();
        return;
    }
    BarsOf(CurRow)[CurCell].backColor = kBar;
    CurCell = static_cast<std::int16_t>(CurCell + n);
    BarsOf(CurRow)[CurCell].backColor = kCursorBar;
}

void Formwz::NextRow() {
    CurCell = 0;
    LinesDone = Next(LinesDone);
    // ArticleLineCount is the file's line count plus one: content lines
    // remain while fewer than that less three are done.
    if (LinesDone + 3 >= p_.texts.ArticleLineCount) {
        StartNextArticle();
        return;
    }
    if (CurRow >= kRows - 1) {
        TurnPage();
        return;
    }
    for (int i = 0; i < CellsPerRow; ++i) BarsOf(CurRow)[i].backColor = kBar;
    ++CurRow;
    BarsOf(CurRow)[0].backColor = kCursorBar;
    SplitLine23(p_, LabelContent[CurRow].caption);
}

void Formwz::EraseCell() {
    // Never back into the previous row; what was counted stays counted.
    if (CurCell < 1) return;
    Label& cell = CellsOf(CurRow)[CurCell - 1];
    if (!cell.caption.empty()) CountTakenBack(p_);
    cell.caption.clear();
    cell.foreColor = kRight;
    BarsOf(CurRow)[CurCell - 1].backColor = kCursorBar;
    BarsOf(CurRow)[CurCell].backColor = kBar;
    --CurCell;
}

void Formwz::TypeSign(int keyAscii) {
    if (!IsSign(keyAscii)) return;
    char32_t written = static_cast<char32_t>(keyAscii);
    // An own text holding the ASCII sign itself takes it as it is.
    const bool own = OwnTextInPlay();
    const bool asItIs = own && CurCell < static_cast<int>(LabelContent[CurRow].caption.size()) &&
                        LabelContent[CurRow].caption[static_cast<std::size_t>(CurCell)] == written;
    for (const Sign& s : kSigns)
        if (s.key == keyAscii && !asItIs) written = s.written;
    if (keyAscii == '"' && !asItIs) {
        written = QuoteOpen == 0 ? U'“' : U'”';
        QuoteOpen = QuoteOpen == 0 ? 1 : 0;
    }
    // Of the signs only the digit 3 counts as an item; in an own text every
    // sign is a character of the text.
    Write(std::u32string_view(&written, 1), /*counted*/ own || keyAscii == '3');
}

void Formwz::ShowFigures() { CopyStatistics(/*withSpeed*/ true); }

void Formwz::ClearPracticeArea() {
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < kCells; ++i) {
            Label& cell = CellsOf(r)[i];
            cell.caption.clear();
            cell.foreColor = kRight;
            BarsOf(r)[i].backColor = kBar;
        }
    for (Label& line : LabelContent) line.caption.clear();
    LabelTitle.caption.clear();
    LabelAuthor.caption.clear();
}

void Formwz::TimedTestLastStep() { LabelTime.caption = U"0/m"; }

}  // namespace qm
