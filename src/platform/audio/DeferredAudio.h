#pragma once
// Music and sound players that stand in for the audio module's until it is
// loaded. Loading starts with the music's StartUp, on a thread of its own, or
// on the spot when a sound is played first. Music calls made before the module
// is there get their handles at once and are carried out, in order, when it
// is; a sound waits for it. Without the module both stay silent, and a sound
// played to the end still takes its time.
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

    DeferredAudio(Loader load, std::string soundFontPath, IFileReports& reports);
    ~DeferredAudio();
    DeferredAudio(const DeferredAudio&) = delete;
    DeferredAudio& operator=(const DeferredAudio&) = delete;

    IMusicPlayer& Music() { return music_; }
    ISoundPlayer& Sounds() { return sounds_; }

private:
    class MusicStandIn final : public IMusicPlayer {
    public:
        explicit MusicStandIn(DeferredAudio& owner) : owner_(owner) {}
        void StartUp() override;
        int Open(const std::string& realPath) override;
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
        void Play(const std::string& realPath, bool async) override;
        void SetVolume(double fraction) override;

    private:
        DeferredAudio& owner_;
    };

    // Loads the module once; a caller that comes while it loads waits for it.
    void Load();
    void LoadOnce();
    // Carries a music call out now, or keeps it for when the module is loaded.
    void Music(std::function<void(IMusicPlayer&)> call);
    // The module's player's handle for one of ours (-1 until it is opened there).
    int RealHandle(int handle) const;
    bool FontPresent();

    Loader load_;
    std::string soundFont_;
    IFileReports& reports_;
    MusicStandIn music_{*this};
    SoundsStandIn sounds_{*this};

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
    bool fontChecked_ = false;  // the calling thread's
    bool fontPresent_ = false;
};

// Loads the module file with the dynamic loader; a file that is missing or
// not the module is reported once. The module is never unloaded.
DeferredAudio::Loader AudioModuleFile(std::filesystem::path file, IFileReports& reports);

}  // namespace qm
