#include "drills/shortcodes/Formjm.h"

#include "core/Stats.h"
#include "core/TextSources.h"
#include "frame/RecordLayout.h"

namespace qm {

namespace {
constexpr int kCells = 24;
}  // namespace

const std::array<Formjm::Source, 5> Formjm::kSources{{
    {"ImageJm1", "\\source\\jianma1.txt", 48},
    {"ImageJm2", "\\source\\jianma2.txt", 1174},
    {"ImageJm3", "\\source\\jianma3.txt", 8710},
    {"ImageNoJm", "\\source\\nojianma.txt", 4688},
    {"ImageHz1500", "\\source\\hz1500.txt", 3000},
}};

Formjm::Formjm(Program& p) : CellDrill(p, ScreenId::Formjm, {kShortCodeEntry, Judging::Covered, false}) {
    DeclareArray(LabelDz, "LabelDz", kCells);
    DeclareArray(ImagePointer, "ImagePointer", kCells);
    // Three rows of eight.
    static constexpr int cellLefts[] = {2490, 3330, 4170, 5010, 5850, 6690, 7530, 8370};
    static constexpr int cellTops[] = {930, 2190, 3510};
    static constexpr int pointerLefts[] = {2610, 3450, 4290, 5130, 6000, 6840, 7680, 8520};
    static constexpr int pointerTops[] = {1500, 2730, 4080};
    UseCells(LabelDz, ImagePointer,
             {.cellLefts = cellLefts,
              .cellTops = cellTops,
              .pointerLefts = pointerLefts,
              .pointerTops = pointerTops,
              .fontSize = 20.25});
    // Under the cells, across the practice area.
    DeclareLabel(LabelMix, "LabelMix", 2100, 4935, 7350, 330);
    LabelMix.alignment = Alignment::Center;
    LabelMix.fontSize = 11;
    SaveDesign();
}

void Formjm::Load() {
    LoadIdle();
    portions_ = Portions::File;
    LabelMix.caption.clear();
    if (p_.handover.NotebookDrill != 0) {
        p_.handover.NotebookDrill = 0;
        StartChosen(Portions::Notebook);
    } else if (p_.handover.AdaptiveDrill != 0) {
        p_.handover.AdaptiveDrill = 0;
        StartChosen(Portions::Adaptive);
    }
}

std::vector<std::u32string> Formjm::NotebookCells() const {
    std::vector<std::u32string> chars, cells;
    // The characters missed most, past any words missed more often.
    constexpr int kEntriesRead = 500;
    if (p_.history)
        for (const NotebookRow& r : p_.history->Notebook(kEntriesRead))
            if (r.target.size() == 1 && chars.size() < static_cast<std::size_t>(LabelDz.Count()))
                chars.push_back(r.target);
    for (std::size_t i = 0; !chars.empty() && cells.size() < static_cast<std::size_t>(LabelDz.Count()); ++i)
        cells.push_back(chars[i % chars.size()]);
    return cells;
}

std::vector<std::u32string> Formjm::AdaptiveCells() {
    // The items typed since the last portion are learned first, so that a
    // miss comes back in the very next one.
    if (!p_.adaptive.CatchUp(p_.history, p_.dict.CodeDb)) {
        LabelMix.caption = U"码表未能打开，无法选字。";
        return {};
    }
    const PortionPlan plan = p_.adaptive.NextPortion(p_.history, LabelDz.Count());
    LabelMix.caption = plan.MixLine();
    return plan.Cells();
}

std::vector<std::u32string> Formjm::ChosenCells() {
    return portions_ == Portions::Adaptive ? AdaptiveCells() : NotebookCells();
}

void Formjm::StartChosen(Portions kind) {
    portions_ = kind;
    st.SourceFile.clear();
    // 错字练习 has no button in the column: the line under the cells names it.
    if (kind == Portions::Notebook) LabelMix.caption = kNotebookTitle;
    // 智能练习 is highlighted as the current set however it was started.
    if (kind == Portions::Adaptive)
        if (const NavButtonSpec* b = Frame().Find(kAdaptiveButton)) Nav(kAdaptiveButton).Show(Frame().HighlightOf(*b));
    Cells().ShowTexts(ChosenCells());
    Cells().HidePointers();
    StartDrill();
    NoteDrill(p_, Name(), kind == Portions::Adaptive ? "adaptive" : recordlayout::kPractiseDrill);
    Cells().MoveTo(0);
    if (!LabelDz[0].caption.empty()) ImagePointer[0].Show(kPointerPicture);
}

void Formjm::GroupClick(const NavButtonSpec& button) {
    if (button.name == kAdaptiveButton) {
        p_.PlayClick();
        StartChosen(Portions::Adaptive);
        return;
    }
    for (const Source& s : kSources) {
        if (button.name != s.button) continue;
        p_.PlayClick();
        portions_ = Portions::File;
        LabelMix.caption.clear();
        if (p_.texts.CharLinePos == 0 || p_.texts.CharLinePos > s.resetBound) p_.texts.CharLinePos = 1;
        st.SourceFile = p_.FullPath(s.file);
        PickCharLine(p_, st.SourceFile);
        Cells().ShowTexts(p_.texts.CharCells);
        Cells().HidePointers();
        StartDrill();
        Cells().MoveTo(0);
        ImagePointer[0].Show(kPointerPicture);
        return;
    }
}

void Formjm::ClearPracticeArea() {
    Cells().Clear();
    LabelMix.caption.clear();
}

void Formjm::ShowNextPortion() {
    if (portions_ != Portions::File) {
        Cells().ShowTexts(ChosenCells());
        return;
    }
    // A file that cannot be read leaves the cells showing what they held.
    if (!st.SourceFile.empty()) PickCharLine(p_, st.SourceFile);
    Cells().ShowTexts(p_.texts.CharCells);
}

}  // namespace qm
