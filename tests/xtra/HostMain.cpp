// The test host as a program: runs every host check against the library named on the
// command line and prints what the machine's own queries answered. Used under wine with
// the Windows DLL, where GoogleTest is not at hand.
#include <cstdio>
#include <string>

#include "HostScenarios.h"

int main(int argc, char** argv) {
    using namespace xtrahost;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    std::string path = argv[1];
#if defined(_WIN32)
    if (!path.empty() && path[0] == '/') {  // a Unix path, as handed over by the test driver
        path = "Z:" + path;
        for (char& c : path)
            if (c == '/') c = '\\';
    }
#endif
    Library library(path);
    if (!library.Loaded()) {
        std::printf("xtra host: %s\n", library.Error().c_str());
        return 2;
    }
    int failed = 0;
    for (const Scenario& scenario : HostScenarios()) {
        Check check;
        scenario.run(library, check);
        std::printf("%s %s\n", check.failures.empty() ? "ok  " : "FAIL", scenario.name);
        for (const std::string& failure : check.failures) std::printf("     %s\n", failure.c_str());
        failed += check.failures.empty() ? 0 : 1;
    }
    const char* commands[] = {"SYSINFO", "PRINTER", "SOUND"};
    const std::vector<std::string> replies = MachineReplies(library);
    for (std::size_t i = 0; i < replies.size(); ++i)
        std::printf("%s -> \"%s\"\n", commands[i], Printable(replies[i]).c_str());
    if (failed) {
        std::printf("xtra host: %d of %zu scenarios FAILED\n", failed, HostScenarios().size());
        return 1;
    }
    std::printf("xtra host: all %zu scenarios passed\n", HostScenarios().size());
    return 0;
}
