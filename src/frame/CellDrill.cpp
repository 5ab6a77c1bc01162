#include "frame/CellDrill.h"

#include "core/Stats.h"

namespace qm {

CellDrill::CellDrill(Program& p, ScreenId id, const Rules& rules)
    : PracticeScreen(p, id), entry_(p, Labelbm, Labeljm, rules.entry), rules_(rules) {}

void CellDrill::UseCells(ControlArray<Label>& cells, ControlArray<Image>& pointers) { cells_.emplace(cells, pointers); }

void CellDrill::UseCells(ControlArray<Label>& cells, ControlArray<Image>& pointers, const CellGrid& grid) {
    const int columns = static_cast<int>(grid.cellLefts.size());
    for (int i = 0; i < cells.Count(); ++i) {
        const auto column = static_cast<std::size_t>(i % columns);
        const auto row = static_cast<std::size_t>(i / columns);
        PlaceCell(cells[i], grid.cellLefts[column], grid.cellTops[row], grid.cellWidth, grid.cellHeight, grid.fontSize);
        PlacePointer(pointers[i], grid.pointerLefts[column], grid.pointerTops[row]);
    }
    UseCells(cells, pointers);
}

void CellDrill::PlaceCell(Label& cell, int left, int top, int width, int height, double fontSize) {
    cell.left = left;
    cell.top = top;
    cell.width = width;
    cell.height = height;
    cell.fontName = "隶书";
    cell.fontSize = fontSize;
    cell.alignment = Alignment::Center;
    cell.transparent = true;
}

void CellDrill::PlacePointer(Image& pointer, int left, int top) {
    pointer.left = left;
    pointer.top = top;
    pointer.width = 615;
    pointer.height = 375;
}

void CellDrill::LoadIdle() {
    TimerGetTime.enabled = false;
    LabelTime.caption.clear();
    LoadFrame();
    cells_->MoveTo(0);
    EndSitting(p_);
    ResetFigures(p_);
    cells_->Clear();
}

void CellDrill::KeyPress(int keyAscii) {
    if (!TakesKeys()) return;
    EntryResult r = entry_.Key(keyAscii);
    switch (r.outcome) {
        case EntryOutcome::HandIn: {
            std::u32string target = cells_->Target(r.text, rules_.judging);
            const bool right = cells_->Judge(r.text, r.key, rules_.judging);
            CountItem(p_, {std::move(target), std::move(r.text), std::move(r.letters), right});
            CopyStatistics(rules_.speedAfterHandIn);
            MoveOn();
            break;
        }
        case EntryOutcome::Pass:
            // The cell is passed over: not judged, coloured or counted.
            cells_->MoveTo(cells_->Index() + 1);
            MoveOn();
            break;
        case EntryOutcome::Listed: MoveOn(); break;
        case EntryOutcome::NotForEntry:
        case EntryOutcome::Typing:
        case EntryOutcome::Dropped:
        case EntryOutcome::Ignored: break;
    }
}

void CellDrill::MoveOn() {
    if (cells_->MovePointer()) return;
    ShowNextPortion();
    cells_->Restart();
}

}  // namespace qm
