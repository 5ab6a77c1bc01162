#include "drills/chars/FormDz.h"

#include "core/Splits.h"
#include "core/Stats.h"
#include "platform/Encoding.h"

namespace qm {

namespace {
constexpr int kCells = 5;
constexpr int kPx = kTwipsPerPixel;
}  // namespace

const std::array<FormDz::Kind, 4> FormDz::kKinds{{
    {"ImageDz1", "\\source\\Dzzg.txt", kDzzgFormat, U"字根提示", "\\picture\\dz\\001\\", 370 * kPx,
     "\\picture\\002\\Select_004.GIF"},
    {"ImageDz2", "\\source\\Dzfh.txt", kDzfhFormat, U"拆分提示", "\\picture\\dz\\003\\", 190 * kPx,
     "\\picture\\002\\Select_005.GIF"},
    {"ImageDz3", "\\source\\Dzsb.txt", kDzsbFormat, U"识别码提示", nullptr, 190 * kPx,
     "\\picture\\002\\Select_006.GIF"},
    {"ImageDz4", "\\source\\Dzyh.txt", kDzyhFormat, U"拆分提示", "\\picture\\dz\\004\\", 190 * kPx,
     "\\picture\\002\\Select_007.GIF"},
}};

FormDz::FormDz(Program& p) : CellDrill(p, ScreenId::FormDz, {kSingleCharEntry, Judging::Covered, true}) {
    DeclareArray(LabelDz, "LabelDz", kCells);
    DeclareArray(ImagePointer, "ImagePointer", kCells);
    // One row.
    static constexpr int cellLefts[kCells] = {3150, 4290, 5460, 6600, 7770};
    static constexpr int cellTops[] = {3480};
    static constexpr int pointerLefts[kCells] = {3270, 4410, 5580, 6720, 7890};
    static constexpr int pointerTops[] = {4050};
    UseCells(LabelDz, ImagePointer,
             {.cellLefts = cellLefts,
              .cellTops = cellTops,
              .pointerLefts = pointerLefts,
              .pointerTops = pointerTops,
              .fontSize = 21.75});
    DeclareArray(LabelTs, "LabelTs", 2);
    const struct {
        int left, top, width, height;
        double fontSize;
    } ts[2] = {{2430, 840, 1965, 435, 14.25}, {5550, 1500, 1005, 705, 15.75}};
    for (int i = 0; i < 2; ++i) {
        Label& l = LabelTs[i];
        l.left = ts[i].left;
        l.top = ts[i].top;
        l.width = ts[i].width;
        l.height = ts[i].height;
        l.fontName = "隶书";
        l.fontSize = ts[i].fontSize;
        l.transparent = true;
    }
    DeclareImage(ImageTs, "ImageTs", 2850, 1350, 765, 510);
    // Right-aligned up to the hint text, on its line.
    Label& note = DeclareLabel(LabelTsNote, "LabelTsNote", 2550, 1575, 2940, 435);
    note.alignment = Alignment::Right;
    note.fontName = "隶书";
    note.fontSize = 14.25;
    note.foreColor = colors::kInkSoft;
    note.transparent = true;
    SaveDesign();
}

void FormDz::Load() {
    LoadIdle();
    running_ = 0;
    // A kind handed over by the difficult-character screen starts at once;
    // otherwise the screen waits for a kind button.
    const int k = p_.handover.DzKind;
    if (k >= 1 && k <= 4) StartKind(k, false);
    p_.texts.CharLinePos = 1;
}

void FormDz::Unload() {
    // Only the difficult-character screen hands a kind to the next Load.
    p_.handover.DzKind = 0;
}

void FormDz::GroupClick(const NavButtonSpec& button) {
    for (int k = 1; k <= 4; ++k)
        if (button.name == kKinds[static_cast<std::size_t>(k - 1)].button) StartKind(k, true);
}

void FormDz::StartKind(int k, bool byClick) {
    const Kind& kind = kKinds[static_cast<std::size_t>(k - 1)];
    if (byClick) p_.PlayClick();
    // The clock starts with the kind's file as the drill; the figures go on
    // counting across kinds.
    st.SourceFile = p_.FullPath(kind.file);
    StartClock();
    running_ = k;
    ImageTs.left = kind.hintLeft;
    LabelTs[0].caption = kind.caption;
    LabelTs[1].caption.clear();
    LabelTsNote.caption.clear();
    ShowSet();
    Cells().HidePointers();
    ImagePointer[0].Show(kPointerPicture);
    if (byClick) {
        p_.handover.DzKind = static_cast<std::int16_t>(k);
        Cells().MoveTo(0);
    } else {
        Nav(kind.button).Show(kind.selectedPicture);
    }
}

void FormDz::ShowSet() {
    const Kind& kind = kKinds[static_cast<std::size_t>(running_ - 1)];
    const Texts& t = p_.texts;
    PickCharacterSet(p_, st.SourceFile, kind.format);
    for (int i = 0; i < kCells; ++i) {
        LabelDz[i].caption = t.DzLines[static_cast<std::size_t>(i + 1)];
        LabelDz[i].foreColor = kUntyped;
    }
    if (kind.pictureFolder) {
        if (t.DzLines[0].empty())
            ImageTs.Clear();
        else
            ImageTs.Show(kind.pictureFolder + U32ToUtf8(t.DzLines[0]));
    } else {
        ImageTs.Clear();
        LabelTs[1].caption = t.DzLines[0];
        // The identification letter explained: its last stroke and shape.
        const std::u32string note = t.DzLines[0].size() == 1 ? IdentificationNote(t.DzLines[0][0]) : U"";
        LabelTsNote.caption = note.empty() ? note : note + U" →";
    }
}

void FormDz::ShowNextPortion() { ShowSet(); }

void FormDz::ClearPracticeArea() {
    // The end of a timed test: the screen is idle until a kind is chosen again.
    Cells().Clear();
    ImageTs.Clear();
    LabelTs[1].caption.clear();
    LabelTsNote.caption.clear();
    running_ = 0;
}

}  // namespace qm
