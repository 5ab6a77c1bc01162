#pragma once
// The music and sound players and the sound card's mixer live in a module of
// their own, beside the program, together with FluidSynth, SDL, ALSA and the
// many libraries they bring.
// The program loads it on a thread once its first window is painted, so none
// of that is mapped, linked or set up before the learner sees the menu.
#include <functional>
#include <memory>
#include <string>

#include "platform/Media.h"
#include "platform/Mixer.h"

namespace qm {

struct AudioModule {
    std::unique_ptr<IMusicPlayer> (*makeMusic)(const std::string& soundFontPath, IFileReports& reports);
    std::unique_ptr<ISoundPlayer> (*makeSounds)(IFileReports& reports);
    // The default card's mixer (see AlsaMixer.h).
    std::unique_ptr<IMixer> (*makeMixer)(std::function<void(double)> ownVolume, std::string device);
};

// The module's file name in the program folder, and the C name of the
// function it exports, which returns its AudioModule.
inline constexpr const char* kAudioModuleFile = "libqm_audio.so";
inline constexpr const char* kAudioModuleEntry = "qm_audio_module";
using AudioModuleEntry = const AudioModule* (*)();

}  // namespace qm
