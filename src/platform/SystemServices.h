#pragma once
// The real clock and random numbers.
#include <chrono>
#include <ctime>
#include <random>

#include "platform/Services.h"

namespace qm {

class SystemClock final : public IClock {
public:
    TimeOfDay Now() override {
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return {local.tm_hour, local.tm_min, local.tm_sec};
    }
};

// Seeded once at start; reseeding from a clock that counts whole seconds
// would hand every line read in one second the same draw.
class StdRandom final : public IRandom {
public:
    StdRandom() : engine_(std::random_device{}()) {}
    void Randomize() override {}
    double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

}  // namespace qm
