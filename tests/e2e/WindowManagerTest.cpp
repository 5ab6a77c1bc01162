// The real executable on an X server under a real window manager (Xvfb with a
// black root and openbox): the screen shows the menu and nothing else, so the
// hidden window that carries the taskbar entry paints nowhere.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/InstalledFiles.h"

using namespace std::chrono_literals;

namespace {

// A child process, killed and reaped when it goes out of scope.
class Child {
public:
    Child(std::vector<std::string> argv, const std::vector<std::string>& env) {
        pid_ = ::fork();
        if (pid_ == 0) {
            for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (std::string& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
    }
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
        if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

template <class Pred>
bool Within(std::chrono::milliseconds timeout, Pred pred) {
    for (const auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(200ms))
        if (pred()) return true;
    return false;
}

// The smallest rectangle holding every pixel that is not the black root.
QRect Painted(const QImage& screen) {
    QRect box;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0) box |= QRect(x, y, 1, 1);
    }
    return box;
}

TEST(WindowManager, ShowsTheMenuAndNoOtherWindow) {
    // A display number of this run's own.
    int display = 40 + ::getpid() % 400;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
    const std::string name = ":" + std::to_string(display);
    Child xvfb({"Xvfb", name, "-screen", "0", "1024x768x24", "-br", "-nolisten", "tcp"}, {});
    ASSERT_TRUE(Within(20s, [&] { return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display)); }))
        << "Xvfb did not start";
    const std::string onDisplay = "DISPLAY=" + name;
    ::setenv("DISPLAY", name.c_str(), 1);
    Child wm({"openbox", "--sm-disable"}, {onDisplay});
    ASSERT_TRUE(Within(20s, [&] {
        return std::system(("xprop -display " + name + " -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'").c_str()) ==
               0;
    })) << "openbox did not start";

    Child program({(qm::testing::InstalledFolder() / "qm").string()},
                  {onDisplay, "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"});

    int argc = 3;
    char a0[] = "wm_tests", a1[] = "-platform", a2[] = "xcb";
    char* argv[] = {a0, a1, a2, nullptr};
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);

    const QImage menu(qm::testing::InProgramFolder("\\picture\\Login\\Main.GIF"));
    ASSERT_FALSE(menu.isNull());
    // The menu is up once the top-left of its background is where the painted area begins.
    QImage shot;
    QRect box;
    const bool menuShown = Within(60s, [&] {
        shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        box = Painted(shot);
        if (box.width() < menu.width()) return false;
        const QPoint at = box.topLeft();
        int same = 0;
        for (int x = 0; x < menu.width(); x += 8)
            same += (shot.pixel(at.x() + x, at.y() + 100) & 0xFFFFFF) == (menu.pixel(x, 100) & 0xFFFFFF);
        return same > menu.width() / 8 * 9 / 10;
    });
    ASSERT_TRUE(program.Running()) << "the program ended";
    ASSERT_TRUE(menuShown) << "no menu on the screen; painted " << box.x() << "," << box.y() << " " << box.width()
                           << "x" << box.height();
    // The menu is centred: anything else painted widens the box beyond the
    // menu's 640 × 480, so the taskbar window shows nothing.
    std::this_thread::sleep_for(1s);
    shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    box = Painted(shot);
    const bool menuAlone = box.width() <= 640 && box.height() <= 480;
    EXPECT_TRUE(menuAlone) << "painted " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    if (!menuAlone) shot.save("wm-screen.png");  // in the test's folder, to look at
}

}  // namespace
