#pragma once
#include <cstdint>
#include <memory>

#include "core/Program.h"
#include "platform/Form.h"
#include "platform/KeyRing.h"
#include "platform/Mixer.h"

namespace qm {

// The options window over any screen: the level, the length of a timed test,
// the music switch and the speaker volume. The screen beneath runs on.
class FormOption final : public Form {
public:
    explicit FormOption(Program& p);
    void Load() override;
    void Unload() override;
    void KeyDown(int keyCode, int shift) override { ring_.KeyDown(keyCode, shift); }

    ControlArray<Image> ImageTime;   // 3, 8, 15 minutes
    ControlArray<Image> ImageLevel;  // easy, standard, difficult
    Image ImageSound;                // shows its mark while the music is off
    Image ImageBegin, ImageEnd;      // the two ends of the volume track
    Image ImageButton;               // the volume knob
    Image ImageExit;
    Label LabelVolumeNote;  // says the slider sets the program's own level
    Image ImageRing;        // the keyboard's ring: arrows or Tab, Enter; Esc closes
    Timer TimerGetTime;  // follows the pointer while the knob is held

    // Kept for the rest of the run, whether the window is open or not.
    std::int16_t KnobMoved = 0;  // 1 once the knob was released at least once
    std::int16_t KnobLeft = 0;   // the knob's last left edge, in pixels of the window

    // While the window is open.
    std::unique_ptr<clsVolume> VolumeControl;
    std::int16_t Dragging = 0;
    std::int16_t PressCursorX = 0;   // the pointer's desktop x when the knob was pressed
    std::int16_t PressKnobLeft = 0;  // the knob's left edge then, in pixels

    // The knob's left edge in pixels of the window.
    int KnobLeftPx() const;

private:
    void ChooseLevel(int i);
    void ChooseTime(int i);
    void SwitchMusic();
    void PressKnob();
    void FollowPointer();
    void ReleaseKnob();
    void SetKnobLeft(int px);

    Program& p_;
    // The pointer is held on this segment of the desktop while the knob is
    // held, so the knob stays between the track ends.
    int clipLeft_ = 0, clipRight_ = 0;
    KeyRing ring_;
};

}  // namespace qm
