// A quit signal is answered whatever the user-interface thread is doing: a
// program whose event loop runs quits through it and ends as usual; one whose
// thread is held (a long sleep, a lock, a modal loop that never returns) is
// ended within five seconds all the same, after its last words.
#include "app/QuitSignals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// What a program started by RunChild came to.
struct Ending {
    bool ended = false;  // within the wait
    int status = -1;     // the exit status, or -1 when killed by a signal
    std::chrono::milliseconds took{};
    bool saidLastWords = false;
    bool quit = false;  // the quit ran on the user-interface thread
};

// A child process with the program's signal handling; its user-interface
// thread is held for a minute once the first quit has come in `hold`, and
// runs its event loop otherwise. The parent sends `signal` once the child is
// ready and waits up to `wait` for it to end.
Ending RunChild(int signal, bool hold, std::chrono::milliseconds wait) {
    qm::testing::TempFolder folder("qm-quit-signals");
    const fs::path words = folder.Path() / "last words", quit = folder.Path() / "quit",
                   ready = folder.Path() / "ready";
    const pid_t child = ::fork();
    if (child == 0) {
        {
            int argc = 1;
            char name[] = "quit-signals-child";
            char* argv[] = {name, nullptr};
            QCoreApplication app(argc, argv);
            qm::QuitSignals quitSignals(
                [&] {
                    std::ofstream(quit) << "quit";
                    if (hold) std::this_thread::sleep_for(60s);  // the thread is held inside the quit
                    app.quit();
                },
                [&] { std::ofstream(words) << "said"; }, 1000ms);
            QTimer::singleShot(0, [&] { std::ofstream(ready) << "ready"; });
            app.exec();
        }  // the quit got there: the signals' watchdog goes with them
        ::_exit(0);
    }
    Ending e;
    const auto start = std::chrono::steady_clock::now();
    while (!fs::exists(ready) && std::chrono::steady_clock::now() - start < 10s) std::this_thread::sleep_for(5ms);
    const auto sent = std::chrono::steady_clock::now();
    ::kill(child, signal);
    int status = 0;
    while (std::chrono::steady_clock::now() - sent < wait) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            e.ended = true;
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    e.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    if (!e.ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    e.saidLastWords = fs::exists(words);
    e.quit = fs::exists(quit);
    return e;
}

TEST(QuitSignals, AHeldThreadIsEndedWithinFiveSecondsAfterItsLastWords) {
    for (const int signal : qm::QuitSignals::kSignals) {
        SCOPED_TRACE(signal);
        const Ending e = RunChild(signal, /*hold*/ true, 5s);
        ASSERT_TRUE(e.ended) << "the signal went unanswered for " << e.took.count() << " ms";
        EXPECT_EQ(e.status, 128 + signal);
        EXPECT_TRUE(e.quit);
        EXPECT_TRUE(e.saidLastWords);
        EXPECT_GE(e.took, 1000ms) << "the quit is given its grace first";
    }
}

TEST(QuitSignals, AFreeThreadQuitsAsUsualWithoutTheWatchdog) {
    const Ending e = RunChild(SIGTERM, /*hold*/ false, 5s);
    ASSERT_TRUE(e.ended);
    EXPECT_EQ(e.status, 0);
    EXPECT_TRUE(e.quit);
    EXPECT_FALSE(e.saidLastWords);
}

}  // namespace
