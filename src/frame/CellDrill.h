#pragma once
// A practice screen typed cell by cell: the code entry in its code and hint
// lines, the cells with a pointer under the one to type, and the key handling
// that joins them. A screen of this kind declares its cells and pointers,
// says how a hand-in is judged, and reads the next portion of its file when
// the last cell is done.
#include <optional>
#include <span>

#include "frame/CodeEntry.h"
#include "frame/PracticeScreen.h"

namespace qm {

class CellDrill : public PracticeScreen {
public:
    void KeyPress(int keyAscii) override;
    // The cells, their pointers and the cell to type.
    CellTrack& Cells() { return *cells_; }
    const CellTrack& Cells() const { return *cells_; }

protected:
    struct Rules {
        CodeEntryRules entry;
        Judging judging = Judging::Covered;
        bool speedAfterHandIn = false;  // LabelTime shows the speed after every hand-in
    };
    CellDrill(Program& p, ScreenId id, const Rules& rules);

    // Where the cells and their pointers stand, in twips: a grid filled row by
    // row, with a left edge for each column and a top edge for each row.
    struct CellGrid {
        std::span<const int> cellLefts, cellTops;
        std::span<const int> pointerLefts, pointerTops;
        int cellWidth = 765, cellHeight = 495;
        double fontSize = 0;
    };

    // Call from the constructor once the cell and pointer arrays are declared.
    void UseCells(ControlArray<Label>& cells, ControlArray<Image>& pointers);
    // The same, laying the cells and pointers out on `grid` first.
    void UseCells(ControlArray<Label>& cells, ControlArray<Image>& pointers, const CellGrid& grid);
    // One cell in the drills' own font, centred, over the background; one
    // pointer at its one size.
    static void PlaceCell(Label& cell, int left, int top, int width, int height, double fontSize);
    static void PlacePointer(Image& pointer, int left, int top);

    // The start of Load for a screen that waits for a source button: the
    // drill clock off and LabelTime blank, the frame loaded, the first cell
    // to type, the figures reset, the cells empty and no pointer.
    void LoadIdle();
    // After the last cell, in the same key: read the next portion and show it
    // in the cells (the pointer returns to the first cell afterwards).
    virtual void ShowNextPortion() = 0;
    // Whether keys are typed at all (a screen with nothing to type may refuse).
    virtual bool TakesKeys() const { return true; }

    CodeEntry entry_;

private:
    // After a key that moved on: the pointer, or the next portion.
    void MoveOn();

    Rules rules_;
    std::optional<CellTrack> cells_;
    bool afterFourthLetter_ = false;  // the last key handed in by a fourth letter
};

}  // namespace qm
