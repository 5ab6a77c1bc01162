#include "app/FormEnd.h"

#include "core/Progress.h"
#include "platform/Encoding.h"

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
    // Under the dialog's first line, where its picture leaves room.
    Label& r = DeclareLabel(LabelResult, "LabelResult", 330, 1335, 3900, 510);
    r.fontName = "MS Sans Serif";
    r.fontSize = 9;
    r.transparent = true;
    DeclareImage(ImageRing, "ImageRing", 0, 0, 0, 0);
    ring_.Attach(ImageRing, {&ImageOk}, [this] { ImageOk.Click(); });
    SaveDesign();
}

void formend::Load() {
    picture = "\\picture\\form\\EndMain.GIF";
    ImageOk.Show("\\picture\\button\\button.GIF");
    icon = "\\picture\\login\\logo.ico";
    ring_.Show(0);
    // The figures as they stand when the time is up: the drill brought its
    // speed up to the test's whole time before showing the dialog.
    const DrillStats& s = p_.stats.figures;
    std::u32string speed = p_.stats.SpeedText;
    if (speed.size() >= 2 && speed.ends_with(U"/m")) speed.resize(speed.size() - 2);
    LabelResult.caption = U"共 " + NumberText(s.Total) + U" 项 · 错 " + NumberText(s.Wrong) + U" 项 · 正确率 " +
                          NumberText(s.Percent) + U"%\n速度 " + speed + U" 字/分";
    // Against the learner's best on this drill before this test, from the
    // record (the test's own items are its last sitting).
    if (!p_.history) return;
    long long perMinute = 0;
    for (char32_t c : speed)
        if (c >= U'0' && c <= U'9') perMinute = perMinute * 10 + (c - U'0');
    const std::optional<double> best =
        PreviousBest(p_.history->Sittings(), {p_.sitting.screen, p_.sitting.drill}, s.Total > 0);
    LabelResult.caption += U" · " + AgainstBest(perMinute, best);
}

}  // namespace qm
