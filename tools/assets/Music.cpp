#include "Music.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm::assets {

namespace {

// The piece: D major pentatonic (宫调), 4/4, 33 bars. A guzheng-like koto
// opens alone, a flute sings the theme (A), rises to a second theme that
// settles on the minor sixth degree (B), a shakuhachi answers with the theme
// an octave lower (A'), and the flute closes over a slowing coda.
constexpr int kPpq = 480;
constexpr int kUnit = kPpq / 4;  // a sixteenth
constexpr int kBar = 16 * kUnit;
constexpr int kBars = 33;
constexpr double kLengthSeconds = 110.0;  // the program replays the music every 110 seconds

struct Event {
    int tick;
    int order;  // at the same tick: meta and controllers, then note-offs, then note-ons
    std::vector<unsigned char> bytes;
};

struct Track {
    std::string name;
    std::vector<Event> events;

    void Meta(int tick, unsigned char type, std::vector<unsigned char> data) {
        std::vector<unsigned char> b{0xFF, type};
        b.push_back(static_cast<unsigned char>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        events.push_back({tick, 0, std::move(b)});
    }
    void Control(int tick, int ch, int cc, int value) {
        events.push_back({tick,
                          0,
                          {static_cast<unsigned char>(0xB0 | ch), static_cast<unsigned char>(cc),
                           static_cast<unsigned char>(value)}});
    }
    void Program(int tick, int ch, int program) {
        events.push_back({tick, 0, {static_cast<unsigned char>(0xC0 | ch), static_cast<unsigned char>(program)}});
    }
    void Note(int tick, int length, int ch, int key, int velocity) {
        velocity = std::clamp(velocity, 1, 127);
        events.push_back({tick,
                          2,
                          {static_cast<unsigned char>(0x90 | ch), static_cast<unsigned char>(key),
                           static_cast<unsigned char>(velocity)}});
        events.push_back({tick + std::max(1, length),
                          1,
                          {static_cast<unsigned char>(0x80 | ch), static_cast<unsigned char>(key), 64}});
    }
};

// Scale degree (jianpu 1 2 3 5 6) to semitones above the tonic.
int Degree(int d) {
    switch (d) {
        case 1: return 0;
        case 2: return 2;
        case 3: return 4;
        case 5: return 7;
        case 6: return 9;
        default: throw std::logic_error("not a pentatonic degree");
    }
}

// The next pentatonic note above `key` (used for grace notes).
int UpperNeighbour(int key, int tonic) {
    for (int k = key + 1;; ++k) {
        const int pc = ((k - tonic) % 12 + 12) % 12;
        if (pc == 0 || pc == 2 || pc == 4 || pc == 7 || pc == 9) return k;
    }
}

// Writes a melody in numbered notation: "5,:4" is degree 5 an octave down for
// four sixteenths, "1':8" an octave up, "0:4" a rest, a leading "^" adds a
// grace note from the note above. Bars are separated by "|" for reading only.
int Melody(Track& t, int ch, int startTick, int tonic, std::string_view text, int baseVelocity) {
    int tick = startTick;
    std::size_t pos = 0;
    int index = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '|')) ++pos;
        if (pos >= text.size()) break;
        bool grace = false;
        if (text[pos] == '^') grace = true, ++pos;
        const int degree = text[pos++] - '0';
        int octave = 0;
        while (pos < text.size() && (text[pos] == '\'' || text[pos] == ',')) octave += text[pos++] == '\'' ? 1 : -1;
        if (pos >= text.size() || text[pos] != ':') throw std::logic_error("bad melody token");
        ++pos;
        int units = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') units = units * 10 + (text[pos++] - '0');
        const int length = units * kUnit;
        if (degree != 0) {
            const int key = tonic + Degree(degree) + 12 * octave;
            // Long notes swell a little, and the strong beats lean.
            const int beatAccent = ((tick - startTick) % kBar == 0)         ? 8
                                   : ((tick - startTick) % (kBar / 2) == 0) ? 4
                                                                            : 0;
            const int velocity = baseVelocity + beatAccent + std::min(units, 8) - 4 + (index % 3 == 1 ? -3 : 0);
            int at = tick;
            if (grace) {
                const int g = kUnit / 3;
                t.Note(at, g, ch, UpperNeighbour(key, tonic), velocity - 10);
                at += g;
            }
            t.Note(at, tick + length - at - kUnit / 6, ch, key, velocity);
        }
        tick += length;
        ++index;
    }
    return tick;
}

struct Chord {
    int notes[5];
};
constexpr Chord kD{{50, 57, 62, 66, 69}}, kBm{{47, 54, 59, 62, 66}}, kEm{{52, 59, 62, 64, 71}},
    kA{{45, 52, 57, 59, 64}};

void Glissando(Track& t, int ch, int endTick, int from, int to, int tonic) {
    std::vector<int> keys;
    for (int k = from; k <= to; ++k) {
        const int pc = ((k - tonic) % 12 + 12) % 12;
        if (pc == 0 || pc == 2 || pc == 4 || pc == 7 || pc == 9) keys.push_back(k);
    }
    const int step = kPpq / static_cast<int>(keys.size());
    const int start = endTick - step * static_cast<int>(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        t.Note(start + step * static_cast<int>(i), kPpq * 2, ch, keys[i], 38 + static_cast<int>(i) * 2);
}

void WriteVlq(std::vector<unsigned char>& out, std::uint32_t v) {
    unsigned char buf[5];
    int n = 0;
    buf[n++] = static_cast<unsigned char>(v & 0x7F);
    while (v >>= 7) buf[n++] = static_cast<unsigned char>(0x80 | (v & 0x7F));
    while (n) out.push_back(buf[--n]);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

}  // namespace

std::vector<unsigned char> ComposeMusic() {
    constexpr int kTonic = 62;  // D4
    constexpr int kFlute = 0, kKoto = 1, kStrings = 2, kXiao = 3;

    Track conductor{"五笔练习", {}};
    // Tempo: steady, slowing over the last three bars; chosen so the whole
    // piece lasts kLengthSeconds.
    struct Span {
        int fromBar;
        double factor;
    };
    const Span spans[] = {{0, 1.0}, {30, 0.92}, {32, 0.80}};
    double beatsAtBase = 0;
    for (std::size_t i = 0; i < std::size(spans); ++i) {
        const int toBar = i + 1 < std::size(spans) ? spans[i + 1].fromBar : kBars;
        beatsAtBase += 4.0 * (toBar - spans[i].fromBar) / spans[i].factor;
    }
    const double baseBpm = 60.0 * beatsAtBase / kLengthSeconds;
    for (const Span& s : spans) {
        const auto usPerBeat = static_cast<std::uint32_t>(std::lround(60e6 / (baseBpm * s.factor)));
        conductor.Meta(s.fromBar * kBar, 0x51,
                       {static_cast<unsigned char>(usPerBeat >> 16), static_cast<unsigned char>(usPerBeat >> 8),
                        static_cast<unsigned char>(usPerBeat)});
    }
    conductor.Meta(0, 0x58, {4, 2, 24, 8});  // 4/4
    conductor.Meta(0, 0x59, {2, 0});         // D major

    // Sections by bar: intro 0-3, A 4-11, B 12-19, A' 20-27, coda 28-31, final chord 32.
    const Chord* harmony[kBars] = {&kD,  &kBm, &kEm, &kA,                          // intro
                                   &kD,  &kBm, &kEm, &kA, &kD,  &kBm, &kEm, &kD,   // A
                                   &kBm, &kEm, &kD,  &kA, &kBm, &kD,  &kEm, &kBm,  // B
                                   &kD,  &kBm, &kEm, &kA, &kD,  &kBm, &kEm, &kD,   // A'
                                   &kD,  &kBm, &kEm, &kD,                          // coda
                                   &kD};
    // Where a bar's second half moves to the dominant on its way home.
    auto halfBarA = [](int bar) { return bar == 10 || bar == 26 || bar == 30; };

    const std::string_view themeA =
        "5,:4 6,:4 1:4 2:4 | ^3:6 2:2 3:4 5:4 | 6:4 5:4 3:4 2:2 3:2 | ^5:12 0:4 |"
        "6:4 1':4 6:4 5:4 | 3:6 5:2 3:4 2:4 | 1:4 2:4 3:2 2:2 6,:4 | ^1:12 0:4";
    const std::string_view themeB =
        "6:6 1':2 2':4 1':4 | 6:4 5:4 ^6:8 | 3:4 5:4 6:4 1':4 | ^2':12 0:4 |"
        "3':4 2':4 1':4 6:4 | 5:6 6:2 5:4 3:4 | 2:4 3:4 5:2 3:2 2:4 | 6,:12 0:4";
    const std::string_view themeA2 =
        "5,:4 6,:4 1:4 2:4 | ^3:6 2:2 3:4 5:4 | 6:4 5:4 3:4 2:2 3:2 | ^5:12 0:4 |"
        "6:4 1':2 2':2 1':4 6:4 | 3:6 5:2 3:4 2:4 | 2:4 3:2 5:2 3:4 2:2 6,:2 | ^1:16";
    const std::string_view coda = "0:8 5:4 6:4 | 1':12 6:4 | 5:8 3:4 2:4 | 1:24 0:8";

    Track flute{"笛", {}}, koto{"筝", {}}, strings{"弦", {}}, xiao{"箫", {}};
    auto setUp = [](Track& t, int ch, int program, int volume, int pan, int reverb) {
        t.Program(0, ch, program);
        t.Control(0, ch, 7, volume);
        t.Control(0, ch, 10, pan);
        t.Control(0, ch, 91, reverb);
        t.Control(0, ch, 93, 12);
    };
    setUp(flute, kFlute, 73, 96, 52, 72);      // flute
    setUp(koto, kKoto, 107, 100, 76, 60);      // koto, standing in for the guzheng
    setUp(strings, kStrings, 49, 64, 64, 90);  // slow strings
    setUp(xiao, kXiao, 77, 104, 56, 76);       // shakuhachi, standing in for the xiao

    Melody(flute, kFlute, 4 * kBar, kTonic + 12, themeA, 74);
    Melody(flute, kFlute, 12 * kBar, kTonic + 12, themeB, 80);
    Melody(xiao, kXiao, 20 * kBar, kTonic, themeA2, 84);
    Melody(flute, kFlute, 28 * kBar, kTonic + 12, coda, 66);

    // The koto: flowing eighths in A and the coda, a busier figure in B,
    // plucked quarters under the shakuhachi, and a sweep into each section.
    for (int bar = 0; bar < kBars - 1; ++bar) {
        static constexpr int flowing[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        static constexpr int rising[8] = {0, 2, 1, 3, 2, 4, 3, 2};
        const bool b = bar >= 12 && bar < 20, sparse = bar >= 20 && bar < 28;
        const int sectionVelocity = bar < 4 ? 52 : b ? 54 : sparse ? 50 : bar >= 28 ? 44 : 48;
        for (int step = 0; step < 8; ++step) {
            if (bar == 0 && step < 2) continue;  // the opening sweep fills the first beat
            if (sparse && step % 2) continue;
            const Chord& c = (halfBarA(bar) && step >= 4) ? kA : *harmony[bar];
            const int key = c.notes[(b ? rising : flowing)[step]];
            const int velocity = sectionVelocity + (step == 0 ? 10 : step == 4 ? 5 : 0) - (step % 2 ? 4 : 0);
            koto.Note(bar * kBar + step * 2 * kUnit, (sparse ? 4 : 3) * kUnit, kKoto, key, velocity);
        }
    }
    Glissando(koto, kKoto, kPpq, 50, 86, kTonic);
    Glissando(koto, kKoto, 12 * kBar, 50, 86, kTonic);
    Glissando(koto, kKoto, 32 * kBar, 38, 86, kTonic);
    // The last chord, rolled and let ring.
    for (int i = 0; i < 5; ++i)
        koto.Note(32 * kBar + kPpq + i * kUnit / 2, 3 * kPpq, kKoto, kD.notes[i] + (i > 2 ? 12 : 0), 62 - 2 * i);

    // Strings: a quiet bed of the upper chord tones, one chord a bar.
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = *harmony[bar];
        const int velocity = bar < 4 ? 34 : bar < 12 ? 40 : bar < 20 ? 48 : bar < 28 ? 44 : 36;
        for (int i = 0; i < 3; ++i) {
            if (halfBarA(bar)) {
                strings.Note(bar * kBar, kBar / 2, kStrings, c.notes[i + 1], velocity);
                strings.Note(bar * kBar + kBar / 2, kBar / 2, kStrings, kA.notes[i + 1], velocity);
            } else {
                strings.Note(bar * kBar, kBar, kStrings, c.notes[i + 1], velocity);
            }
        }
        strings.Note(bar * kBar, kBar, kStrings, c.notes[0] - 12 * (bar >= 4), velocity - 6);
    }

    const int end = kBars * kBar;
    std::vector<Track*> tracks{&conductor, &flute, &koto, &strings, &xiao};
    std::vector<unsigned char> out{'M',
                                   'T',
                                   'h',
                                   'd',
                                   0,
                                   0,
                                   0,
                                   6,
                                   0,
                                   1,
                                   0,
                                   static_cast<unsigned char>(tracks.size()),
                                   static_cast<unsigned char>(kPpq >> 8),
                                   static_cast<unsigned char>(kPpq & 0xFF)};
    for (Track* t : tracks) {
        t->Meta(0, 0x03, std::vector<unsigned char>(t->name.begin(), t->name.end()));
        auto& ev = t->events;
        for (auto& e : ev) e.tick = std::min(e.tick, end);
        std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
            return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
        });
        std::vector<unsigned char> body;
        int last = 0;
        for (const auto& e : ev) {
            WriteVlq(body, static_cast<std::uint32_t>(e.tick - last));
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            last = e.tick;
        }
        WriteVlq(body, static_cast<std::uint32_t>(end - last));
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        Put32(out, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

void WriteMusic(Output& out) { out.Bytes("\\music\\1.mid", ComposeMusic()); }

}  // namespace qm::assets
