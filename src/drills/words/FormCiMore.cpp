#include "drills/words/FormCiMore.h"

#include "core/TextSources.h"

namespace qm {

namespace {
constexpr int kLines = 8;
}  // namespace

FormCiMore::FormCiMore(Program& p) : CellDrill(p, ScreenId::FormCiMore, {kVocabularyEntry, Judging::WholeCell, true}) {
    DeclareArray(LabelCi, "LabelCi", kLines);
    DeclareArray(Imagepointer, "Imagepointer", kLines);
    // One line under another, the pointer to the right of each.
    for (int i = 0; i < kLines; ++i) {
        PlaceCell(LabelCi[i], 2940, 930 + 480 * i, 4380, 420, 15.75);
        PlacePointer(Imagepointer[i], 7470, 990 + 480 * i);
    }
    UseCells(LabelCi, Imagepointer);
    SaveDesign();
}

void FormCiMore::Load() {
    const NavButtonSpec& more = *Frame().Find("ImageCimore");
    Nav(more.name).Show(Frame().HighlightOf(more));
    TimerGetTime.enabled = false;
    LabelTime.caption.clear();
    st.SourceFile = p_.FullPath(kVocabularyFile);
    LoadFrame();
    Cells().MoveTo(0);
    // The figures are not reset: they go on from the drill before.
    PickVocabularyLines(p_, st.SourceFile);
    Cells().ShowTexts(p_.texts.VocabLines);
    Cells().HidePointers();
    Imagepointer[0].Show(kPointerPicture);
    StartClock();
}

void FormCiMore::GroupClick(const NavButtonSpec& button) {
    if (button.name != "ImageCimore") return;
    // A new set of lines on a fresh clock; the figures still go on.
    StartClock();
    p_.PlayClick();
    LabelTime.caption.clear();
    Cells().MoveTo(0);
    PickVocabularyLines(p_, p_.FullPath(kVocabularyFile));
    Cells().ShowTexts(p_.texts.VocabLines);
    Cells().HidePointers();
    Imagepointer[0].Show(kPointerPicture);
}

void FormCiMore::ClearPracticeArea() { Cells().Clear(); }

void FormCiMore::ShowNextPortion() {
    PickVocabularyLines(p_, st.SourceFile);
    Cells().ShowTexts(p_.texts.VocabLines);
}

}  // namespace qm
