#pragma once
// The difficult characters: six characters that learners find hard to split,
// each with its own split picture above it, typed as on the single-character
// screen. The drill runs as soon as the screen is shown; the kind buttons
// 1 to 4 lead back to the single-character screen with that kind.
#include "frame/CellDrill.h"

namespace qm {

class FormDznan final : public CellDrill {
public:
    explicit FormDznan(Program& p);
    void Load() override;

    ControlArray<Image> ImageTs;       // each cell's split picture
    ControlArray<Label> LabelDz;       // the six characters
    ControlArray<Image> ImagePointer;  // the pointer under the cell to type

    bool Running() const { return running_; }

protected:
    void GroupClick(const NavButtonSpec& button) override;
    void ClearPracticeArea() override;
    void ShowNextPortion() override;
    // Once a timed test has emptied the cells, nothing is typed until a new set.
    bool TakesKeys() const override { return running_; }
    // The switch shows the seconds of the restarted clock.
    void TimedTestLastStep() override;

private:
    // Reads six lines of the difficult-character file and shows them.
    void ShowSet();

    bool running_ = false;
};

}  // namespace qm
