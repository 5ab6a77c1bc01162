// Random events over every registered screen, from the command line:
//   random_events [--events N] [--seed S] [--folder DIR] [--rss-growth-mb M]
// The folder defaults to QM_DIR, else the program folder this build filled.
// Prints the figures (events per second among them) and every failure; exits
// with 1 when an invariant broke.
#include <cstdlib>
#include <iostream>
#include <string>

#include "harness/RandomEvents.h"

int main(int argc, char** argv) {
    qm::harness::Options o;
    const char* dir = std::getenv("QM_DIR");
    o.folder = dir && *dir ? dir : QM_BUILT_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--events") {
            o.events = std::stol(value);
        } else if (flag == "--seed") {
            o.seed = std::stoull(value);
        } else if (flag == "--folder") {
            o.folder = value;
        } else if (flag == "--rss-growth-mb") {
            o.rssGrowthKb = std::stol(value) * 1024;
        } else {
            std::cerr << "usage: random_events [--events N] [--seed S] [--folder DIR] [--rss-growth-mb M]\n";
            return 2;
        }
    }
    const qm::harness::Result r = qm::harness::RunRandomEvents(o);
    qm::harness::PrintResult(std::cout, o, r);
    return r.failures == 0 ? 0 : 1;
}
