/*
 * Builds the options window: three level pictures, three time-limit pictures, five scale pictures,
 * a music switch, a split-hint check box and a volume slider. Each choice is written into p_.opts,
 * followed by KeepChoices, and Load redraws every picture from those options so the window shows
 * what applies. The slider takes three steps: PressKnob records the pointer, the knob and the
 * limits the pointer may use, FollowPointer moves the knob by the pointer's offset on each timer
 * tick, and ReleaseKnob stops the timer and stores the knob's place. The mixer handle lives only
 * between Load and Unload.
 */
#include "windows/FormOption.h"

#include <algorithm>

#include "frame/DialogLayout.h"
#include "frame/Sequences.h"

namespace qm {

namespace {

// Copies a box's four twip values into the image and returns the image, so a Click handler can be
// chained onto the same expression.
Image& Place(Image& img, const TwipBox& b) {
    img.left = b.left;
    img.top = b.top;
    img.width = b.width;
    img.height = b.height;
    return img;
}

}  // namespace

FormOption::FormOption(Program& p) : Form("FormOption"), p_(p) {
    caption = U"选项";
    width = option::kWidth;
    height = option::kHeight;
    icon = "\\picture\\login\\logo.ico";

    DeclareArray(ImageTime, "ImageTime", 3);
    DeclareArray(ImageLevel, "ImageLevel", 3);
    DeclareArray(ImageScale, "ImageScale", 5);
    // Each lambda captures its own i by value, so every picture reports its own index to the
    // chooser.
    for (int i = 0; i < 5; ++i) Place(ImageScale[i], option::kScale[i]).Click = [this, i] { ChooseScale(i); };
    for (int i = 0; i < 3; ++i) {
        Place(ImageTime[i], option::kTime[i]).Click = [this, i] { ChooseTime(i); };
        Place(ImageLevel[i], option::kLevel[i]).Click = [this, i] { ChooseLevel(i); };
    }
    const auto declare = [this](Image& img, const char* name, const TwipBox& b) -> Image& {
        return DeclareImage(img, name, b.left, b.top, b.width, b.height);
    };
    declare(ImageSound, "ImageSound", option::kSound).Click = [this] { SwitchMusic(); };
    declare(ImageBegin, "ImageBegin", option::kTrackBegin);
    declare(ImageEnd, "ImageEnd", option::kTrackEnd);
    // Declared after the track ends: at either end the knob lies on top.
    declare(ImageButton, "ImageButton", option::kKnob);
    // No Click is set on the knob: pressing starts the timer-driven drag and releasing ends it.
    ImageButton.MouseDown = [this](int, int, int, int) { PressKnob(); };
    ImageButton.MouseUp = [this](int, int, int, int) { ReleaseKnob(); };
    declare(ImageExit, "ImageExit", option::kExit);
    const TwipBox& note = option::kVolumeNote;
    DeclareLabel(LabelVolumeNote, "LabelVolumeNote", note.left, note.top, note.width, note.height);
    LabelVolumeNote.fontSize = 8;
    LabelVolumeNote.foreColor = colors::kNote;
    declare(ImageSplitHint, "ImageSplitHint", option::kSplitHintBox).Click = [this] { SwitchSplitHint(); };
    const TwipBox& hint = option::kSplitHintLabel;
    DeclareLabel(LabelSplitHint, "LabelSplitHint", hint.left, hint.top, hint.width, hint.height);
    LabelSplitHint.fontName = "隶书";
    LabelSplitHint.fontSize = 11;
    LabelSplitHint.caption = option::kSplitHintText;
    LabelSplitHint.Click = [this] { SwitchSplitHint(); };
    const TwipBox& scaleNote = option::kScaleNote;
    DeclareLabel(LabelScaleNote, "LabelScaleNote", scaleNote.left, scaleNote.top, scaleNote.width, scaleNote.height);
    LabelScaleNote.fontSize = 8;
    LabelScaleNote.foreColor = colors::kNote;
    // The exit shows its pressed picture only while held; Click then plays the click and unloads
    // the window.
    ImageExit.MouseDown = [this](int, int, int, int) { ImageExit.Show(option::kExitDownPicture); };
    ImageExit.MouseUp = [this](int, int, int, int) { ImageExit.Clear(); };
    ImageExit.Click = [this] {
        p_.PlayClick();
        p_.sv.windows.Unload(*this);
    };

    DeclareImage(ImageRing, "ImageRing", 0, 0, 0, 0);
    // The list gives the ring's images from the time choices to the exit, and the last argument
    // reuses the exit's own Click.
    ring_.Attach(ImageRing,
                 {&ImageTime[0], &ImageTime[1], &ImageTime[2], &ImageLevel[0], &ImageLevel[1], &ImageLevel[2],
                  &ImageSplitHint, &ImageSound, &ImageScale[0], &ImageScale[1], &ImageScale[2], &ImageScale[3], &ImageScale[4],
                  &ImageExit},
                 [this] { ImageExit.Click(); });

    // Ticks only while the knob is held: the tick does nothing at other times,
    // and a 1 ms timer left running would cost the screen beneath its share.
    DeclareTimer(TimerGetTime, "TimerGetTime", 1, false);
    TimerGetTime.Tick = [this] { FollowPointer(); };
    SaveDesign();
    // The knob where the learner left it in an earlier run.
    if (p_.opts.VolumeKnob >= 0) {
        KnobMoved = 1;
        KnobLeft = p_.opts.VolumeKnob;
    }
}

// SetKnobLeft below is its converse, multiplying pixels by kTwipsPerPixel.
int FormOption::KnobLeftPx() const { return Px(ImageButton.left); }

void FormOption::SetKnobLeft(int px) { ImageButton.left = px * kTwipsPerPixel; }

void FormOption::Load() {
    picture = option::kBackground;
    icon = "\\picture\\login\\logo.ico";
    // The choices in effect, so that what the window shows is what applies.
    for (int i = 0; i < 3; ++i) {
        // All three are cleared first, so an earlier choice leaves no picture behind.
        ImageLevel[i].Clear();
        ImageTime[i].Clear();
    }
    // With LevelChoice 1 the middle image gets kLevelPictures[1].
    ImageLevel[p_.opts.LevelChoice].Show(option::kLevelPictures[std::clamp<int>(p_.opts.LevelChoice, 0, 2)]);
    ImageTime[p_.opts.TimeLimitChoice].Show(option::kTimePictures[std::clamp<int>(p_.opts.TimeLimitChoice, 0, 2)]);
    if (p_.opts.MusicOff != 0)
        ImageSound.Show(option::kSoundOffPicture);
    else
        ImageSound.Clear();
    ImageButton.Show(option::kKnobPicture);
    ShowSplitHint();
    ShowScale();
    LabelScaleNote.caption = p_.scaleNote;
    ring_.Show(0);

    // A fresh mixer handle each Load; Unload releases it.
    VolumeControl = std::make_unique<clsVolume>(p_.sv.mixer);
    VolumeControl->meOpenMixer();
    LabelVolumeNote.caption = VolumeControl->UsesOwnVolume() ? std::u32string(option::kVolumeNoteText) : U"";

    Dragging = 0;
    // Once a knob place is known the knob returns there and the mixer's volume is left as it is.
    if (KnobMoved == 1) {
        SetKnobLeft(KnobLeft);
        return;
    }
    // The volume follows the knob's default place: a knob at 20 px gives 20 × 100 + 10000 = 12000.
    VolumeControl->prSpeakerVolume(KnobLeftPx() * 100 + 10000);
}

void FormOption::SwitchSplitHint() {
    p_.PlayClick();
    // Any nonzero value turns the hint on again, and 0 turns it off.
    p_.opts.SplitHintOff = p_.opts.SplitHintOff == 0 ? 1 : 0;
    ShowSplitHint();
    p_.KeepChoices();
}

void FormOption::ShowSplitHint() {
    ImageSplitHint.Show(p_.opts.SplitHintOff == 0 ? "\\picture\\other\\check@.GIF" : "\\picture\\other\\check.GIF");
}

void FormOption::Unload() {
    // The drag and timer stop before the handle is dropped, since each tick reads VolumeControl.
    Dragging = 0;
    TimerGetTime.enabled = false;
    VolumeControl.reset();
}

void FormOption::ChooseLevel(int i) {
    p_.PlayClick();
    for (int k = 0; k < 3; ++k) ImageLevel[k].Clear();
    ImageLevel[i].Show(option::kLevelPictures[i]);
    p_.opts.LevelChoice = static_cast<std::int16_t>(i);
    p_.KeepChoices();
}

void FormOption::ChooseTime(int i) {
    p_.PlayClick();
    for (int k = 0; k < 3; ++k) ImageTime[k].Clear();
    ImageTime[i].Show(option::kTimePictures[i]);
    p_.opts.TimeLimitChoice = static_cast<std::int16_t>(i);
    p_.KeepChoices();
}

void FormOption::ShowScale() {
    for (int k = 0; k < 5; ++k) {
        // A stored ScaleChoice equal to none of kScaleChoices leaves all five pictures cleared.
        if (kScaleChoices[k] == p_.opts.ScaleChoice)
            ImageScale[k].Show(option::kScalePictures[k]);
        else
            ImageScale[k].Clear();
    }
}

// Qt takes the size of the windows when the program starts.
void FormOption::ChooseScale(int i) {
    p_.PlayClick();
    p_.opts.ScaleChoice = kScaleChoices[i];
    ShowScale();
    LabelScaleNote.caption = option::kScaleNextStart;
    p_.KeepChoices();
}

void FormOption::SwitchMusic() {
    p_.PlayClick();
    // Turning the music on goes through StartMusic; turning it off closes the media by its path.
    if (p_.opts.MusicOff != 0) {
        p_.opts.MusicOff = 0;
        ImageSound.Clear();
        StartMusic(p_);  // close, open with the alias, play
    } else {
        p_.opts.MusicOff = 1;
        ImageSound.Show(option::kSoundOffPicture);
        p_.sv.media.SendCommand("close " + p_.MusicPath());
    }
    p_.KeepChoices();
}

void FormOption::PressKnob() {
    // Example: track ends at 10 and 210 px, knob at 60 px and 20 px wide, pointer at 500;
    // clipLeft_ is 450 and clipRight_ is 500 + (210 − 60 − 20) = 630.
    const ScreenPoint at = p_.sv.cursor.Position();
    PressCursorX = static_cast<std::int16_t>(at.x);
    const int knob = KnobLeftPx();
    clipLeft_ = at.x - (knob - Px(ImageBegin.left));
    clipRight_ = at.x + (Px(ImageEnd.left) - knob - Px(ImageButton.width));
    Dragging = 1;
    ImageButton.Show(option::kKnobHeldPicture);
    PressKnobLeft = static_cast<std::int16_t>(knob);
    TimerGetTime.enabled = true;
}

void FormOption::FollowPointer() {
    // A tick before a press or after a release does nothing.
    if (Dragging != 1) return;
    // The pointer is read as if held on its segment: wherever it really is,
    // the knob goes no further than a track end.
    const int x = std::clamp(p_.sv.cursor.Position().x, clipLeft_, clipRight_);
    // With the numbers above, a pointer at 450 puts the knob at 10, the start of the track, and
    // one at 630 puts it at 190, its right edge at the track's end.
    const int knob = x + PressKnobLeft - PressCursorX;
    SetKnobLeft(knob);
    KnobLeft = static_cast<std::int16_t>(knob);
    // While dragging the volume is the knob's place × 100, without the 10000
    // of the first Load. A tick that finds the knob where it was leaves the
    // mixer alone instead of writing the same value 1000 times a second.
    const std::int32_t volume = knob * 100;
    if (volume != VolumeControl->prSpeakerVolume()) VolumeControl->prSpeakerVolume(volume);
}

void FormOption::ReleaseKnob() {
    ImageButton.Show(option::kKnobPicture);
    // KnobMoved makes the next Load restore KnobLeft, and VolumeKnob carries the place to later
    // runs.
    Dragging = 0;
    KnobMoved = 1;
    TimerGetTime.enabled = false;
    p_.opts.VolumeKnob = KnobLeft;
    p_.KeepChoices();
}

}  // namespace qm
