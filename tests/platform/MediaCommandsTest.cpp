#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/Media.h"
#include "platform/audio/Players.h"
#include "platform/headless/Headless.h"

namespace fs = std::filesystem;
using namespace qm;

namespace {

// The last name of a path written with either separator.
std::string LastName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FakeMusic final : IMusicPlayer {
    std::vector<std::string> calls;
    int next = 0;
    int Open(std::shared_ptr<const FileBytes> midi) override {
        calls.push_back("open " + LastName(midi->path) + ": " + midi->bytes);
        return next++;
    }
    void Play(int h) override { calls.push_back("play " + std::to_string(h)); }
    void SeekToStart(int h) override { calls.push_back("seek " + std::to_string(h)); }
    void Close(int h) override { calls.push_back("close " + std::to_string(h)); }
    void SetVolume(double f) override { calls.push_back("volume " + std::to_string(f)); }
};

struct FakeSounds final : ISoundPlayer {
    std::vector<std::pair<std::string, bool>> played;  // "<name>: <bytes>"
    void Play(const FileBytes& wav, bool async) override {
        played.emplace_back(LastName(wav.path) + ": " + wav.bytes, async);
    }
    std::vector<double> volumes;
    void SetVolume(double f) override { volumes.push_back(f); }
};

class MediaCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A program folder whose path holds blanks and Chinese characters.
        folder = fs::temp_directory_path() / ("qm media 音乐 " + std::to_string(::getpid()));
        fs::create_directories(folder / "music");
        fs::create_directories(folder / "sound");
        std::ofstream(folder / "music" / "1.mid") << "MThd";
        std::ofstream(folder / "sound" / "click.wav") << "RIFF";
        p = folder.string() + "\\music\\1.mid";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::string p;
    FakeMusic music;
    FakeSounds sounds;
    headless::RecordingReports reports;
};

TEST_F(MediaCommandsTest, TheMusicSequencesDriveThePlayer) {
    AssetResolver assets(folder);
    MediaCommands media(assets, music, sounds, reports);
    for (const std::string& c :
         {"close " + p, "open " + p + " alias Mainmidi", "play " + p, std::string("seek Mainmidi to start"),
          std::string("play Mainmidi"), "close " + p, std::string("close Mainmidi")})
        media.SendCommand(c);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"open 1.mid: MThd", "play 0", "seek 0", "play 0", "close 0"}));
    EXPECT_FALSE(media.IsOpen("Mainmidi"));
}

TEST_F(MediaCommandsTest, CommandsNamingNoOpenDeviceDoNothing) {
    AssetResolver assets(folder);
    MediaCommands media(assets, music, sounds, reports);
    for (const char* c : {"play Mainmidi", "seek Mainmidi to start", "close Mainmidi", "play nothing", "", "nonsense",
                          "open \\music\\missing.mid alias Other", "play Other"})
        media.SendCommand(c);
    EXPECT_TRUE(music.calls.empty());
    // A missing file still opens a silent device that can be closed.
    EXPECT_TRUE(media.IsOpen("Other"));
    media.SendCommand("close Other");
    EXPECT_FALSE(media.IsOpen("Other"));
}

TEST_F(MediaCommandsTest, TheDeviceIsKnownByItsPathInAnyCaseAndByItsAlias) {
    AssetResolver assets(folder);
    MediaCommands media(assets, music, sounds, reports);
    media.SendCommand("open " + p + " alias Mainmidi");
    media.SendCommand("open " + p + " alias Mainmidi");  // already open
    media.SendCommand("play " + folder.string() + "/MUSIC/1.MID");
    media.SendCommand("PLAY MAINMIDI");
    EXPECT_EQ(music.calls, (std::vector<std::string>{"open 1.mid: MThd", "play 0", "play 0"}));
}

TEST_F(MediaCommandsTest, SoundsPlayThroughTheSoundPlayerAndMissingOnesStaySilent) {
    AssetResolver assets(folder);
    MediaCommands media(assets, music, sounds, reports);
    media.PlaySound(folder.string() + "\\sound\\click.wav", true);
    media.PlaySound(folder.string() + "\\sound\\gun0.wav", false);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0], (std::pair<std::string, bool>{"click.wav: RIFF", true}));
}

// Sounds and music larger than the program plays are refused unread, each
// told once; a link leading out of the folder is not followed. A sparse
// file of 2 GB costs no time and no memory.
TEST_F(MediaCommandsTest, LargeFilesAndLinksOutOfTheFolderAreNotPlayed) {
    const fs::path outside = fs::temp_directory_path() / ("qm media outside " + std::to_string(::getpid()));
    fs::create_directories(outside);
    std::ofstream(outside / "2.mid") << "MThd outside";
    fs::create_symlink(outside / "2.mid", folder / "music" / "2.mid");
    for (const char* name : {"gun0.wav", "3.mid"}) {
        std::ofstream(folder / (name[0] == 'g' ? "sound" : "music") / name);
        fs::resize_file(folder / (name[0] == 'g' ? "sound" : "music") / name, std::uint64_t{2} << 30);
    }
    std::ofstream(folder / "sound" / "gun1.wav");
    fs::resize_file(folder / "sound" / "gun1.wav", LargestFile(AssetKind::Sound));
    AssetResolver assets(folder);
    MediaCommands media(assets, music, sounds, reports);
    for (int i = 0; i < 2; ++i) {
        media.PlaySound("\\sound\\gun0.wav", false);
        media.SendCommand("open \\music\\3.mid alias Big");
        media.SendCommand("close Big");
        media.SendCommand("open \\music\\2.mid alias Out");
        media.SendCommand("close Out");
    }
    media.PlaySound("\\sound\\gun1.wav", false);  // as large as a sound may be
    EXPECT_TRUE(music.calls.empty());
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].first.substr(0, 10), "gun1.wav: ");
    EXPECT_EQ(reports.faulty,
              (std::vector<std::string>{"sound too large \\sound\\gun0.wav", "music too large \\music\\3.mid"}));
    EXPECT_EQ(reports.missing, std::vector<std::string>{"music \\music\\2.mid"});
    fs::remove_all(outside);
}

// A WAV file's bytes: RIFF header, a fmt chunk, and the chunks given after it.
struct Wav {
    std::uint16_t format = 1, channels = 1, blockAlign = 2;
    std::uint32_t sampleRate = 22050, byteRate = 44100;
    std::string after;  // chunks after fmt

    static std::string U32(std::uint32_t v) {
        return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                static_cast<char>(v >> 24)};
    }
    static std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
    static std::string Chunk(const char* id, std::uint32_t claimed, std::size_t held) {
        return std::string(id, 4) + U32(claimed) + std::string(held, '\0');
    }
    std::string Bytes() const {
        const std::string fmt = "fmt " + U32(16) + U16(format) + U16(channels) + U32(sampleRate) + U32(byteRate) +
                                U16(blockAlign) + U16(16);
        return "RIFF" + U32(static_cast<std::uint32_t>(4 + fmt.size() + after.size())) + "WAVE" + fmt + after;
    }
};

// The length comes from the samples the file holds at its header's rate; a
// header that claims more than the file holds counts only what is there, and
// a damaged header gives no length at all (the sound stays silent).
TEST(WavDuration, ComesFromWhatTheFileHolds) {
    struct Case {
        const char* why;
        Wav wav;
        std::optional<double> seconds;
    } cases[] = {
        {"a quarter of a second", {.after = Wav::Chunk("data", 11025, 11025)}, 0.25},
        {"a list chunk of odd size before the data",
         {.after = Wav::Chunk("LIST", 3, 3) + std::string(1, '\0') + Wav::Chunk("data", 4410, 4410)},
         0.1},
        {"data claiming 4 GB in a 44-byte file", {.after = Wav::Chunk("data", 0xFFFFFFFF, 0)}, 0.0},
        {"data claiming 4 GB, a tenth of a second there", {.after = Wav::Chunk("data", 0xFFFFFFFF, 4410)}, 0.1},
        {"an odd chunk claiming 4 GB before the data",
         {.after = Wav::Chunk("junk", 0xFFFFFFFF, 0) + Wav::Chunk("data", 4410, 4410)},
         std::nullopt},
        {"no data chunk", {.after = Wav::Chunk("LIST", 4, 4)}, std::nullopt},
        {"a byte rate of zero", {.byteRate = 0, .after = Wav::Chunk("data", 100, 100)}, std::nullopt},
        {"a byte rate the format does not give", {.byteRate = 1, .after = Wav::Chunk("data", 100, 100)}, std::nullopt},
        {"one sample a second", {.sampleRate = 1, .byteRate = 2, .after = Wav::Chunk("data", 100, 100)}, std::nullopt},
        {"no channels", {.channels = 0, .after = Wav::Chunk("data", 100, 100)}, std::nullopt},
        {"a compressed format", {.format = 2, .after = Wav::Chunk("data", 100, 100)}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto d = WavDurationOf(c.wav.Bytes());
        ASSERT_EQ(d.has_value(), c.seconds.has_value()) << c.why;
        if (d) {
            EXPECT_DOUBLE_EQ(*d, *c.seconds) << c.why;
        }
    }
    // Headers cut short and files of another kind.
    const std::string whole = Wav{.after = Wav::Chunk("data", 11025, 11025)}.Bytes();
    for (std::size_t cut : {0, 4, 11, 12, 19, 35, 43}) EXPECT_FALSE(WavDurationOf(whole.substr(0, cut))) << cut;
    EXPECT_FALSE(WavDurationOf("RIFX" + whole.substr(4)));
    EXPECT_FALSE(WavDurationOf(std::string("MThd\0\0\0\6", 8)));
}

// How long a sound played to the end holds the program: the game waits for
// its shot sounds, so a header that claims more than the file holds must not
// make it wait longer.
TEST(WavDuration, IsTheTimeOfTheSamplesTheFileHolds) {
    const fs::path f = fs::temp_directory_path() / ("qm-wav-" + std::to_string(::getpid()) + ".wav");
    // 22050 Hz, mono, 16-bit: 44100 bytes a second; 11025 bytes of data = 0.25 s.
    auto write = [&](std::uint32_t claimedData, bool listChunk) {
        std::ofstream out(f, std::ios::binary | std::ios::trunc);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + 11025);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        if (listChunk) {
            out.write("LIST", 4);
            u32(5);  // odd: padded to 6
            out.write("INFOx\0", 6);
        }
        out.write("data", 4);
        u32(claimedData);
        out << std::string(11025, '\0');
    };
    struct Case {
        const char* what;
        std::uint32_t claimed;
        bool list;
    } cases[] = {
        {"a truthful header", 11025, false},
        {"a chunk before the samples", 11025, true},
        {"a streaming writer's largest size", 0xFFFFFFFFu, false},
        {"more than the file holds", 44100 * 60, false},
    };
    for (const Case& c : cases) {
        write(c.claimed, c.list);
        const auto d = WavDurationOf(Contents(f));
        ASSERT_TRUE(d) << c.what;
        EXPECT_DOUBLE_EQ(*d, 0.25) << c.what;
    }
    {
        std::ofstream out(f, std::ios::binary | std::ios::trunc);
        out << "RIFF----MIDIfmt ";
    }
    EXPECT_FALSE(WavDurationOf(Contents(f)));
    fs::remove(f);
}

// The real sound player, with a sound device that always opens: a whole
// sound plays, to its end too; a sound whose header claims four gigabytes it
// does not hold plays as silence of no length (the call returns); a file that
// is no sound is reported once and stays silent.
TEST(SdlSoundPlayer, PlaysWholeSoundsAndDamagedOnesAsSilence) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = fs::temp_directory_path() / ("qm-sdl-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string whole = (dir / "whole.wav").string(), damaged = (dir / "damaged.wav").string(),
                      other = (dir / "other.wav").string();
    std::ofstream(whole, std::ios::binary) << Wav{.after = Wav::Chunk("data", 2205, 2205)}.Bytes();  // 50 ms
    std::ofstream(damaged, std::ios::binary) << Wav{.after = Wav::Chunk("data", 0xFFFFFFFF, 0)}.Bytes();
    std::ofstream(other, std::ios::binary) << "MThd";
    headless::RecordingReports reports;
    {
        auto player = MakeSdlSoundPlayer(reports);
        const FileBytes w{whole, Contents(whole)}, d{damaged, Contents(damaged)}, o{other, Contents(other)};
        player->Play(w, true);
        player->Play(w, false);
        player->Play(d, false);
        player->Play(o, false);
        player->Play(o, true);
    }
    EXPECT_EQ(reports.missing, std::vector<std::string>{"sound " + other});
    fs::remove_all(dir);
}

TEST(FluidMusicPlayer, WithoutASoundFontItStaysSilent) {
    headless::RecordingReports reports;
    auto player = MakeFluidMusicPlayer("/nonexistent/font.sf2", reports);
    EXPECT_LT(player->Open(std::make_shared<const FileBytes>(FileBytes{"1.mid", "MThd"})), 0);
    EXPECT_EQ(reports.missing, std::vector<std::string>{"sound font /nonexistent/font.sf2"});
    player->Play(0);
    player->SeekToStart(0);
    player->Close(0);
}

// The synthesiser is set up on a thread of its own: music opened before it is
// ready gets its handle at once, in order, and the calls wait for it. A sound
// font that cannot be loaded (or no sound card) leaves the player silent, and
// it goes away without waiting, whether it was started or not.
TEST(FluidMusicPlayer, CallsMadeBeforeTheSynthesiserIsReadyAreAnsweredAtOnce) {
    const fs::path font = fs::temp_directory_path() / ("qm not a font " + std::to_string(::getpid()) + ".sf2");
    std::ofstream(font) << "not a sound font";
    for (const bool started : {false, true}) {
        headless::RecordingReports reports;
        auto player = MakeFluidMusicPlayer(font.string(), reports);
        if (started) player->StartUp();
        EXPECT_EQ(player->Open(std::make_shared<const FileBytes>(FileBytes{"1.mid", "MThd"})), 0);
        EXPECT_EQ(player->Open(std::make_shared<const FileBytes>(FileBytes{"2.mid", "MThd"})), 1);
        player->Play(1);
        player->SetVolume(0.5);
        player->Close(0);
        player->StartUp();  // a second start changes nothing
        EXPECT_TRUE(reports.missing.empty());
    }
    fs::remove(font);
}

}  // namespace

// Without a mixer the volume slider sets the program's own level: both the
// music and the sounds follow it, held between silence and full.
TEST_F(MediaCommandsTest, TheOwnOutputLevelReachesMusicAndSounds) {
    AssetResolver assets(folder);
    MediaCommands media(assets, music, sounds, reports);
    media.SetOutputVolume(0.25);
    media.SetOutputVolume(1.7);
    EXPECT_EQ(music.calls,
              (std::vector<std::string>{"volume " + std::to_string(0.25), "volume " + std::to_string(1.0)}));
    EXPECT_EQ(sounds.volumes, (std::vector<double>{0.25, 1.0}));
}
