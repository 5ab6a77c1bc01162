#include "windows/FormHelp.h"

#include <algorithm>
#include <memory>

#include "platform/Encoding.h"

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
    const TwipBox& page = help::kPageNumber;
    Label& n = DeclareLabel(LabelPage, "LabelPage", page.left, page.top, page.width, page.height);
    n.transparent = true;
    n.fontName = help::kLabelFont;
    n.fontSize = 12;
    DeclareImage(ImageRing, "ImageRing", 0, 0, 0, 0);
    ring_.Attach(ImageRing, {&ImageLpage, &ImageNpage, &ImageReturn}, [this] { ImageReturn.Click(); });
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
    ring_.Show(1);  // on 下一页
}

void FormHelp::ShowPage() {
    for (int i = 0; i < help::kLinesPerPage; ++i) Labelhelp[i].caption = HelpLines[static_cast<std::size_t>(i)];
    LabelPage.caption = U"第 " + NumberText(HelpPage) + U" / " + NumberText(help::kPageCount) + U" 页";
}

void FormHelp::Turn(int by) {
    p_.PlayClick();
    HelpPage = static_cast<std::int16_t>(std::clamp(HelpPage + by, 1, help::kPageCount));
    LoadHelpPage(p_, HelpPage, HelpLines);
    ShowPage();
}

}  // namespace qm
