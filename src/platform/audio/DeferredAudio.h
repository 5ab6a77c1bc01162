#pragma once
// Music and sound players and a mixer that stand in for the audio module's
// until it is loaded. Loading starts with the music's StartUp, on a thread of
// its own, or on the spot when a sound is played or the mixer opened first.
// Music calls made before the module is there get their handles at once and
// are carried out, in order, when it is; a sound and the mixer wait for it.
// Without the module both players stay silent (a sound played to the end
// still takes its time) and the mixer does not open, so the volume slider
// sets the program's own level.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioModule.h"

namespace qm {

class DeferredAudio {
public:
    // Gives the module, or nothing when it cannot be had (having said why).
    // It may run on the loading thread.
    using Loader = std::function<const AudioModule*()>;

    // `ownVolume` receives the program's own output level (see IMixer).
    DeferredAudio(Loader load, std::string soundFontPath, IFileReports& reports,
                  std::function<void(double)> ownVolume = {});
    ~DeferredAudio();
    DeferredAudio(const DeferredAudio&) = delete;
    DeferredAudio& operator=(const DeferredAudio&) = delete;

    IMusicPlayer& Music() { return music_; }
    ISoundPlayer& Sounds() { return sounds_; }
    IMixer& Mixer() { return mixer_; }

    // What the mixer's Open gives as the error when there is no module.
    static constexpr int kNoModule = -1;

private:
    class MusicStandIn final : public IMusicPlayer {
    public:
        explicit MusicStandIn(DeferredAudio& owner) : owner_(owner) {}
        void StartUp() override;
        int Open(std::shared_ptr<const FileBytes> midi) override;
        void Play(int handle) override;
        void SeekToStart(int handle) override;
        void Close(int handle) override;
        void SetVolume(double fraction) override;

    private:
        DeferredAudio& owner_;
    };
    class SoundsStandIn final : public ISoundPlayer {
    public:
        explicit SoundsStandIn(DeferredAudio& owner) : owner_(owner) {}
        void Play(const FileBytes& wav, bool async) override;
        void SetVolume(double fraction) override;

    private:
        DeferredAudio& owner_;
    };

    class MixerStandIn final : public IMixer {
    public:
        explicit MixerStandIn(DeferredAudio& owner) : owner_(owner) {}
        std::unique_ptr<IMixerHandle> Open(int& error) override;
        void SetOwnVolume(double fraction) override;

    private:
        DeferredAudio& owner_;
    };

    // Loads the module once; a caller that comes while it loads waits for it.
    void Load();
    void LoadOnce();
    // Carries a music call out now, or keeps it for when the module is loaded.
    void Music(std::function<void(IMusicPlayer&)> call);
    // A call on one of our handles, made on the module player's handle for it.
    void MusicOn(int handle, void (IMusicPlayer::*call)(int));
    // The module's player's handle for one of ours (-1 until it is opened there).
    int RealHandle(int handle) const;
    bool FontPresent();

    Loader load_;
    std::string soundFont_;
    IFileReports& reports_;
    std::function<void(double)> ownVolume_;
    MusicStandIn music_{*this};
    SoundsStandIn sounds_{*this};
    MixerStandIn mixer_{*this};

    std::once_flag once_;
    std::thread loading_;
    mutable std::mutex mutex_;
    bool loaded_ = false;
    bool startUp_ = false;
    std::vector<std::function<void(IMusicPlayer&)>> waiting_;
    std::vector<int> handles_;  // ours → the module player's
    double soundVolume_ = 1.0;
    std::unique_ptr<IMusicPlayer> realMusic_;
    std::unique_ptr<ISoundPlayer> realSounds_;
    std::unique_ptr<IMixer> realMixer_;
    bool fontChecked_ = false;  // the calling thread's
    bool fontPresent_ = false;
};

// Where a machine's sound output shows itself without any sound library:
// the sound card devices, a sound server's socket or name, an ALSA
// configuration of the user's or the system's own (it may name any device).
struct SoundPlaces {
    std::filesystem::path cards = "/dev/snd";  // holds pcmC…D…p per playback device
    std::filesystem::path oss = "/dev/dsp";
    std::vector<std::filesystem::path> configs;  // ~/.asoundrc, /etc/asound.conf
    std::vector<std::filesystem::path> sockets;  // the sound servers' ($XDG_RUNTIME_DIR/pulse/native, …)
    bool serverNamed = false;                    // PULSE_SERVER, PIPEWIRE_REMOTE or JACK_DEFAULT_SERVER set
    std::string forced;                          // QM_SOUND: "on" loads the module whatever is found, "off" never

    static SoundPlaces OfThisMachine();
};

// Whether sound can go anywhere. Without any output the audio module and the
// sound libraries it pulls in (several megabytes) are not loaded at all; the
// program is silent then as it would be with them.
bool SoundOutputPresent(const SoundPlaces& places);

// Loads the module file of the program folder (kAudioModuleFile) with the
// dynamic loader: the file is opened inside the folder as every other file
// is, checked to hold every part the loader maps from it, and loaded from
// what was opened. A file that is missing, cut off or not the module is
// reported once. A good file is left unloaded, with one line on stderr,
// where `soundOutput` finds nowhere to play. The module is never unloaded.
DeferredAudio::Loader AudioModuleFile(const AssetResolver& folder, IFileReports& reports,
                                      std::function<bool()> soundOutput = [] {
                                          return SoundOutputPresent(SoundPlaces::OfThisMachine());
                                      });

// Whether the file holds a shared object of this machine's kind whose
// header and every segment the loader maps lie within the file: mapping
// pages past the end of a cut file would kill the program when they are
// touched.
bool HoldsWholeSharedObject(const OpenedFile& file);

}  // namespace qm
