#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/Program.h"
#include "frame/DialogLayout.h"
#include "platform/Form.h"
#include "platform/KeyRing.h"

namespace qm {

// The nine lines of one help page.
using HelpText = std::array<std::u32string, help::kLinesPerPage>;

// Fills `lines` from the page file of `page` (1 to 11): a line of the file
// to a line of the page, the rest left empty. Lines past the ninth are not
// shown; a missing file gives an empty page and a line in the report.
void LoadHelpPage(Program& p, int page, HelpText& lines);

// The help window over any screen: eleven pages of nine lines, paged with
// next and previous, opening at page 1. The screen beneath runs on.
class FormHelp final : public Form {
public:
    explicit FormHelp(Program& p);
    void Load() override;
    void KeyDown(int keyCode, int shift) override { ring_.KeyDown(keyCode, shift); }

    ControlArray<Label> Labelhelp;
    Image ImageLpage, ImageNpage, ImageReturn;
    Label LabelPage;  // "第 3 / 11 页"
    Image ImageRing;  // the keyboard's ring: arrows or Tab, Enter; Esc returns

    HelpText HelpLines;
    std::int16_t HelpPage = 1;

private:
    void ShowPage();
    void Turn(int by);

    Program& p_;
    KeyRing ring_;
};

}  // namespace qm
