/*
 * Carries the Program's out-of-line members: the code database closed on destruction, the click
 * sound, and the options window's choices moved to and from the kept form the settings file
 * writes.
 */
#include "core/Program.h"

namespace qm {

Program::~Program() { CloseCodeDb(*this); }

void Program::PlayClick() { sv.media.PlaySound(FullPath("\\sound\\click.wav"), true); }

KeptChoices Program::Choices() const {
    return {opts.LevelChoice, opts.TimeLimitChoice, opts.MusicOff, opts.VolumeKnob, opts.ScaleChoice, opts.SplitHintOff};
}

// The kept form names two fields differently, KnobLeft and ScalePercent, so each field is copied
// by hand.
void Program::TakeChoices(const KeptChoices& c) {
    opts.LevelChoice = c.LevelChoice;
    opts.TimeLimitChoice = c.TimeLimitChoice;
    opts.MusicOff = c.MusicOff;
    opts.VolumeKnob = c.KnobLeft;
    opts.ScaleChoice = c.ScalePercent;
    opts.SplitHintOff = c.SplitHintOff;
}

void Program::KeepChoices() {
    if (settings) settings->Write(Choices());
}

}  // namespace qm
