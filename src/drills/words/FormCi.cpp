#include "drills/words/FormCi.h"

#include "core/Stats.h"
#include "core/TextSources.h"

namespace qm {

namespace {
constexpr int kCells = 20;
}  // namespace

const std::array<FormCi::WordFile, 3> FormCi::kWordFiles{{
    {"ImageCi2", "\\source\\Ci2.txt", 2},
    {"ImageCi3", "\\source\\Ci3.txt", 3},
    {"ImageCi4", "\\source\\Ci4.txt", 4},
}};

FormCi::FormCi(Program& p) : CellDrill(p, ScreenId::FormCi, {kWordEntry, Judging::WholeCell, true}) {
    DeclareArray(LabelCi, "LabelCi", kCells);
    DeclareArray(Imagepointer, "Imagepointer", kCells);
    // Four rows of five.
    static constexpr int cellLefts[] = {2370, 3750, 5130, 6510, 7890};
    static constexpr int cellTops[] = {930, 1920, 2910, 3840};
    static constexpr int pointerLefts[] = {2820, 4200, 5550, 6960, 8340};
    static constexpr int pointerTops[] = {1380, 2370, 3360, 4290};
    UseCells(LabelCi, Imagepointer,
             {.cellLefts = cellLefts,
              .cellTops = cellTops,
              .pointerLefts = pointerLefts,
              .pointerTops = pointerTops,
              .cellWidth = 1350,
              .cellHeight = 420,
              .fontSize = 15.75});
    SaveDesign();
}

void FormCi::Load() {
    LoadIdle();
    // Arriving from the vocabulary screen with a word length: that drill
    // starts at once, its button highlighted.
    for (const WordFile& f : kWordFiles) {
        if (f.wordLength != p_.handover.WordStartLength) continue;
        StartWords(f);
        Nav(f.button).Show(Frame().HighlightOf(*Frame().Find(f.button)));
    }
    p_.handover.WordStartLength = 0;
}

void FormCi::Unload() { p_.handover.WordStartLength = 0; }

void FormCi::GroupClick(const NavButtonSpec& button) {
    for (const WordFile& f : kWordFiles) {
        if (button.name != f.button) continue;
        p_.PlayClick();
        StartWords(f);
        return;
    }
}

void FormCi::StartWords(const WordFile& f) {
    // The four-character words need the smaller size; it stays for the
    // shorter words until the screen is next loaded.
    if (f.wordLength == 4)
        for (Label& cell : LabelCi) cell.fontSize = kLongWordFontSize;
    st.SourceFile = p_.FullPath(f.file);
    PickWordLine(p_, st.SourceFile, f.wordLength);
    Cells().ShowTexts(p_.texts.WordCells);
    Cells().HidePointers();
    StartDrill();
    Cells().MoveTo(0);
    Imagepointer[0].Show(kPointerPicture);
}

void FormCi::ClearPracticeArea() { Cells().Clear(); }

void FormCi::ShowNextPortion() {
    // Before a word file is chosen nothing is read: the cells show the words
    // as they stand.
    for (const WordFile& f : kWordFiles)
        if (st.SourceFile == p_.FullPath(f.file)) PickWordLine(p_, st.SourceFile, f.wordLength);
    Cells().ShowTexts(p_.texts.WordCells);
}

void FormCi::TimedTestLastStep() {
    UpdateElapsed(p_, st.StartHour, st.StartMinute, st.StartSecond);
    LabelTime.caption.clear();
}

}  // namespace qm
