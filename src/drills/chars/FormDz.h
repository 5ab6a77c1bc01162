#pragma once
// The single-character drill: five characters at a time, typed by their
// Wubi-86 codes, each set shown with a hint of one of four kinds (a radical
// picture, a split picture, the identification-code letter, the splits of
// easily confused characters). The fifth kind button leads to the
// difficult-character screen.
#include <array>
#include <string>

#include "core/TextSources.h"
#include "frame/CellDrill.h"

namespace qm {

class FormDz final : public CellDrill {
public:
    explicit FormDz(Program& p);
    void Load() override;
    void Unload() override;

    ControlArray<Label> LabelDz;       // the five characters of the set
    ControlArray<Image> ImagePointer;  // the pointer under the cell to type
    ControlArray<Label> LabelTs;       // 0: the name of the hint kind, 1: the hint text
    Image ImageTs;                     // the hint picture
    Label LabelTsNote;                 // left of an identification letter: what it stands for ("横·左右 →")

    // The four kinds of drill, numbered 1 to 4 as DzKind counts them.
    struct Kind {
        const char* button;
        const char* file;
        CharacterSetFormat format;
        const char32_t* caption;      // LabelTs(0)
        const char* pictureFolder;    // the hint picture's folder; null: the hint is a text
        int hintLeft;                 // ImageTs's left edge, twips
        const char* selectedPicture;  // the button's highlight when Load starts the kind
    };
    static const std::array<Kind, 4> kKinds;

    // The kind running, 1 to 4, or 0 while the screen is idle.
    int RunningKind() const { return running_; }

protected:
    void GroupClick(const NavButtonSpec& button) override;
    void ClearPracticeArea() override;
    void ShowNextPortion() override;
    // While idle the cells are empty: there is nothing to type.
    bool TakesKeys() const override { return running_ != 0; }

private:
    void StartKind(int k, bool byClick);
    // Reads the next set of the running kind's file and shows it with its hint.
    void ShowSet();

    int running_ = 0;
};

}  // namespace qm
