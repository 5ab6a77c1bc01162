#include "app/FormMain.h"

#include "frame/Sequences.h"

namespace qm {

namespace {

// A picture button whose MouseDown and MouseUp show the given pictures.
void PressPictures(Image& img, std::string down, std::string up) {
    img.MouseDown = [&img, down = std::move(down)](int, int, int, int) { img.Show(down); };
    img.MouseUp = [&img, up = std::move(up)](int, int, int, int) { img.Show(up); };
}

}  // namespace

FormMain::FormMain(Program& p) : Form("FormMain"), p_(p) {
    width = 9600;
    height = 7185;
    icon = "\\picture\\login\\logo.ico";
    DeclareImage(ImageLx, "ImageLx", 900, 2550, 2385, 960);
    DeclareImage(ImageGame, "ImageGame", 900, 3690, 2385, 960);
    DeclareImage(ImageZn, "ImageZn", 900, 4830, 2385, 960);
    DeclareImage(ImageRecord, "ImageRecord", 900, 5970, 2385, 960);
    DeclareImage(ImageOption, "ImageOption", 8040, 6000, 1380, 345).picture = "\\picture\\Login\\Option.GIF";
    DeclareImage(ImageHelp, "ImageHelp", 8040, 6360, 1380, 345).picture = "\\picture\\Login\\Help.GIF";
    DeclareImage(ImageExit, "ImageExit", 8040, 6720, 1380, 345).picture = "\\picture\\Login\\Exit.GIF";
    DeclareTimer(TimerGetTime, "TimerGetTime", 1000, true);

    PressPictures(ImageLx, "\\picture\\Login\\Lianxi_down.GIF", "\\picture\\Login\\Lianxi.GIF");
    PressPictures(ImageGame, "\\picture\\Login\\Kongjian_down.GIF", "\\picture\\Login\\Kongjian.GIF");
    PressPictures(ImageZn, "\\picture\\Login\\Zhineng_down.GIF", "\\picture\\Login\\Zhineng.GIF");
    PressPictures(ImageRecord, "\\picture\\Login\\Chengji_down.GIF", "\\picture\\Login\\Chengji.GIF");
    PressPictures(ImageOption, "\\picture\\Login\\Option_Down.GIF", "\\picture\\Login\\Option.GIF");
    PressPictures(ImageHelp, "\\picture\\Login\\Help_Down.GIF", "\\picture\\Login\\Help.GIF");
    PressPictures(ImageExit, "\\picture\\Login\\Exit_Down.GIF", "\\picture\\Login\\Exit.GIF");

    ImageLx.Click = [this] { OpenAndLeave(ScreenId::Formjm); };
    ImageGame.Click = [this] { OpenAndLeave(ScreenId::FormGame); };
    ImageZn.Click = [this] {
        p_.handover.AdaptiveDrill = 1;
        OpenAndLeave(ScreenId::Formjm);
    };
    ImageRecord.Click = [this] { OpenAndLeave(ScreenId::FormRecord); };
    ImageOption.Click = [this] { ShowOver(p_, ScreenId::FormOption); };
    ImageHelp.Click = [this] { ShowOver(p_, ScreenId::FormHelp); };
    ImageExit.Click = [this] { ExitSequence(p_, *this, false); };
    TimerGetTime.Tick = [this] { MusicTick(p_, 1.0f); };
    // Arrows or Tab move the ring, Enter presses the button; Esc does not end the program.
    DeclareImage(ImageRing, "ImageRing", 0, 0, 0, 0);
    ring_.Attach(ImageRing, {&ImageLx, &ImageGame, &ImageZn, &ImageRecord, &ImageOption, &ImageHelp, &ImageExit});
    SaveDesign();
}

void FormMain::Load() {
    ImageOption.Show("\\picture\\Login\\Option.GIF");
    ImageHelp.Show("\\picture\\Login\\Help.GIF");
    ImageExit.Show("\\picture\\Login\\Exit.GIF");
    picture = kMenuPicture;
    ring_.Show(0);
    if (p_.opts.MusicOff != 0) return;
    StartMusic(p_);
}

void FormMain::OpenAndLeave(ScreenId target) {
    Form* f = p_.screens->Get(target);
    if (!f) return;  // that screen is not part of this build yet
    p_.PlayClick();
    p_.sv.windows.Show(*f);
    p_.sv.windows.Unload(*this);
}

void Main(Program& p) {
    p.opts.MusicOff = 0;
    if (Form* pre = p.screens->Get(ScreenId::FormPre)) p.sv.windows.Show(*pre);
    if (Form* menu = p.screens->Get(ScreenId::FormMain)) p.sv.windows.Show(*menu);
}

}  // namespace qm
