#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/DeferredAudio.h"
#include "platform/headless/Headless.h"

namespace fs = std::filesystem;
using namespace qm;

namespace {

// What the module's players were asked, in order, from whichever thread.
struct Log {
    std::mutex mutex;
    std::vector<std::string> lines;
    void Add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
};
Log* gLog = nullptr;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const FileBytes> Midi(const char* name) {
    return std::make_shared<const FileBytes>(FileBytes{name, "MThd"});
}

struct LoggedMusic final : IMusicPlayer {
    int next = 10;  // its own handles, unlike the stand-in's
    void StartUp() override { gLog->Add("start up"); }
    int Open(std::shared_ptr<const FileBytes> midi) override {
        gLog->Add("open " + midi->path + " as " + std::to_string(next));
        return next++;
    }
    void Play(int h) override { gLog->Add("play " + std::to_string(h)); }
    void SeekToStart(int h) override { gLog->Add("seek " + std::to_string(h)); }
    void Close(int h) override { gLog->Add("close " + std::to_string(h)); }
    void SetVolume(double f) override { gLog->Add("music volume " + std::to_string(f)); }
};

struct LoggedSounds final : ISoundPlayer {
    void Play(const FileBytes& wav, bool async) override {
        gLog->Add("sound " + wav.path + (async ? "" : " to the end"));
    }
    void SetVolume(double f) override { gLog->Add("sound volume " + std::to_string(f)); }
};

struct LoggedMixer final : IMixer {
    std::unique_ptr<IMixerHandle> Open(int& error) override {
        gLog->Add("mixer open");
        error = 7;  // as a card that is not there
        return nullptr;
    }
    void SetOwnVolume(double) override { gLog->Add("own volume through the module"); }
};

const AudioModule kLoggedModule{
    [](const std::string&, IFileReports&) -> std::unique_ptr<IMusicPlayer> { return std::make_unique<LoggedMusic>(); },
    [](IFileReports&) -> std::unique_ptr<ISoundPlayer> { return std::make_unique<LoggedSounds>(); },
    [](std::function<void(double)>, std::string) -> std::unique_ptr<IMixer> {
        return std::make_unique<LoggedMixer>();
    }};

class DeferredAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog = &log;
        folder = fs::temp_directory_path() / ("qm audio " + std::to_string(::getpid()));
        fs::create_directories(folder);
        font = (folder / "font.sf2").string();
        std::ofstream(font) << "a sound font";
        const std::string file = (folder / "click.wav").string();
        // 2205 samples of 16-bit mono at 22050 Hz: 100 ms.
        std::string data(4410, '\0');
        auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        std::ofstream(file, std::ios::binary)
            << "RIFF" << u32(36 + 4410) << "WAVEfmt " << u32(16) << std::string{1, 0, 1, 0} << u32(22050) << u32(44100)
            << std::string{2, 0, 16, 0} << "data" << u32(4410) << data;
        wav = {"click.wav", Contents(file)};
    }
    void TearDown() override {
        fs::remove_all(folder);
        gLog = nullptr;
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(log.mutex);
        return log.lines;
    }

    Log log;
    fs::path folder;
    std::string font;
    FileBytes wav;
    headless::RecordingReports reports;
};

// The menu is painted before the module is there: music calls get their
// handles at once, StartUp does not wait for the module, and once it is loaded
// the calls are carried out in their order, on the module's own handles.
TEST_F(DeferredAudioTest, MusicCallsWaitForTheModuleInOrder) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    DeferredAudio audio(
        [released] {
            released.wait();
            return &kLoggedModule;
        },
        font, reports);
    IMusicPlayer& music = audio.Music();
    EXPECT_EQ(music.Open(Midi("1.mid")), 0);
    EXPECT_EQ(music.Open(Midi("2.mid")), 1);
    music.Play(1);
    music.SetVolume(0.5);
    music.StartUp();  // the module is still loading: this returns at once
    music.Close(0);
    EXPECT_TRUE(Lines().empty());

    release.set_value();
    audio.Sounds().Play(wav, true);  // waits for the module
    music.SeekToStart(1);            // carried out at once now
    EXPECT_EQ(Lines(), (std::vector<std::string>{"open 1.mid as 10", "open 2.mid as 11", "play 11",
                                                 "music volume " + std::to_string(0.5), "close 10", "start up",
                                                 "sound click.wav", "seek 11"}));
    EXPECT_TRUE(reports.missing.empty());
}

// A sound played before the music starts up loads the module on the spot, on
// the caller's thread, with the level set before; the music's StartUp then
// reaches the module's player at once.
TEST_F(DeferredAudioTest, ASoundBeforeStartUpLoadsTheModuleOnTheSpot) {
    std::thread::id loadedOn;
    DeferredAudio audio(
        [&loadedOn] {
            loadedOn = std::this_thread::get_id();
            return &kLoggedModule;
        },
        font, reports);
    audio.Sounds().SetVolume(0.25);
    audio.Music().Open(Midi("1.mid"));
    audio.Sounds().Play(wav, false);
    EXPECT_EQ(loadedOn, std::this_thread::get_id());
    audio.Music().StartUp();
    audio.Music().Play(0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"sound volume " + std::to_string(0.25), "open 1.mid as 10",
                                                 "sound click.wav to the end", "start up", "play 10"}));
}

// Without the module the program stays silent: music calls do nothing, a
// sound played to the end still takes its time, and a file that is not a
// sound is reported as before.
TEST_F(DeferredAudioTest, WithoutTheModuleItIsSilentAndKeepsTime) {
    DeferredAudio audio([] { return nullptr; }, font, reports);
    audio.Music().StartUp();
    EXPECT_EQ(audio.Music().Open(Midi("1.mid")), 0);
    audio.Music().Play(0);
    const auto start = std::chrono::steady_clock::now();
    audio.Sounds().Play(wav, false);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(95));
    audio.Sounds().Play({"font.sf2", Contents(font)}, true);
    EXPECT_EQ(reports.missing, std::vector<std::string>{"sound font.sf2"});
}

// The mixer opens through the module, loading it on the spot when the options
// window comes first; the program's own level needs no module. Without the
// module the mixer does not open, so the slider sets the program's own level.
TEST_F(DeferredAudioTest, TheMixerOpensThroughTheModuleAndTheOwnLevelWithout) {
    for (const bool withModule : {true, false}) {
        SCOPED_TRACE(withModule ? "with the module" : "without it");
        log.lines.clear();
        std::vector<double> own;
        DeferredAudio audio([withModule] { return withModule ? &kLoggedModule : nullptr; }, font, reports,
                            [&own](double f) { own.push_back(f); });
        audio.Mixer().SetOwnVolume(0.5);
        EXPECT_TRUE(Lines().empty()) << "the own level loaded the module";
        int error = 0;
        EXPECT_EQ(audio.Mixer().Open(error), nullptr);
        EXPECT_EQ(error, withModule ? 7 : DeferredAudio::kNoModule);
        EXPECT_EQ(Lines(), withModule ? std::vector<std::string>{"mixer open"} : std::vector<std::string>{});
        EXPECT_EQ(own, std::vector<double>{0.5});
    }
}

TEST_F(DeferredAudioTest, AMissingSoundFontIsToldAtTheFirstMusicCall) {
    const std::string missing = (folder / "none.sf2").string();
    int loads = 0;
    {
        DeferredAudio audio(
            [&loads] {
                ++loads;
                return &kLoggedModule;
            },
            missing, reports);
        EXPECT_LT(audio.Music().Open(Midi("1.mid")), 0);
        EXPECT_LT(audio.Music().Open(Midi("2.mid")), 0);
        EXPECT_EQ(reports.missing, std::vector<std::string>{"sound font " + missing});
        audio.Music().StartUp();
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"start up"});  // no music reached the module
}

// Where a machine shows sound output, each place alone; and QM_SOUND, which
// overrides what is found either way.
TEST_F(DeferredAudioTest, SoundOutputIsFoundWhereverTheMachineShowsIt) {
    const fs::path cards = folder / "snd";
    fs::create_directories(cards);
    std::ofstream(cards / "controlC0").put('\n');
    std::ofstream(cards / "pcmC0D0c").put('\n');  // capture only
    std::ofstream(folder / "present").put('\n');
    const fs::path absent = folder / "absent";
    const SoundPlaces none{cards, absent, {absent}, {absent}, false, ""};
    EXPECT_FALSE(SoundOutputPresent(none)) << "a capture device and a control are no output";
    struct Case {
        const char* what;
        std::function<void(SoundPlaces&)> change;
        bool present;
    } cases[] = {
        {"a playback device", [&](SoundPlaces&) { std::ofstream(cards / "pcmC1D3p").put('\n'); }, true},
        {"an OSS device", [&](SoundPlaces& p) { p.oss = folder / "present"; }, true},
        {"an ALSA configuration", [&](SoundPlaces& p) { p.configs.push_back(folder / "present"); }, true},
        {"a sound server's socket", [&](SoundPlaces& p) { p.sockets.push_back(folder / "present"); }, true},
        {"a sound server named", [](SoundPlaces& p) { p.serverNamed = true; }, true},
        {"forced on", [](SoundPlaces& p) { p.forced = "on"; }, true},
        {"forced off beside a server", [](SoundPlaces& p) { p.serverNamed = true, p.forced = "off"; }, false},
        {"cards not a folder", [&](SoundPlaces& p) { p.cards = folder / "present"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(cards / "pcmC1D3p");
        SoundPlaces places = none;
        c.change(places);
        EXPECT_EQ(SoundOutputPresent(places), c.present);
    }
}

// The real module file, in the program folder: it gives both players. Every
// other file in its place is reported once as the audio module and the
// program goes on silent: none, one cut off (its pages past the end would
// kill the program when touched), one reached through a link leading out of
// the folder, and a shared object without the module's entry.
TEST_F(DeferredAudioTest, TheModuleFileIsLoadedOrReported) {
    const auto kSoundGoesOut = [] { return true; };
    const fs::path outside = fs::temp_directory_path() / ("qm audio outside " + std::to_string(::getpid()));
    fs::create_directories(outside);
    fs::copy_file(QM_AUDIO_MODULE, outside / kAudioModuleFile);
    const fs::path module = folder / kAudioModuleFile;
    struct Case {
        const char* what;
        std::function<void()> place;
        std::string told;  // on stderr
    } cases[] = {
        {"none", [] {}, "not found"},
        {"cut to its first 64 KB",
         [&] {
             fs::copy_file(QM_AUDIO_MODULE, module);
             fs::resize_file(module, 64 * 1024);
         },
         "cut off"},
        {"cut inside its program headers",
         [&] {
             fs::copy_file(QM_AUDIO_MODULE, module);
             fs::resize_file(module, 100);
         },
         "cut off"},
        {"a link leading out of the folder", [&] { fs::create_symlink(outside / kAudioModuleFile, module); },
         "not found"},
        {"a link to a folder leading out of it",
         [&] {
             fs::create_directory_symlink(outside, folder / "out");
             fs::create_symlink("out/" + std::string(kAudioModuleFile), module);
         },
         "not found"},
        {"a shared object without the entry", [&] { fs::copy_file(QM_NOT_AUDIO_MODULE, module); }, kAudioModuleEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(module);
        fs::remove(folder / "out");
        c.place();
        headless::RecordingReports told;
        AssetResolver assets(folder);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(AudioModuleFile(assets, told, kSoundGoesOut)(), nullptr);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.told), std::string::npos) << err;
        EXPECT_EQ(told.missing, std::vector<std::string>{"audio module " + std::string(kAudioModuleFile)});
    }
    fs::remove_all(outside);

    fs::remove(module);
    fs::copy_file(QM_AUDIO_MODULE, module);
    AssetResolver assets(folder);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AudioModuleFile(assets, reports, [] { return false; })(), nullptr) << "nowhere to play";
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("stays silent"), std::string::npos);
    EXPECT_TRUE(reports.missing.empty()) << "no sound output is not a damaged folder";
    const AudioModule* loaded = AudioModuleFile(assets, reports, kSoundGoesOut)();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(reports.missing.empty());
    auto music = loaded->makeMusic((folder / "none.sf2").string(), reports);
    EXPECT_LT(music->Open(Midi("1.mid")), 0);
    EXPECT_NE(loaded->makeSounds, nullptr);
    auto mixer = loaded->makeMixer({}, "qm-no-such-device");
    int error = 0;
    EXPECT_EQ(mixer->Open(error), nullptr);
    EXPECT_LT(error, 0);
}

// A sound played to the end holds the screen's thread for its length, but
// never longer than the screen needs: a valid header claiming ten seconds
// (8-bit mono at 1000 Hz) holds it half a second at most.
TEST_F(DeferredAudioTest, ALongSoundPlayedToTheEndHoldsTheCallerBriefly) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const FileBytes tenSeconds{"gun0.wav", "RIFF" + u32(36 + 10000) + "WAVEfmt " + u32(16) + std::string{1, 0, 1, 0} +
                                               u32(1000) + u32(1000) + std::string{1, 0, 8, 0} + "data" + u32(10000) +
                                               std::string(10000, '\x80')};
    ASSERT_EQ(WavDurationOf(tenSeconds.bytes), 10.0);
    DeferredAudio audio([] { return nullptr; }, font, reports);
    const auto start = std::chrono::steady_clock::now();
    audio.Sounds().Play(tenSeconds, false);
    const auto held = std::chrono::steady_clock::now() - start;
    EXPECT_GE(held, std::chrono::milliseconds(450));
    EXPECT_LT(held, std::chrono::seconds(3));
}

}  // namespace
