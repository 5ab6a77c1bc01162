#include "app/FormEnd.h"

namespace qm {

formend::formend(Program& p) : Form("formend"), p_(p) {
    caption = U"练习结束";
    width = 4515;
    height = 3015;
    DeclareImage(ImageOk, "ImageOk", 330, 1860, 750, 750);
    ImageOk.MouseDown = [this](int, int, int, int) { ImageOk.Show("\\picture\\button\\button@.GIF"); };
    ImageOk.MouseUp = [this](int, int, int, int) { ImageOk.Show("\\picture\\button\\button.GIF"); };
    ImageOk.Click = [this] {
        p_.PlayClick();
        p_.sv.windows.Unload(*this);
        p_.opts.EndAcknowledged = 1;
    };
    SaveDesign();
}

void formend::Load() {
    picture = "\\picture\\form\\EndMain.GIF";
    ImageOk.Show("\\picture\\button\\button.GIF");
    icon = "\\picture\\login\\logo.ico";
}

}  // namespace qm
