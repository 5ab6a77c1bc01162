/*
 * Stands in for the audio module's music player, sound player and mixer until a Loader supplies
 * them, then forwards to the module's objects. Music calls wait in waiting_ under mutex_ and run
 * in order once Load has set the real objects. Music handles are ours and map through handles_ to
 * the module player's. A sound play or a mixer open loads on the caller's thread through once_,
 * while the music's StartUp loads on loading_. The free functions check the module file and look
 * for sound output, then build the Loader that opens the module.
 */
#include "platform/audio/DeferredAudio.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace qm {

DeferredAudio::DeferredAudio(Loader load, std::string soundFontPath, IFileReports& reports,
                             std::function<void(double)> ownVolume)
    : load_(std::move(load)),
      soundFont_(std::move(soundFontPath)),
      reports_(reports),
      ownVolume_(std::move(ownVolume)) {}

DeferredAudio::~DeferredAudio() {
    // Joined first: Load writes the real players, so they must not be reset while it may still
    // run.
    if (loading_.joinable()) loading_.join();
    realMusic_.reset();
    realSounds_.reset();
    realMixer_.reset();
}

void DeferredAudio::LoadOnce() {
    // A caller that arrives while another thread is inside Load blocks until that Load returns.
    std::call_once(once_, [this] { Load(); });
}

void DeferredAudio::Load() {
    // A null module still ends with loaded_ true, so queued music calls are dropped and later ones
    // do nothing.
    const AudioModule* module = load_ ? load_() : nullptr;
    std::unique_ptr<IMusicPlayer> music;
    std::unique_ptr<ISoundPlayer> sounds;
    std::unique_ptr<IMixer> mixer;
    // The factories run outside the lock, so music calls made meanwhile still see loaded_ false
    // and queue in waiting_.
    if (module) {
        music = module->makeMusic(soundFont_, reports_);
        sounds = module->makeSounds(reports_);
        mixer = module->makeMixer(ownVolume_, "default");
    }
    std::lock_guard lock(mutex_);
    realMusic_ = std::move(music);
    realSounds_ = std::move(sounds);
    realMixer_ = std::move(mixer);
    // Applies a level set before the module came; 1.0 is what soundVolume_ starts with, so it is
    // skipped then.
    if (realSounds_ && soundVolume_ != 1.0) realSounds_->SetVolume(soundVolume_);
    if (realMusic_) {
        // Runs in order under the lock; a queued Open writes its slot of handles_ here, before the
        // queued Plays that read it.
        for (auto& call : waiting_) call(*realMusic_);
        if (startUp_) realMusic_->StartUp();
    }
    // Cleared even when there is no music player, which drops the queued calls.
    waiting_.clear();
    loaded_ = true;
}

void DeferredAudio::Music(std::function<void(IMusicPlayer&)> call) {
    std::lock_guard lock(mutex_);
    // Decided under the lock, so a call is either queued before Load drains waiting_ or run after
    // it. A call run now also holds the lock.
    if (!loaded_)
        waiting_.push_back(std::move(call));
    else if (realMusic_)
        call(*realMusic_);
}

int DeferredAudio::RealHandle(int handle) const {
    // Out-of-range handles, such as the -1 Open gives without a sound font, map to -1.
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
    // Only the first StartUp has any effect.
    if (a.startUp_) return;
    a.startUp_ = true;
    if (a.loaded_) {
        if (a.realMusic_) a.realMusic_->StartUp();
        return;
    }
    // If a sound play is already loading on another thread, this thread waits in call_once, and
    // Load then sees startUp_ and calls the module's StartUp.
    a.loading_ = std::thread([&a] { a.LoadOnce(); });
}

int DeferredAudio::MusicStandIn::Open(std::shared_ptr<const FileBytes> midi) {
    DeferredAudio& a = owner_;
    // A missing font takes no handle and gives -1.
    if (!a.FontPresent()) return -1;
    int handle = 0;
    {
        std::lock_guard lock(a.mutex_);
        // The next slot: the third Open gets 2. Its slot stays -1 until the module's Open fills
        // it.
        handle = static_cast<int>(a.handles_.size());
        a.handles_.push_back(-1);
    }
    // midi is captured by value, so its bytes last until the queued call runs.
    a.Music([&a, handle, midi](IMusicPlayer& m) { a.handles_[static_cast<std::size_t>(handle)] = m.Open(midi); });
    return handle;
}

void DeferredAudio::MusicOn(int handle, void (IMusicPlayer::*call)(int)) {
    // RealHandle runs when the call does, not now, so a handle whose Open was queued earlier is
    // already filled in.
    Music([this, handle, call](IMusicPlayer& m) { (m.*call)(RealHandle(handle)); });
}

void DeferredAudio::MusicStandIn::Play(int handle) { owner_.MusicOn(handle, &IMusicPlayer::Play); }
void DeferredAudio::MusicStandIn::SeekToStart(int handle) { owner_.MusicOn(handle, &IMusicPlayer::SeekToStart); }
void DeferredAudio::MusicStandIn::Close(int handle) { owner_.MusicOn(handle, &IMusicPlayer::Close); }

void DeferredAudio::MusicStandIn::SetVolume(double fraction) {
    owner_.Music([fraction](IMusicPlayer& m) { m.SetVolume(fraction); });
}

void DeferredAudio::SoundsStandIn::Play(const FileBytes& wav, bool async) {
    DeferredAudio& a = owner_;
    // Once LoadOnce returns, Load has finished, so realSounds_ no longer changes.
    a.LoadOnce();
    if (a.realSounds_) {
        a.realSounds_->Play(wav, async);
        return;
    }
    // Without a module, a readable WAV played to the end still takes its time. An unreadable one
    // is reported as missing.
    const std::optional<double> seconds = WavDurationOf(wav.bytes);
    if (!seconds)
        a.reports_.Missing(AssetKind::Sound, wav.path);
    else if (!async)
        WaitForSound(*seconds);
}

void DeferredAudio::SoundsStandIn::SetVolume(double fraction) {
    DeferredAudio& a = owner_;
    std::lock_guard lock(a.mutex_);
    // Kept so that a later Load applies it.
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

bool HoldsWholeSharedObject(const OpenedFile& file) {
    const std::uint64_t size = file.Size();
    ElfW(Ehdr) eh{};
    if (size < sizeof eh || ::pread(file.Fd(), &eh, sizeof eh, 0) != static_cast<ssize_t>(sizeof eh)) return false;
    constexpr unsigned char kNativeClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != kNativeClass || eh.e_type != ET_DYN ||
        eh.e_phentsize != sizeof(ElfW(Phdr)))
        return false;
    // e_phnum is at most 65535, so in 64 bits the table's end cannot wrap.
    const std::uint64_t tableEnd = std::uint64_t{eh.e_phoff} + std::uint64_t{eh.e_phnum} * sizeof(ElfW(Phdr));
    if (eh.e_phnum == 0 || tableEnd > size) return false;
    std::vector<ElfW(Phdr)> table(eh.e_phnum);
    const auto tableBytes = static_cast<ssize_t>(table.size() * sizeof(ElfW(Phdr)));
    if (::pread(file.Fd(), table.data(), static_cast<std::size_t>(tableBytes), static_cast<off_t>(eh.e_phoff)) !=
        tableBytes)
        return false;
    bool loads = false;
    for (const ElfW(Phdr) & ph : table) {
        if (ph.p_type != PT_LOAD) continue;
        loads = true;
        // p_offset is checked first, so the subtraction cannot wrap. For example, a segment at
        // 4096 with 8192 bytes in a 10000-byte file fails, since 8192 > 5904.
        if (ph.p_offset > size || ph.p_filesz > size - ph.p_offset) return false;
    }
    // A file with no PT_LOAD segment is refused.
    return loads;
}

namespace {

// The dynamic loader's message, copied before another call can free it.
std::string LoaderError() {
    const char* text = ::dlerror();
    return text ? text : "the dynamic loader gave no reason";
}

const AudioModule* LoadModule(const OpenedFile& file, std::string& why) {
    // Loaded from the file opened and checked, through its descriptor, not
    // by its name again.
    void* handle = ::dlopen(file.ProcName().c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        why = LoaderError();
        return nullptr;
    }
    // A missing symbol gives null, and the loader's reason is taken.
    auto entry = reinterpret_cast<AudioModuleEntry>(::dlsym(handle, kAudioModuleEntry));
    const AudioModule* module = entry ? entry() : nullptr;
    if (!module) {
        // The handle is closed only on failure; a module that loads stays open.
        why = entry ? "the audio module gave no players" : LoaderError();
        ::dlclose(handle);
    }
    return module;
}

}  // namespace

SoundPlaces SoundPlaces::OfThisMachine() {
    SoundPlaces places;
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    // With HOME unset or empty, the user's ALSA configuration is not looked for.
    if (const std::string home = env("HOME"); !home.empty()) places.configs.push_back(std::filesystem::path(home) / ".asoundrc");
    places.configs.emplace_back("/etc/asound.conf");
    if (const std::string run = env("XDG_RUNTIME_DIR"); !run.empty()) {
        places.sockets.push_back(std::filesystem::path(run) / "pulse" / "native");
        places.sockets.push_back(std::filesystem::path(run) / "pipewire-0");
    }
    places.sockets.emplace_back("/run/pulse/native");  // a system-wide server
    places.serverNamed = !env("PULSE_SERVER").empty() || !env("PIPEWIRE_REMOTE").empty() ||
                         !env("JACK_DEFAULT_SERVER").empty();
    places.forced = env("QM_SOUND");
    return places;
}

bool SoundOutputPresent(const SoundPlaces& places) {
    // Any other value of QM_SOUND, empty included, leaves the choice to what is found.
    if (places.forced == "on") return true;
    if (places.forced == "off") return false;
    std::error_code ec;
    // exists with an error code gives false on error instead of throwing.
    auto there = [&ec](const std::filesystem::path& p) { return std::filesystem::exists(p, ec); };
    if (places.serverNamed || there(places.oss)) return true;
    for (const auto& p : places.configs)
        if (there(p)) return true;
    for (const auto& p : places.sockets)
        if (there(p)) return true;
    // The loop stops at the first error; a missing cards folder sets ec at once, so it never runs.
    for (std::filesystem::directory_iterator it(places.cards, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Playback devices end in p: pcmC0D0p counts, while the capture device pcmC0D0c does not.
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

DeferredAudio::Loader AudioModuleFile(const AssetResolver& folder, IFileReports& reports,
                                      std::function<bool()> soundOutput) {
    // folder and reports are captured by reference and must outlive the Loader, which may run on
    // the loading thread.
    return [&folder, &reports, soundOutput = std::move(soundOutput)]() -> const AudioModule* {
        std::string why;
        const AudioModule* module = nullptr;
        if (const std::optional<OpenedFile> file = folder.Open(kAudioModuleFile); !file) {
            why = "not found inside the program folder";
        } else if (!HoldsWholeSharedObject(*file)) {
            why = "cut off, or not a shared object of this machine";
        } else if (!soundOutput()) {
            std::fprintf(stderr, "qm: no sound card or sound server found: the program stays silent\n");
            return nullptr;
        } else {
            module = LoadModule(*file, why);
        }
        // Every other failure gives a line on stderr and one report for each call of the Loader.
        if (!module) {
            std::fprintf(stderr, "qm: %s: %s\n", kAudioModuleFile, why.c_str());
            reports.Missing(AssetKind::AudioModule, kAudioModuleFile);
        }
        return module;
    };
}

}  // namespace qm
