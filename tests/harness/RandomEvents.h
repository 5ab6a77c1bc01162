#pragma once
// Random events over every screen of the screen table, headless and
// repeatable from a seed: keys (all of ASCII, KeyDown/KeyUp pairs, function
// keys), clicks and presses on every control and on the background, pointer
// moves, timer ticks with the clock moving on (through a timed test's end and
// the end dialog), windows opened over a screen and closed, screens left
// through their buttons, the program ended and started again. After every event the
// program's invariants are checked. A screen joins by being registered.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace qm::harness {

struct Options {
    std::uint64_t seed = 1;
    long events = 50000;
    std::filesystem::path folder;  // a generated program folder
    int fullReports = 5;           // failures told in full, with the events before them
    // The resident memory may grow at most this much from the first 100,000
    // events (or a tenth of a shorter run) to the end; 0: not checked.
    long rssGrowthKb = 0;
};

struct Result {
    long events = 0;
    long starts = 0;    // program starts (the exit button ends a run)
    long failures = 0;  // broken invariants, every time one broke
    double seconds = 0;
    std::map<std::string, long> eventsOn;  // events delivered to each screen
    std::map<std::string, long> shown;     // times each screen was shown
    std::map<std::string, long> eventsInDrill;  // events delivered to a practice screen while a drill ran
    long rssEarlyKb = 0, rssEndKb = 0;          // resident memory after the first 100,000 events and at the end
    std::vector<std::string> reports;      // distinct failures, the first ones in full
};

Result RunRandomEvents(const Options& options);

// The figures in one line per screen, the failures after them.
void PrintResult(std::ostream& out, const Options& options, const Result& result);

}  // namespace qm::harness
