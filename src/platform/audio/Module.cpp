// The entry of the audio module (libqm_audio.so).
#include "platform/AlsaMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/Players.h"

extern "C" __attribute__((visibility("default"))) const qm::AudioModule* qm_audio_module() {
    static const qm::AudioModule module{&qm::MakeFluidMusicPlayer, &qm::MakeSdlSoundPlayer, &qm::MakeAlsaMixer};
    return &module;
}
