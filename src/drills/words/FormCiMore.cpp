#include "drills/words/FormCiMore.h"

#include "core/TextSources.h"

namespace qm {

namespace {
constexpr int kLines = 8;
}  // namespace

FormCiMore::FormCiMore(Program& p) : CellDrill(p, ScreenId::FormCiMore, {kVocabularyEntry, Judging::WholeCell, true}) {
    DeclareArray(LabelCi, "LabelCi", kLines);
    DeclareArray(Imagepointer, "Imagepointer", kLines);
    for (int i = 0; i < kLines; ++i) {
        Label& line = LabelCi[i];
        line.left = 2940;
        line.top = 930 + 480 * i;
        line.width = 4380;
        line.height = 420;
        line.fontName = "隶书";
        line.fontSize = 15.75;
        line.alignment = Alignment::Center;
        line.transparent = true;
        Image& ptr = Imagepointer[i];
        ptr.left = 7470;
        ptr.top = 990 + 480 * i;
        ptr.width = 615;
        ptr.height = 375;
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
    st.ItemIndex = 0;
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
    st.ItemIndex = 0;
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
