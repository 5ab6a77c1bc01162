#include "platform/audio/Players.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {

// ---- FluidSynth -------------------------------------------------------------

namespace {

// Without a sound card the ALSA library explains at length why; the program
// just stays silent.
void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}
void SilenceAlsa() { snd_lib_error_set_handler(&SilentAlsa); }

// The synthesiser's gain at full output level (0.2 is quiet).
constexpr double kFullGain = 0.6;

class FluidMusicPlayer final : public IMusicPlayer {
public:
    FluidMusicPlayer(std::string soundFont, IFileReports& reports, MusicOutput output)
        : soundFont_(std::move(soundFont)), reports_(reports), output_(std::move(output)) {}
    ~FluidMusicPlayer() override {
        if (worker_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stopping_ = true;
            }
            wake_.notify_one();
            worker_.join();
        }
        // The audio driver's thread runs the players (and loads their files):
        // it is stopped before they are deleted.
        for (fluid_player_t* p : players_)
            if (p) fluid_player_stop(p);
        if (driver_) delete_fluid_audio_driver(driver_);
        for (fluid_player_t* p : players_)
            if (p) delete_fluid_player(p);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }

    void StartUp() override {
        if (worker_.joinable() || !FontPresent()) return;
        worker_ = std::thread([this] { Work(); });
    }

    int Open(std::shared_ptr<const FileBytes> midi) override {
        if (!FontPresent()) return -1;
        const int h = handles_++;
        Post([this, h, midi] {
            fluid_player_t* p = new_fluid_player(synth_);
            if (p && fluid_player_add_mem(p, midi->bytes.data(), midi->bytes.size()) != FLUID_OK) {
                delete_fluid_player(p);
                p = nullptr;
            }
            if (players_.size() <= static_cast<std::size_t>(h)) {
                players_.resize(static_cast<std::size_t>(h) + 1);
                midis_.resize(players_.size());
            }
            players_[static_cast<std::size_t>(h)] = p;
            midis_[static_cast<std::size_t>(h)] = p ? midi : nullptr;  // kept while its player may read it
        });
        return h;
    }

    void Play(int h) override {
        Post([this, h] {
            if (fluid_player_t* p = At(h)) {
                if (fluid_player_get_status(p) == FLUID_PLAYER_DONE) fluid_player_seek(p, 0);
                fluid_player_play(p);
            }
        });
    }

    void SeekToStart(int h) override {
        Post([this, h] {
            if (fluid_player_t* p = At(h)) {
                fluid_player_stop(p);
                fluid_synth_all_notes_off(synth_, -1);
                fluid_player_seek(p, 0);
            }
        });
    }

    void Close(int h) override {
        Post([this, h] {
            if (fluid_player_t* p = At(h)) {
                fluid_player_stop(p);
                fluid_player_join(p);
                delete_fluid_player(p);
                players_[static_cast<std::size_t>(h)] = nullptr;
                midis_[static_cast<std::size_t>(h)] = nullptr;
                fluid_synth_all_sounds_off(synth_, -1);
            }
        });
    }

    void SetVolume(double fraction) override {
        Post([this, fraction] {
            volume_ = fraction;
            fluid_synth_set_gain(synth_, static_cast<float>(kFullGain * volume_));
        });
    }

private:
    // The sound font is looked for at the first call, and reported once when missing.
    bool FontPresent() {
        if (!fontChecked_) {
            fontChecked_ = true;
            fontPresent_ = static_cast<bool>(std::ifstream(soundFont_));
            if (!fontPresent_) reports_.Missing(AssetKind::SoundFont, soundFont_);
        }
        return fontPresent_;
    }

    // Calls wait in order until the synthesiser is ready; without a sound
    // card they are dropped.
    void Post(std::function<void()> call) {
        if (!FontPresent()) return;
        std::lock_guard lock(mutex_);
        if (!silent_) calls_.push_back(std::move(call));
        wake_.notify_one();
    }

    void Work() {
        const bool ready = OpenSynthesiser();
        // Setting up the synthesiser (or finding no sound card for it) frees
        // megabytes; hand the free pages back rather than keep them.
#ifdef __GLIBC__
        ::malloc_trim(0);
#endif
        std::unique_lock lock(mutex_);
        silent_ = !ready;
        if (silent_) calls_.clear();
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            if (stopping_) return;
            std::function<void()> call = std::move(calls_.front());
            calls_.pop_front();
            lock.unlock();
            call();
            lock.lock();
        }
    }

    fluid_player_t* At(int h) {
        if (h < 0 || h >= static_cast<int>(players_.size())) return nullptr;
        return players_[static_cast<std::size_t>(h)];
    }

    // The sound card first: without one the sound font is never read.
    bool OpenSynthesiser() {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.gain", kFullGain);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        synth_ = new_fluid_synth(settings_);
        if (!synth_) return false;
        SilenceAlsa();
        if (!output_.file.empty()) fluid_settings_setstr(settings_, "audio.file.name", output_.file.c_str());
        for (const std::string& name : output_.drivers) {
            fluid_settings_setstr(settings_, "audio.driver", name.c_str());
            driver_ = new_fluid_audio_driver(settings_, synth_);
            if (driver_) break;
        }
        if (driver_ && fluid_synth_sfload(synth_, soundFont_.c_str(), 1) != FLUID_FAILED) return true;
        if (driver_) delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
        delete_fluid_synth(synth_);
        synth_ = nullptr;
        return false;
    }

    std::string soundFont_;
    IFileReports& reports_;
    const MusicOutput output_;
    bool fontChecked_ = false;
    bool fontPresent_ = false;
    int handles_ = 0;

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> calls_;
    bool stopping_ = false;
    bool silent_ = false;

    // Used on the worker thread only.
    double volume_ = 1.0;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    std::vector<fluid_player_t*> players_;
    std::vector<std::shared_ptr<const FileBytes>> midis_;
};

// ---- SDL --------------------------------------------------------------------

class SdlSoundPlayer final : public ISoundPlayer {
public:
    explicit SdlSoundPlayer(IFileReports& reports) : reports_(reports) {}
    ~SdlSoundPlayer() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(const FileBytes& wav, bool async) override {
        const std::optional<double> seconds = WavDurationOf(wav.bytes);
        if (!seconds) {
            reports_.Missing(AssetKind::Sound, wav.path);
            return;
        }
        if (Ready()) Queue(wav.bytes);
        if (!async) WaitForSound(*seconds);
    }

    void SetVolume(double fraction) override { volume_ = fraction; }

private:
    bool Ready() {
        if (tried_) return device_ != 0;
        tried_ = true;
        SilenceAlsa();
        // SIGTERM and SIGINT belong to the program, which ends on them; SDL
        // would otherwise take them for a quit event nobody reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
        if (device_ != 0) {
            SDL_PauseAudioDevice(device_, 0);
            return true;
        }
        // Without a device the subsystem is let go at once: kept, it would
        // look for sound cards again every second for as long as the program runs.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
        return false;
    }

    // A new sound cuts off the one before, as a single sound channel does.
    void Queue(const std::string& bytes) {
        SDL_AudioSpec wav{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!in || !SDL_LoadWAV_RW(in, 1, &wav, &buf, &len)) return;
        if (len == 0) {  // silence of no length: it still ends the sound before
            SDL_ClearQueuedAudio(device_);
            SDL_FreeWAV(buf);
            return;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, spec_.format, spec_.channels, spec_.freq) >=
            0) {
            std::vector<Uint8> data(static_cast<std::size_t>(len) *
                                    static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(data.data(), buf, len);
            cvt.buf = data.data();
            cvt.len = static_cast<int>(len);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                const Uint32 size = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : static_cast<int>(len));
                if (volume_ < 1.0) {
                    // Mixed at the program's level into silence (zero for signed samples).
                    std::vector<Uint8> quiet(size, 0);
                    SDL_MixAudioFormat(quiet.data(), data.data(), spec_.format, size,
                                       static_cast<int>(std::lround(volume_ * SDL_MIX_MAXVOLUME)));
                    data.swap(quiet);
                }
                SDL_ClearQueuedAudio(device_);
                SDL_QueueAudio(device_, data.data(), size);
            }
        }
        SDL_FreeWAV(buf);
    }

    IFileReports& reports_;
    bool tried_ = false;
    bool initialised_ = false;
    double volume_ = 1.0;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
};

}  // namespace

std::unique_ptr<IMusicPlayer> MakeFluidMusicPlayer(const std::string& soundFontPath, IFileReports& reports,
                                                   MusicOutput output) {
    return std::make_unique<FluidMusicPlayer>(soundFontPath, reports, std::move(output));
}

std::unique_ptr<ISoundPlayer> MakeSdlSoundPlayer(IFileReports& reports) {
    return std::make_unique<SdlSoundPlayer>(reports);
}

}  // namespace qm
