#pragma once
// The word drill: twenty words of two, three or four characters in four rows,
// each typed by its Wubi-86 word code and judged against the whole cell.
#include <array>
#include <cstdint>

#include "frame/CellDrill.h"

namespace qm {

class FormCi final : public CellDrill {
public:
    explicit FormCi(Program& p);
    void Load() override;
    void Unload() override;

    ControlArray<Label> LabelCi;       // the 20 word cells
    ControlArray<Image> Imagepointer;  // the pointer under the cell to type

    // Word-length buttons: the word file and the length of its words.
    struct WordFile {
        const char* button;
        const char* file;
        std::int16_t wordLength;
    };
    static const std::array<WordFile, 3> kWordFiles;
    // Cells after the four-character button: its words are wider.
    static constexpr double kLongWordFontSize = 14;

protected:
    void GroupClick(const NavButtonSpec& button) override;
    void ClearPracticeArea() override;
    void ShowNextPortion() override;
    void TimedTestLastStep() override;

private:
    // A drill on one word file from its next line: the clock from now, the
    // figures reset, the pointer under the first cell.
    void StartWords(const WordFile& f);
};

}  // namespace qm
