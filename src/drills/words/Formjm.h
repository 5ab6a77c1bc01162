#pragma once
// The short-code drill: 24 characters of a practice file in three rows, typed
// by their Wubi-86 codes with a candidate hint after every letter.
#include <array>
#include <string>

#include "app/PracticeScreen.h"

namespace qm {

class Formjm final : public PracticeScreen {
public:
    explicit Formjm(Program& p);
    void Load() override;
    void KeyPress(int keyAscii) override;

    ControlArray<Label> LabelDz;       // the 24 character cells
    ControlArray<Image> ImagePointer;  // the pointer under the cell to type
    Label Labelbm, Labeljm;            // code typed so far, candidate hint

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

private:
    // The last lookup as the key handler sees it: slots 1 to 4.
    struct Candidates {
        std::array<std::u32string, 4> text, code;
        int count = 0;
    };

    void TakeCandidates();
    void Letter(char32_t letter);
    void Backspace();
    void Space();
    void Digit(int k);
    // Looks up the code line and shows the hint for one to three letters;
    // beeps when nothing matches.
    void LookUpAndHint();
    // Judges candidate `slot` (0-based) against the cells at the pointer.
    // A wrong digit choice colours only the cell at the pointer.
    void HandIn(int slot, bool byDigit);
    void MovePointerOrNextLine();
    void ShowLine();

    Candidates last_;
};

}  // namespace qm
