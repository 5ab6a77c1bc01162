#pragma once
// The sound card's mixer through ALSA's simple mixer interface.
#include <functional>
#include <memory>
#include <string>

#include "platform/Mixer.h"

namespace qm {

// `device` names an ALSA control device: "default" is the user's default card,
// or PulseAudio or PipeWire where they run. `ownVolume` receives the program's
// own output level when the slider has no card to drive.
std::unique_ptr<IMixer> MakeAlsaMixer(std::function<void(double)> ownVolume, std::string device = "default");

}  // namespace qm
