#include "drills/chars/FormDznan.h"

#include "core/Stats.h"
#include "core/TextSources.h"
#include "platform/Encoding.h"

namespace qm {

namespace {
constexpr int kCells = 6;
constexpr const char* kFile = "\\source\\Dznan.txt";
constexpr const char* kPictureFolder = "\\picture\\dz\\002\\";
}  // namespace

FormDznan::FormDznan(Program& p) : CellDrill(p, ScreenId::FormDznan, {kSingleCharEntry, Judging::Covered, true}) {
    DeclareArray(ImageTs, "ImageTs", kCells);
    DeclareArray(LabelDz, "LabelDz", kCells);
    DeclareArray(ImagePointer, "ImagePointer", kCells);
    // Two rows of three: the split picture, the character under it, the pointer.
    const struct {
        int pictureLeft, pictureTop, cellLeft, cellTop, pointerLeft, pointerTop;
    } places[kCells] = {
        {2940, 990, 3090, 1890, 3210, 2400},  {5220, 990, 5340, 1860, 5460, 2400},
        {7500, 990, 7710, 1890, 7830, 2430},  {2940, 2910, 3090, 3810, 3210, 4350},
        {5220, 2910, 5340, 3810, 5490, 4350}, {7500, 2910, 7710, 3840, 7800, 4380},
    };
    for (int i = 0; i < kCells; ++i) {
        Image& picture = ImageTs[i];
        picture.left = places[i].pictureLeft;
        picture.top = places[i].pictureTop;
        picture.width = 1800;
        picture.height = 750;
        PlaceCell(LabelDz[i], places[i].cellLeft, places[i].cellTop, 765, 495, 21.75);
        PlacePointer(ImagePointer[i], places[i].pointerLeft, places[i].pointerTop);
    }
    UseCells(LabelDz, ImagePointer);
    SaveDesign();
}

void FormDznan::Load() {
    LabelTime.caption.clear();
    LoadFrame();
    // The clock notes the file as the drill of the items to come.
    st.SourceFile = p_.FullPath(kFile);
    StartClock();
    Cells().MoveTo(0);
    EndSitting(p_);
    ResetFigures(p_);
    Cells().Clear();
    ShowSet();
    p_.handover.DzKind = 5;
    ImagePointer[0].Show(kPointerPicture);
    Nav("ImageDz5").Show("\\picture\\002\\Select_008.GIF");
}

void FormDznan::GroupClick(const NavButtonSpec& button) {
    if (button.name != "ImageDz5") return;
    // A new set of the same file; the figures go on counting.
    st.SourceFile = p_.FullPath(kFile);
    StartClock();
    p_.PlayClick();
    Cells().HidePointers();
    ShowSet();
    ImagePointer[0].Show(kPointerPicture);
    Cells().MoveTo(0);
}

void FormDznan::ShowSet() {
    PickCharacterSet(p_, st.SourceFile, kDznanFormat);
    const Texts& t = p_.texts;
    for (int i = 0; i < kCells; ++i) {
        const auto k = static_cast<std::size_t>(i);
        LabelDz[i].caption = t.DzChars[k];
        LabelDz[i].foreColor = kUntyped;
        if (t.DzHints[k].empty())
            ImageTs[i].Clear();
        else
            ImageTs[i].Show(kPictureFolder + U32ToUtf8(t.DzHints[k]));
    }
    running_ = true;
}

void FormDznan::ShowNextPortion() { ShowSet(); }

void FormDznan::ClearPracticeArea() {
    Cells().Clear();
    for (Image& picture : ImageTs) picture.Clear();
    running_ = false;
}

void FormDznan::TimedTestLastStep() {
    UpdateElapsed(p_, st.StartHour, st.StartMinute, st.StartSecond);
    LabelTime.caption = NumberText(p_.stats.ElapsedSeconds);
}

}  // namespace qm
