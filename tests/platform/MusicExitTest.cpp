// The program ends while the synthesiser's audio thread is still reading the
// music it was asked to play: the player goes away without that thread
// touching anything already freed (ASan stops the test on a use after free).
// ALSA's null device, named by a configuration of the test's own, stands in
// for a sound card, so the synthesiser gets its audio thread on any machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/Media.h"
#include "platform/audio/Players.h"
#include "platform/headless/Headless.h"
#include "support/TempFolder.h"

using namespace qm;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A MIDI file of one track holding `notes` short notes, long enough that
// reading it keeps the audio thread busy for a while.
std::string LongMidi(int notes) {
    std::string track;
    for (int i = 0; i < notes; ++i) track += std::string("\x00\x90\x3C\x40\x01\x80\x3C\x00", 8);
    track += std::string("\x00\xFF\x2F\x00", 4);
    auto be32 = [](std::size_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + be32(track.size()) + track;
}

std::size_t Threads() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(MusicExit, ThePlayerGoesAwayWhileTheAudioThreadReadsItsMusic) {
    ASSERT_TRUE(fs::exists(kSoundFont));
    qm::testing::TempFolder folder("qm-music-exit");
    const fs::path conf = folder.Path() / "asound.conf";
    std::ofstream(conf) << "pcm.!default { type null }\n";
    ::setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    const auto midi = std::make_shared<const FileBytes>(FileBytes{"1.mid", LongMidi(400000)});
    // The exit comes at once, while the sound font loads, and at moments the
    // audio thread is reading the music.
    for (const auto after : {0ms, 100ms, 300ms, 600ms, 1000ms, 1600ms}) {
        SCOPED_TRACE(after.count());
        headless::RecordingReports reports;
        const std::size_t before = Threads();
        auto player = MakeFluidMusicPlayer(kSoundFont, reports);
        player->StartUp();
        const int h = player->Open(midi);
        player->Play(h);
        if (after > 0ms) {
            // The worker and the audio driver's thread: the synthesiser found the null device.
            const auto until = std::chrono::steady_clock::now() + 10s;
            while (Threads() < before + 2 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
            ASSERT_GE(Threads(), before + 2) << "the synthesiser has no audio thread";
            std::this_thread::sleep_for(after);
        }
        player.reset();  // the program's exit
        EXPECT_TRUE(reports.missing.empty());
    }
}

}  // namespace
