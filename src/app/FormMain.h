#pragma once
#include "core/Program.h"
#include "platform/Form.h"
#include "platform/KeyRing.h"

namespace qm {

// The main menu: practice, game, the adaptive drill, progress, options, help and exit.
// The menu's background, the largest picture of the start-up.
inline constexpr const char* kMenuPicture = "\\picture\\Login\\Main.GIF";

class FormMain final : public Form {
public:
    explicit FormMain(Program& p);
    void Load() override;
    void KeyDown(int keyCode, int shift) override { ring_.KeyDown(keyCode, shift); }

    Image ImageLx, ImageGame, ImageZn, ImageRecord, ImageOption, ImageHelp, ImageExit;
    Image ImageRing;  // the keyboard's ring around one button
    Timer TimerGetTime;

private:
    void OpenAndLeave(ScreenId target);
    Program& p_;
    KeyRing ring_;
};

// Start-up: music on, the taskbar window, then the menu.
void Main(Program& p);

}  // namespace qm
