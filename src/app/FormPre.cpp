#include "app/FormPre.h"

namespace qm {

FormPre::FormPre(Program& /*p*/) : Form("FormPre") {
    caption = U"五笔练习";
    icon = "\\picture\\login\\logo.ico";
    left = -47940;
    top = -35655;
    width = 4680;
    height = 3195;
    borderless = false;
    showInTaskbar = true;
    centred = false;
    SaveDesign();
}

}  // namespace qm
