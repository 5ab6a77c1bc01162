#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace qm::assets {

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

std::vector<double> Silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

// A decaying sine partial starting at `start` seconds.
void Partial(std::vector<double>& s, double start, double freq, double amp, double decay) {
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        s[i] += amp * std::exp(-t / decay) * std::sin(kTau * freq * t);
    }
}

// Soft noise: white noise through a one-pole low-pass, decaying.
void Puff(std::vector<double>& s, double start, double amp, double decay, double smoothing, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    double y = 0;
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        y += (u(rng) - y) * smoothing;
        s[i] += amp * std::exp(-t / decay) * y;
    }
}

// Short rise at the start and a fade to silence at the end, so no sound clicks.
void Envelope(std::vector<double>& s, double attack, double release) {
    const auto a = static_cast<std::size_t>(attack * kRate), r = static_cast<std::size_t>(release * kRate);
    for (std::size_t i = 0; i < a && i < s.size(); ++i) s[i] *= static_cast<double>(i) / static_cast<double>(a);
    for (std::size_t i = 0; i < r && i < s.size(); ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(r));
}

std::vector<unsigned char> Wav(std::vector<double> s, double peak) {
    double top = 1e-9;
    for (double v : s) top = std::max(top, std::abs(v));
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (double v : s) {
        const long q = std::lround(v / top * peak * 32767.0);
        put(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))), 2);
    }
    return out;
}

}  // namespace

void WriteSounds(Output& out) {
    {
        // A soft wooden click: three quickly damped modes of a small block and a breath of noise.
        auto s = Silence(0.060);
        Partial(s, 0, 1180, 1.0, 0.009);
        Partial(s, 0, 2610, 0.45, 0.005);
        Partial(s, 0, 4150, 0.18, 0.003);
        Puff(s, 0, 0.35, 0.002, 0.35, 1);
        Envelope(s, 0.0006, 0.012);
        out.Bytes("\\sound\\click.wav", Wav(std::move(s), 0.40));
    }
    {
        // The shot: a rounded "pew" falling from 1.3 kHz, with a little air.
        auto s = Silence(0.220);
        double phase = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double f = 420 + (1300 - 420) * std::exp(-t / 0.045);
            phase += kTau * f / kRate;
            s[i] += std::exp(-t / 0.055) * (std::sin(phase) + 0.25 * std::sin(2 * phase));
        }
        Puff(s, 0, 0.25, 0.020, 0.2, 2);
        Envelope(s, 0.003, 0.030);
        out.Bytes("\\sound\\gun0.wav", Wav(std::move(s), 0.50));
    }
    {
        // The hit: a small bell on E6 with its fifth and octave, over a soft
        // knock. Short, since the game waits for it: it has died away by 0.28 s.
        auto s = Silence(0.280);
        Partial(s, 0, 1318.5, 1.0, 0.085);
        Partial(s, 0, 1975.5, 0.42, 0.065);
        Partial(s, 0, 2637.0, 0.22, 0.045);
        Partial(s, 0, 3540.0, 0.08, 0.025);
        Partial(s, 0, 196.0, 0.55, 0.030);
        Envelope(s, 0.002, 0.050);
        out.Bytes("\\sound\\gun1.wav", Wav(std::move(s), 0.50));
    }
}

}  // namespace qm::assets
