// The entry of the audio module (libqm_audio.so).
#include "platform/AlsaMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/Players.h"

extern "C" __attribute__((visibility("default"))) const qm::AudioModule* qm_audio_module() {
    // The music on the sound server or card.
    constexpr auto music = [](const std::string& soundFont, qm::IFileReports& reports) {
        return qm::MakeFluidMusicPlayer(soundFont, reports);
    };
    static const qm::AudioModule module{+music, &qm::MakeSdlSoundPlayer, &qm::MakeAlsaMixer};
    return &module;
}
