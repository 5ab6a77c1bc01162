#pragma once
// The vocabulary drill: eight lines of longer entries (sayings, set phrases)
// one under another, each typed as one word code and judged as a whole line.
// Its figures go on from the word drill; it never resets them itself.
#include "frame/CellDrill.h"

namespace qm {

class FormCiMore final : public CellDrill {
public:
    explicit FormCiMore(Program& p);
    void Load() override;

    ControlArray<Label> LabelCi;       // the 8 line cells
    ControlArray<Image> Imagepointer;  // the pointer beside the line to type

    static constexpr const char* kVocabularyFile = "\\source\\Cimore.txt";

protected:
    void GroupClick(const NavButtonSpec& button) override;
    void ClearPracticeArea() override;
    void ShowNextPortion() override;
};

}  // namespace qm
