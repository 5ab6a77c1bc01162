#pragma once
// The players behind the media commands: FluidSynth for the music, SDL for the
// WAV sounds. They are built into the audio module (see AudioModule.h), and
// linked directly only by the tests of the players themselves.
#include <memory>
#include <string>
#include <vector>

#include "platform/Media.h"

namespace qm {

// FluidSynth with a General MIDI sound font. StartUp opens the sound card
// and reads the sound font on a thread of the player's own, so the caller
// goes on at once; the music starts when the synthesiser is ready. Without a
// sound card or a sound font it stays silent (and without a sound card the
// sound font is not read).
// Where the music goes: the first of FluidSynth's audio drivers named that
// opens (the sound server, else the card), or, for a test without a card,
// its `file` driver writing to `file` from an audio thread of its own.
struct MusicOutput {
    std::vector<std::string> drivers = {"pulseaudio", "alsa"};
    std::string file;
};
std::unique_ptr<IMusicPlayer> MakeFluidMusicPlayer(const std::string& soundFontPath, IFileReports& reports,
                                                   MusicOutput output = {});
// SDL audio for WAV files. Without a sound card it stays silent but still
// takes the sound's time for a sound played to the end.
std::unique_ptr<ISoundPlayer> MakeSdlSoundPlayer(IFileReports& reports);

}  // namespace qm
