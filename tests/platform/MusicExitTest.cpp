// The program ends while the synthesiser's audio thread is still reading the
// music it was asked to play. FluidSynth reads a piece on its audio thread,
// the first time that thread plays it; the player is deleted while that
// reading is under way, which must wait for the audio thread (ASan stops the
// test on a use after free where the player goes first). FluidSynth's file
// driver, writing to /dev/null, gives the synthesiser its audio thread on any
// machine; the piece is long enough that reading it takes about a second.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/Media.h"
#include "platform/audio/Players.h"
#include "platform/headless/Headless.h"

using namespace qm;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A MIDI file of one track holding `notes` short notes.
std::string LongMidi(int notes) {
    std::string track;
    track.reserve(static_cast<std::size_t>(notes) * 8 + 4);
    for (int i = 0; i < notes; ++i) track += std::string("\x01\x90\x3C\x40\x01\x80\x3C\x00", 8);
    track += std::string("\x00\xFF\x2F\x00", 4);
    auto be32 = [](std::size_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + be32(track.size()) + track;
}

// The process's resident memory in MB.
long ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

TEST(MusicExit, ThePlayerGoesAwayWhileTheAudioThreadReadsItsMusic) {
    ASSERT_TRUE(fs::exists(kSoundFont));
    headless::RecordingReports reports;
    auto player = MakeFluidMusicPlayer(kSoundFont, reports, MusicOutput{{"file"}, "/dev/null"});
    const auto midi = std::make_shared<const FileBytes>(FileBytes{"1.mid", LongMidi(2'000'000)});
    const long before = ResidentMb();
    player->StartUp();
    const int h = player->Open(midi);
    player->Play(h);
    // The reading is under way once the events it makes take memory: well
    // beyond the piece's bytes and the sound font.
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (ResidentMb() < before + 150 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    const long reading = ResidentMb();
    ASSERT_GE(reading, before + 150) << "the audio thread never read the music";
    player.reset();  // the program's exit, while the events are still being made
    std::printf("exit at %ld MB (from %ld MB)\n", reading, before);
    EXPECT_TRUE(reports.missing.empty());
}

}  // namespace
