// The real executable of the program folder, started as a learner starts it
// and driven from outside: its screen and mouse through Qt's VNC platform,
// signals through kill.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "support/InstalledFiles.h"
#include "support/VncProgram.h"

using namespace std::chrono_literals;
using qm::testing::VncProgram;

namespace {

// Share of the pixels of a band of the screen that show `picture` as the
// window at the top left corner draws it.
double Shows(const QImage& screen, const QImage& picture, int top, int bottom) {
    long same = 0, all = 0;
    for (int y = top; y < bottom && y < picture.height() && y < screen.height(); y += 2)
        for (int x = 0; x < picture.width() && x < screen.width(); x += 2) {
            const QColor a = screen.pixelColor(x, y), b = picture.pixelColor(x, y);
            ++all;
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24)
                ++same;
        }
    return all ? same / static_cast<double>(all) : 0;
}

template <class Pred>
bool Within(std::chrono::milliseconds timeout, Pred pred) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (pred()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return pred();
}

class Signals : public ::testing::TestWithParam<int> {};

// The sound library starts with the first click sound; SIGTERM and SIGINT
// still end the program after it, with a normal exit, as its exit button does.
TEST_P(Signals, EndTheProgramAfterASound) {
    const int sig = GetParam();
    // A sound device that always opens: the sound library really starts.
    VncProgram program((qm::testing::InstalledFolder() / "qm").string(), {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(program.Connect(60s)) << "the program did not start";

    const QImage menu(qm::testing::InProgramFolder("\\picture\\Login\\Main.GIF"));
    ASSERT_FALSE(menu.isNull());
    ASSERT_TRUE(Within(60s, [&] { return Shows(program.Screen(), menu, 0, 170) > 0.9; })) << "no menu on the screen";

    // The practice button: a click sound, then the short-code screen, which opens the dictionary.
    ASSERT_TRUE(program.Click((900 + 2385 / 2) / 15, (2670 + 960 / 2) / 15));
    ASSERT_TRUE(Within(60s, [&] { return program.HoldsOpen("/lib/qm86.mdb"); })) << "the practice screen did not open";

    ASSERT_EQ(::kill(program.Pid(), sig), 0);
    const std::optional<int> status = program.Wait(30s);
    ASSERT_TRUE(status) << "still running 30 s after signal " << sig;
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    EXPECT_EQ(WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 0);
}

INSTANTIATE_TEST_SUITE_P(RealProgram, Signals, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint"); });

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // picture formats come as plug-ins
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
