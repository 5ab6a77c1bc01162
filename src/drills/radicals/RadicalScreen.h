#pragma once
// What the two radical screens share: one design (sixteen radical pictures
// with their pointers, five verse lines with theirs, the key chart and the
// on-screen keyboard), the keyboard following the keys held down, the key
// picture of a pressed letter, and a tick that stops after the time limit.
// Neither screen holds the dictionary: a radical is judged by its number.
#include <string>

#include "frame/PracticeScreen.h"

namespace qm {

class RadicalScreen : public PracticeScreen {
public:
    // A letter key A-Y held down shows its pressed key on the keyboard, and
    // its key at rest when released; every other key leaves the keyboard alone.
    void KeyDown(int keyCode, int shift) override;
    void KeyUp(int keyCode, int shift) override;

    ControlArray<Image> ImageZg;         // the sixteen radicals, two rows of eight
    ControlArray<Image> ImagePointer;    // the pointer under each radical
    ControlArray<Label> Labelzg;         // the five verse lines
    ControlArray<Image> Imagepointerge;  // the pointer beside each line
    ControlArray<Image> Imageanj;        // the on-screen keyboard, A = 0 … Y = 24
    Image ImageKey;                      // the key chart, or the picture of the key just pressed
    std::string RadicalFile;             // full path of the file the next page is drawn from

    static constexpr int kRadicalsPerPage = 16;
    static constexpr int kVerseLines = 5;

    // Whether a character is one of the 25 letter keys, in either case.
    static bool IsKeyLetter(int c);
    // "\picture\key\0011.GIF" for G (either case) … "\picture\key\0055.GIF" for X.
    static std::string KeyPicture(int letter);

protected:
    RadicalScreen(Program& p, ScreenId id);

    bool EndResetOnTick() const override { return false; }
    void ClearRadicals();    // every radical picture and its pointer
    void ClearVerseLines();  // every verse line and its pointer
    // The last answer of a page is the one at LinesWanted - 1.
    bool AtLastItem() const;
};

}  // namespace qm
