#include "platform/audio/DeferredAudio.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace qm {

DeferredAudio::DeferredAudio(Loader load, std::string soundFontPath, IFileReports& reports,
                             std::function<void(double)> ownVolume)
    : load_(std::move(load)), soundFont_(std::move(soundFontPath)), reports_(reports), ownVolume_(std::move(ownVolume)) {}

DeferredAudio::~DeferredAudio() {
    if (loading_.joinable()) loading_.join();
    realMusic_.reset();
    realSounds_.reset();
    realMixer_.reset();
}

void DeferredAudio::LoadOnce() {
    std::call_once(once_, [this] { Load(); });
}

void DeferredAudio::Load() {
    const AudioModule* module = load_ ? load_() : nullptr;
    std::unique_ptr<IMusicPlayer> music;
    std::unique_ptr<ISoundPlayer> sounds;
    std::unique_ptr<IMixer> mixer;
    if (module) {
        music = module->makeMusic(soundFont_, reports_);
        sounds = module->makeSounds(reports_);
        mixer = module->makeMixer(ownVolume_, "default");
    }
    std::lock_guard lock(mutex_);
    realMusic_ = std::move(music);
    realSounds_ = std::move(sounds);
    realMixer_ = std::move(mixer);
    if (realSounds_ && soundVolume_ != 1.0) realSounds_->SetVolume(soundVolume_);
    if (realMusic_) {
        for (auto& call : waiting_) call(*realMusic_);
        if (startUp_) realMusic_->StartUp();
    }
    waiting_.clear();
    loaded_ = true;
}

void DeferredAudio::Music(std::function<void(IMusicPlayer&)> call) {
    std::lock_guard lock(mutex_);
    if (!loaded_)
        waiting_.push_back(std::move(call));
    else if (realMusic_)
        call(*realMusic_);
}

int DeferredAudio::RealHandle(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(handles_.size())) return -1;
    return handles_[static_cast<std::size_t>(handle)];
}

// The sound font is looked for here, on the caller's thread, so that a missing
// one is told at the first music command, as it is without the module.
bool DeferredAudio::FontPresent() {
    if (!fontChecked_) {
        fontChecked_ = true;
        fontPresent_ = static_cast<bool>(std::ifstream(soundFont_));
        if (!fontPresent_) reports_.Missing(AssetKind::SoundFont, soundFont_);
    }
    return fontPresent_;
}

void DeferredAudio::MusicStandIn::StartUp() {
    DeferredAudio& a = owner_;
    std::lock_guard lock(a.mutex_);
    if (a.startUp_) return;
    a.startUp_ = true;
    if (a.loaded_) {
        if (a.realMusic_) a.realMusic_->StartUp();
        return;
    }
    a.loading_ = std::thread([&a] { a.LoadOnce(); });
}

int DeferredAudio::MusicStandIn::Open(const std::string& realPath) {
    DeferredAudio& a = owner_;
    if (!a.FontPresent()) return -1;
    int handle = 0;
    {
        std::lock_guard lock(a.mutex_);
        handle = static_cast<int>(a.handles_.size());
        a.handles_.push_back(-1);
    }
    a.Music([&a, handle, realPath](IMusicPlayer& m) { a.handles_[static_cast<std::size_t>(handle)] = m.Open(realPath); });
    return handle;
}

void DeferredAudio::MusicOn(int handle, void (IMusicPlayer::*call)(int)) {
    Music([this, handle, call](IMusicPlayer& m) { (m.*call)(RealHandle(handle)); });
}

void DeferredAudio::MusicStandIn::Play(int handle) { owner_.MusicOn(handle, &IMusicPlayer::Play); }
void DeferredAudio::MusicStandIn::SeekToStart(int handle) { owner_.MusicOn(handle, &IMusicPlayer::SeekToStart); }
void DeferredAudio::MusicStandIn::Close(int handle) { owner_.MusicOn(handle, &IMusicPlayer::Close); }

void DeferredAudio::MusicStandIn::SetVolume(double fraction) {
    owner_.Music([fraction](IMusicPlayer& m) { m.SetVolume(fraction); });
}

void DeferredAudio::SoundsStandIn::Play(const std::string& realPath, bool async) {
    DeferredAudio& a = owner_;
    a.LoadOnce();
    if (a.realSounds_) {
        a.realSounds_->Play(realPath, async);
        return;
    }
    const std::optional<double> seconds = WavDuration(realPath);
    if (!seconds)
        a.reports_.Missing(AssetKind::Sound, realPath);
    else if (!async)
        std::this_thread::sleep_for(std::chrono::duration<double>(*seconds));
}

void DeferredAudio::SoundsStandIn::SetVolume(double fraction) {
    DeferredAudio& a = owner_;
    std::lock_guard lock(a.mutex_);
    a.soundVolume_ = fraction;
    if (a.loaded_ && a.realSounds_) a.realSounds_->SetVolume(fraction);
}

std::unique_ptr<IMixerHandle> DeferredAudio::MixerStandIn::Open(int& error) {
    DeferredAudio& a = owner_;
    a.LoadOnce();
    if (a.realMixer_) return a.realMixer_->Open(error);
    error = kNoModule;
    return nullptr;
}

// The program's own level needs no module.
void DeferredAudio::MixerStandIn::SetOwnVolume(double fraction) {
    if (owner_.ownVolume_) owner_.ownVolume_(fraction);
}

DeferredAudio::Loader AudioModuleFile(std::filesystem::path file, IFileReports& reports) {
    return [file = std::move(file), &reports]() -> const AudioModule* {
        void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
        const char* why = nullptr;
        const AudioModule* module = nullptr;
        if (!handle) {
            why = ::dlerror();
        } else if (auto entry = reinterpret_cast<AudioModuleEntry>(::dlsym(handle, kAudioModuleEntry))) {
            module = entry();
        } else {
            why = ::dlerror();
            ::dlclose(handle);
        }
        if (!module) {
            std::fprintf(stderr, "qm: %s\n", why ? why : "the audio module gave no players");
            reports.Missing(AssetKind::AudioModule, file.string());
        }
        return module;
    };
}

}  // namespace qm
