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
    Label LabelMix;                    // the adaptive drill's mix: reviews, new characters, weak keys

    // Source buttons: practice file and the bound above which CharLinePos restarts.
    struct Source {
        const char* button;
        const char* file;
        std::int16_t resetBound;
    };
    static const std::array<Source, 5> kSources;
    // The group button of the adaptive drill.
    static constexpr const char* kAdaptiveButton = "ImageZn";
    // The notebook drill's title, under its cells.
    static constexpr std::u32string_view kNotebookTitle = U"错字练习 · 错字本里最常错的字，连续打对五次就离开错字本";

protected:
    void GroupClick(const NavButtonSpec& button) override;
    void ClearPracticeArea() override;
    void ShowNextPortion() override;

private:
    // Where the cells come from: the practice file, or one of the drills
    // chosen from the record.
    enum class Portions : std::uint8_t { File, Notebook, Adaptive };
    void StartChosen(Portions kind);
    std::vector<std::u32string> ChosenCells();
    // 错字练习: the cells hold the characters of the mistakes notebook, most
    // missed first, over and over until the 24 cells are full.
    std::vector<std::u32string> NotebookCells() const;
    // 智能练习: the cells the learner model chooses (reviews due, new
    // characters, weak keys), its mix stated in LabelMix.
    std::vector<std::u32string> AdaptiveCells();
    Portions portions_ = Portions::File;
};

}  // namespace qm
