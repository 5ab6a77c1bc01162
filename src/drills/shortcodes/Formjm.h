#pragma once
// The short-code drill: 24 characters of a practice file in three rows, typed
// by their Wubi-86 codes with a candidate hint after every letter.
#include <array>
#include <string>
#include <vector>

#include "frame/CellDrill.h"

namespace qm {

class Formjm final : public CellDrill {
public:
    explicit Formjm(Program& p);
    void Load() override;

    ControlArray<Label> LabelDz;       // the 24 character cells
    ControlArray<Image> ImagePointer;  // the pointer under the cell to type

    // Source buttons: practice file and the bound above which CharLinePos restarts.
    struct Source {
        const char* button;
        const char* file;
        std::int16_t resetBound;
    };
    static const std::array<Source, 5> kSources;

protected:
    void GroupClick(const NavButtonSpec& button) override;
    void ClearPracticeArea() override;
    void ShowNextPortion() override;

private:
    // 错字练习: the cells hold the characters of the mistakes notebook, most
    // missed first, over and over until the 24 cells are full.
    void StartNotebook();
    std::vector<std::u32string> NotebookCells() const;
    bool notebook_ = false;
};

}  // namespace qm
