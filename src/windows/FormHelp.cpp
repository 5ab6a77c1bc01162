#include "windows/FormHelp.h"

#include <algorithm>
#include <memory>

namespace qm {

void LoadHelpPage(Program& p, int page, HelpText& lines) {
    for (std::u32string& line : lines) line.clear();
    const std::string relative = help::PageFile(page);
    const std::unique_ptr<ITextReader> file = p.sv.files.Open(p.FullPath(relative), AssetKind::HelpPage);
    if (!file) return;
    for (std::u32string& line : lines) {
        if (file->AtEnd()) break;
        line = file->ReadLine();
    }
}

FormHelp::FormHelp(Program& p) : Form("FormHelp"), p_(p) {
    caption = U"帮助";
    width = help::kWidth;
    height = help::kHeight;
    icon = "\\picture\\login\\logo.ico";

    DeclareArray(Labelhelp, "Labelhelp", help::kLinesPerPage);
    for (int i = 0; i < help::kLinesPerPage; ++i) {
        Label& l = Labelhelp[i];
        l.left = help::kLabelLeft;
        l.top = help::kLabelTops[i];
        l.width = help::kLabelWidth;
        l.height = help::kLabelHeight;
        l.transparent = true;
        l.fontName = help::kLabelFont;
        l.fontSize = help::kLabelPoints;
    }
    struct Button {
        Image& img;
        const char* name;
        const TwipBox& box;
        const char* down;
    };
    const Button buttons[] = {{ImageLpage, "ImageLpage", help::kPreviousPage, help::kPreviousPageDown},
                              {ImageNpage, "ImageNpage", help::kNextPage, help::kNextPageDown},
                              {ImageReturn, "ImageReturn", help::kReturn, help::kReturnDown}};
    for (const Button& b : buttons) {
        Image& img = DeclareImage(b.img, b.name, b.box.left, b.box.top, b.box.width, b.box.height);
        img.MouseDown = [&img, down = std::string(b.down)](int, int, int, int) { img.Show(down); };
        img.MouseUp = [&img](int, int, int, int) { img.Clear(); };
    }
    ImageNpage.Click = [this] { Turn(+1); };
    ImageLpage.Click = [this] { Turn(-1); };
    ImageReturn.Click = [this] {
        p_.PlayClick();
        p_.sv.windows.Unload(*this);
    };
    SaveDesign();
}

void FormHelp::Load() {
    picture = help::kBackground;
    icon = "\\picture\\login\\logo.ico";
    HelpPage = 1;
    LoadHelpPage(p_, HelpPage, HelpLines);
    ShowPage();
}

void FormHelp::ShowPage() {
    for (int i = 0; i < help::kLinesPerPage; ++i) Labelhelp[i].caption = HelpLines[static_cast<std::size_t>(i)];
}

void FormHelp::Turn(int by) {
    p_.PlayClick();
    HelpPage = static_cast<std::int16_t>(std::clamp(HelpPage + by, 1, help::kPageCount));
    LoadHelpPage(p_, HelpPage, HelpLines);
    ShowPage();
}

}  // namespace qm
