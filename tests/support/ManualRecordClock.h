#pragma once
// A clock for the record of practice that a test moves by hand: the writer's
// next second comes when the test says so, not after a real second.
#include <atomic>
#include <chrono>

#include "platform/record/RecordStore.h"

namespace qm::testing {

class ManualRecordClock final : public RecordClock {
public:
    explicit ManualRecordClock(std::int64_t start = 1'700'000'000'000, std::int64_t stepPerReading = 0)
        : ms_(start), step_(stepPerReading) {}
    std::int64_t Now() override {
        const std::int64_t step = step_.load();
        return ms_.fetch_add(step) + step;
    }
    void Set(std::int64_t ms) { ms_ = ms; }
    void Advance(std::int64_t ms) { ms_ += ms; }
    // How far each reading moves it from now on.
    void Step(std::int64_t ms) { step_ = ms; }
    // Looks at the hand-set time every few milliseconds: the test moves it
    // without reaching into the writer's lock.
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, std::int64_t until,
                   const std::function<bool()>& ready) override {
        while (!ready() && ms_.load() < until) wake.wait_for(lock, std::chrono::milliseconds(2));
    }

private:
    std::atomic<std::int64_t> ms_;
    std::atomic<std::int64_t> step_;
};

}  // namespace qm::testing
