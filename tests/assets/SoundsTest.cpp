// The sounds and the music: well-formed files of the right length.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/InstalledFiles.h"

namespace qm {
namespace {

std::uint32_t Le(const QByteArray& d, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
    return v;
}

std::uint32_t Be(const QByteArray& d, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
    return v;
}

TEST(Sounds, AreShortCleanPcmWaves) {
    struct Case {
        const char* path;
        double minSeconds, maxSeconds;
    };
    // The game waits for each shot sound to end, so they must stay short.
    const Case cases[] = {
        {"\\sound\\click.wav", 0.03, 0.10}, {"\\sound\\gun0.wav", 0.10, 0.30}, {"\\sound\\gun1.wav", 0.10, 0.30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QByteArray wav = testing::ReadAll(c.path);
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.mid(0, 4), QByteArray("RIFF"));
        EXPECT_EQ(Le(wav, 4, 4), static_cast<std::uint32_t>(wav.size() - 8));
        EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
        EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
        EXPECT_EQ(Le(wav, 22, 2), 1u);  // mono
        const std::uint32_t rate = Le(wav, 24, 4);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
        EXPECT_EQ(Le(wav, 28, 4), rate * 2);
        EXPECT_EQ(Le(wav, 32, 2), 2u);
        EXPECT_EQ(Le(wav, 34, 2), 16u);
        ASSERT_EQ(wav.mid(36, 4), QByteArray("data"));
        const std::uint32_t bytes = Le(wav, 40, 4);
        ASSERT_EQ(bytes, static_cast<std::uint32_t>(wav.size() - 44));
        const double seconds = bytes / 2.0 / rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);

        std::vector<int> s;
        for (std::uint32_t i = 0; i < bytes / 2; ++i) s.push_back(static_cast<std::int16_t>(Le(wav, 44 + 2 * i, 2)));
        const int peak = *std::ranges::max_element(s, {}, [](int v) { return std::abs(v); });
        // Audible, never clipped, and ending in silence so nothing clicks.
        EXPECT_GT(std::abs(peak), 3000);
        EXPECT_LT(std::abs(peak), 30000);
        EXPECT_LT(std::abs(s.back()), 50);
    }
}

// Reads a standard MIDI file far enough to time it and check its notes.
struct MidiSummary {
    int format = -1, tracks = 0, division = 0;
    double seconds = 0;
    int notes = 0, unmatchedOffs = 0, hangingNotes = 0;
    std::set<int> pitchClasses, channels;
};

MidiSummary ReadMidi(const QByteArray& d) {
    MidiSummary m;
    if (d.size() < 14 || d.left(4) != "MThd" || Be(d, 4, 4) != 6) return m;
    m.format = static_cast<int>(Be(d, 8, 2));
    const int declaredTracks = static_cast<int>(Be(d, 10, 2));
    m.division = static_cast<int>(Be(d, 12, 2));
    std::map<long, std::uint32_t> tempo{{0, 500000}};  // tick -> microseconds per quarter
    long lastTick = 0;
    int at = 14;
    std::map<std::pair<int, int>, int> open;  // (channel, key) -> notes sounding
    while (at + 8 <= d.size() && d.mid(at, 4) == "MTrk") {
        const int end = at + 8 + static_cast<int>(Be(d, at + 4, 4));
        if (end > d.size()) break;
        at += 8;
        long tick = 0;
        int status = 0;
        bool ended = false;
        auto vlq = [&] {
            std::uint32_t v = 0;
            unsigned char b;
            do {
                b = static_cast<unsigned char>(d[at++]);
                v = v << 7 | (b & 0x7F);
            } while ((b & 0x80) && at < end);
            return v;
        };
        while (at < end && !ended) {
            tick += vlq();
            unsigned char b = static_cast<unsigned char>(d[at]);
            if (b & 0x80) status = b, ++at;
            if (status == 0xFF) {
                const int type = static_cast<unsigned char>(d[at++]);
                const std::uint32_t len = vlq();
                if (type == 0x51) tempo[tick] = Be(d, at, 3);
                if (type == 0x2F) ended = true;
                at += static_cast<int>(len);
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                at += static_cast<int>(vlq());
                status = 0;
            } else {
                const int kind = status & 0xF0, ch = status & 0x0F;
                const int a = static_cast<unsigned char>(d[at]);
                const int size = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                const int v = size == 2 ? static_cast<unsigned char>(d[at + 1]) : 0;
                at += size;
                if (kind == 0x90 && v > 0) {
                    ++m.notes, ++open[{ch, a}];
                    m.pitchClasses.insert(a % 12);
                    m.channels.insert(ch);
                } else if (kind == 0x80 || (kind == 0x90 && v == 0)) {
                    if (open[{ch, a}] > 0)
                        --open[{ch, a}];
                    else
                        ++m.unmatchedOffs;
                }
            }
        }
        if (!ended) return m;
        lastTick = std::max(lastTick, tick);
        ++m.tracks;
        at = end;
    }
    if (m.tracks != declaredTracks) m.tracks = -1;
    for (const auto& [key, count] : open) m.hangingNotes += count;
    // Seconds up to the last end of track, across the tempo changes.
    for (auto it = tempo.begin(); it != tempo.end() && it->first < lastTick; ++it) {
        const long next = std::next(it) == tempo.end() ? lastTick : std::min(lastTick, std::next(it)->first);
        m.seconds += static_cast<double>(next - it->first) / m.division * it->second / 1e6;
    }
    return m;
}

TEST(Music, IsAStandardMidiFileOfAboutOneHundredTenSeconds) {
    const MidiSummary m = ReadMidi(testing::ReadAll("\\music\\1.mid"));
    EXPECT_EQ(m.format, 1);
    EXPECT_GE(m.tracks, 2);
    EXPECT_GT(m.division, 0);
    // The program restarts the music every 110 seconds.
    EXPECT_GE(m.seconds, 105.0);
    EXPECT_LE(m.seconds, 115.0);
    // A piece for several voices, every note ended, all on the D pentatonic scale.
    EXPECT_GE(m.channels.size(), 3u);
    EXPECT_EQ(m.unmatchedOffs, 0);
    EXPECT_EQ(m.hangingNotes, 0);
    EXPECT_EQ(m.pitchClasses, (std::set<int>{2, 4, 6, 9, 11}));
}

}  // namespace
}  // namespace qm
