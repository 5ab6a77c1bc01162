// The Debian package of this build, made once by cpack: lintian finds nothing
// to complain of, the archive holds what a desktop needs with the modes
// Debian expects, and the program, unpacked into a scratch root with dpkg -x
// and started through its launcher as an ordinary user (one made for the test
// when the tester is root), paints its menu and starts a drill; on an X server
// of the test's own it also types an item, judged on the screen.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/VncProgram.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The command's standard output; its exit status in `status`.
std::string Output(const std::string& command, int& status) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = ::pclose(p);
    return out;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The user the program runs as: the tester, or when that is root a system
// user made for the test (kept for later runs).
struct User {
    uid_t uid;
    gid_t gid;
    std::string name;
};
std::optional<User> OrdinaryUser(std::string& why) {
    if (::geteuid() != 0) {
        const passwd* me = ::getpwuid(::geteuid());
        return User{::geteuid(), ::getegid(), me ? me->pw_name : std::to_string(::geteuid())};
    }
    const char* name = "qm86-test";
    if (!::getpwnam(name)) {
        int status = 0;
        why = Output(std::string("useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin ") +
                         name + " 2>&1",
                     status);
    }
    const passwd* pw = ::getpwnam(name);
    if (!pw) return std::nullopt;
    return User{pw->pw_uid, pw->pw_gid, name};
}

// `command` as the ordinary user.
std::string As(const User& user, const std::string& command) {
    if (::geteuid() != 0) return command;
    return "runuser -u " + user.name + " -- " + command;
}

// Share of the picture's opaque pixels found on the screen at `at`.
double Shown(const QImage& screen, const QImage& picture, QPoint at) {
    long same = 0, all = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb want = picture.pixel(x, y);
            if (qAlpha(want) < 255) continue;
            ++all;
            if ((screen.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++same;
        }
    return all ? same / static_cast<double>(all) : 0;
}

// Waits until `seen` holds for the program's screen.
bool Until(qm::testing::VncProgram& program, std::chrono::seconds limit, const std::function<bool(const QImage&)>& seen) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(200ms))
        if (seen(program.Screen())) return true;
    return false;
}

// ---- an X server of the test's own --------------------------------------------

// A child process run with `env` added to this one's, as `as` when given;
// killed and reaped when it goes out of scope unless it has ended.
class Child {
public:
    Child(std::vector<std::string> argv, const std::vector<std::string>& env,
          std::optional<qm::testing::RunAs> as = std::nullopt) {
        pid_ = ::fork();
        if (pid_ == 0) {
            for (const std::string& e : env) ::putenv(::strdup(e.c_str()));
            if (as && (::setgroups(0, nullptr) != 0 || ::setgid(as->gid) != 0 || ::setuid(as->uid) != 0)) ::_exit(126);
            std::vector<char*> args;
            for (std::string& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t Pid() const { return pid_; }
    std::optional<int> Wait(std::chrono::milliseconds timeout) {
        for (const auto until = std::chrono::steady_clock::now() + timeout; !status_;
             std::this_thread::sleep_for(50ms)) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
            else if (std::chrono::steady_clock::now() >= until) break;
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The root window of `display` through xwd (24 or 32 bits a pixel, each line
// `bytes_per_line` long, red in 0xFF0000 as Xvfb's true colour has it); a null
// image when it cannot be read.
QImage GrabX(const std::string& display) {
    int status = 0;
    const std::string bytes = Output("xwd -root -silent -display " + display, status);
    if (status != 0 || bytes.size() < 100) return {};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto card = [&](std::size_t field) {
        const unsigned char* b = data + 4 * field;
        return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
    };
    const std::uint32_t headerSize = card(0), width = card(4), height = card(5), lsbFirst = card(7) == 0,
                        bytesPerPixel = card(11) / 8, bytesPerLine = card(12), colours = card(19);
    const std::size_t start = headerSize + 12 * std::size_t{colours};
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytes.size() < start + std::size_t{bytesPerLine} * height)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* px = data + start + std::size_t{y} * bytesPerLine + std::size_t{x} * bytesPerPixel;
            std::uint32_t v = 0;
            for (std::uint32_t k = 0; k < bytesPerPixel; ++k)
                v |= std::uint32_t{px[k]} << (8 * (lsbFirst ? k : bytesPerPixel - 1 - k));
            image.setPixel(static_cast<int>(x), static_cast<int>(y), 0xFF000000u | (v & 0xFFFFFF));
        }
    return image;
}

template <class Pred>
bool Within(std::chrono::seconds limit, Pred seen) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(200ms))
        if (seen()) return true;
    return false;
}

class DebPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = fs::temp_directory_path() / ("qm-deb-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "out");
        // The ordinary user reads the package and the unpacked root through it.
        fs::permissions(scratch, fs::perms(0755));
        int status = 0;
        cpackLog = Output(std::string(QM_CPACK) + " -G DEB --config " + QM_CPACK_CONFIG + " -B " +
                              Quoted(scratch / "out") + " 2>&1",
                          status);
        if (status != 0) return;
        for (const auto& e : fs::directory_iterator(scratch / "out"))
            if (e.path().extension() == ".deb") deb = e.path();
        if (!deb.empty()) fs::permissions(deb, fs::perms(0644));
    }
    static void TearDownTestSuite() { fs::remove_all(scratch); }
    void SetUp() override { ASSERT_FALSE(deb.empty()) << cpackLog; }

    static inline fs::path scratch, deb;
    static inline std::string cpackLog;
};

TEST_F(DebPackage, LintianFindsNoErrorOrWarning) {
    std::string why;
    const auto user = OrdinaryUser(why);
    ASSERT_TRUE(user) << why;
    int status = 0;
    // No tag is overridden: an override would go into the package with its reason beside it.
    const std::string report =
        Output(As(*user, "lintian --fail-on error,warning --no-tag-display-limit " + Quoted(deb)) + " 2>&1", status);
    std::printf("lintian %s:\n%s", deb.filename().c_str(), report.c_str());
    EXPECT_EQ(status, 0) << report;
}

TEST_F(DebPackage, HoldsTheProgramItsDesktopFilesAndDocumentsWithDebianModes) {
    std::printf("package %s: %ju bytes\n", deb.filename().c_str(), static_cast<std::uintmax_t>(fs::file_size(deb)));
    int status = 0;
    // Its dependencies: the libraries the program links, and what it opens by name.
    const std::string depends = Output("dpkg-deb -f " + Quoted(deb) + " Depends", status);
    ASSERT_EQ(status, 0);
    for (const char* needed : {"libqt6widgets6", "libqt6gui6", "libsqlite3-0", "libfluidsynth3", "libsdl2-2.0-0",
                               "libasound2", "timgm6mb-soundfont", "fonts-lxgw-wenkai", "fonts-noto-cjk"})
        EXPECT_NE(depends.find(needed), std::string::npos) << needed;

    // Modes as the archive carries them: what dpkg gives every user.
    const std::string listing = Output("dpkg-deb -c " + Quoted(deb), status);
    ASSERT_EQ(status, 0);
    std::istringstream lines(listing);
    std::string mode, owner, size, date, time, path;
    std::set<std::string> paths;
    while (lines >> mode >> owner >> size >> date >> time >> path) {
        std::string rest;
        std::getline(lines, rest);  // " -> target" of a link
        paths.insert(path.substr(1));
        EXPECT_EQ(owner, "root/root") << path;
        const bool fine = mode == "-rw-r--r--" || mode == "-rwxr-xr-x" || mode == "drwxr-xr-x" || mode == "lrwxrwxrwx";
        EXPECT_TRUE(fine) << mode << " " << path;
    }
    for (const char* file :
         {"/usr/lib/qm86/qm", "/usr/lib/qm86/libqm_audio.so", "/usr/lib/qm86/lib/qm86.mdb",
          "/usr/lib/qm86/source/jianma1.txt", "/usr/lib/qm86/picture/Login/Main.GIF",
          "/usr/lib/qm86/picture/Login/Main@2x.GIF", "/usr/lib/qm86/picture/form/formjm@2x.png",
          "/usr/lib/qm86/sound/click.wav",
          "/usr/lib/qm86/music/1.mid", "/usr/lib/qm86/help/helpid01.txt", "/usr/bin/qm86",
          "/usr/share/man/man1/qm86.1.gz", "/usr/share/doc/qm86/copyright", "/usr/share/doc/qm86/changelog.gz",
          "/usr/share/applications/org.qm86.qm86.desktop", "/usr/share/metainfo/org.qm86.qm86.metainfo.xml",
          "/usr/share/icons/hicolor/scalable/apps/org.qm86.qm86.svg"})
        EXPECT_EQ(paths.count(file), 1u) << file;
    // No Windows library: nothing here could load one.
    for (const std::string& p : paths) EXPECT_EQ(p.find(".dll"), std::string::npos) << p;

    const fs::path root = scratch / "layout";
    ASSERT_EQ(std::system(("dpkg -x " + Quoted(deb) + " " + Quoted(root)).c_str()), 0);
    // The desktop entry starts the launcher and names an icon the package holds in every size.
    QSettings entry(QString::fromStdString((root / "usr/share/applications/org.qm86.qm86.desktop").string()),
                    QSettings::IniFormat);
    EXPECT_EQ(entry.value("Desktop Entry/Exec").toString(), "qm86");
    const std::string icon = entry.value("Desktop Entry/Icon").toString().toStdString();
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(side) + "x" + std::to_string(side);
        const QImage png(QString::fromStdString((root / "usr/share/icons/hicolor" / dir / "apps" / (icon + ".png")).string()));
        EXPECT_EQ(png.size(), QSize(side, side)) << dir;
    }
    const fs::path metainfoPath = root / "usr/share/metainfo/org.qm86.qm86.metainfo.xml";
    const std::string appstream = Output("appstreamcli validate --pedantic --no-net " + Quoted(metainfoPath) + " 2>&1", status);
    EXPECT_EQ(status, 0) << appstream;
    QFile metainfo(QString::fromStdString(metainfoPath.string()));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(metainfo.readAll());
    // The screenshots the metainfo lists are the pictures the package installs, at the sizes it gives.
    for (const char* shot : {"menu.png", "drill.png", "progress.png"}) {
        const QRegularExpression image(
            QString(R"re(<image type="source" width="(\d+)" height="(\d+)">[^<]*/screenshots/%1</image>)re")
                                           .arg(QRegularExpression::escape(shot)));
        const QRegularExpressionMatch m = image.match(xml);
        ASSERT_TRUE(m.hasMatch()) << shot;
        const QImage png(QString::fromStdString((root / "usr/share/qm86/screenshots" / shot).string()));
        EXPECT_EQ(png.size(), QSize(m.captured(1).toInt(), m.captured(2).toInt())) << shot;
    }
}

TEST_F(DebPackage, StartsForAnOrdinaryUserPaintsTheMenuAndStartsADrill) {
    std::string why;
    const auto user = OrdinaryUser(why);
    ASSERT_TRUE(user) << why;
    const fs::path root = scratch / "root", home = scratch / "home";
    ASSERT_EQ(std::system(("dpkg -x " + Quoted(deb) + " " + Quoted(root)).c_str()), 0);
    fs::create_directories(home);
    fs::permissions(home, fs::perms(0700));
    ASSERT_EQ(::chown(home.c_str(), user->uid, user->gid), 0);
    const fs::path folder = root / "usr/lib/qm86";

    // The user's own home and record; a display server's, not the tester's, environment.
    qm::testing::VncProgram program(
        (root / "usr/bin/qm86").string(),
        {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(), "XDG_RUNTIME_DIR=" + home.string(),
         "XDG_CACHE_HOME=" + (home / "cache").string(), "SDL_AUDIODRIVER=dummy"},
        640, 480, qm::testing::RunAs{user->uid, user->gid});
    ASSERT_TRUE(program.Connect(60s)) << "the installed program did not start as " << user->name;

    // The menu's background and its buttons, each a picture of the program folder.
    const QImage background(QString::fromStdString((folder / "picture/Login/Main.GIF").string()));
    const QImage button(QString::fromStdString((folder / "picture/Login/Option.GIF").string()));
    ASSERT_FALSE(background.isNull() || button.isNull());
    double shownBackground = 0, shownButton = 0;
    Until(program, 60s, [&](const QImage& screen) {
        shownBackground = Shown(screen, background.copy(0, 0, background.width(), 170), {0, 0});
        // ImageOption; the menu window (640 × 479) is centred on the screen, a pixel either way.
        shownButton = 0;
        for (int dy : {-1, 0, 1}) shownButton = std::max(shownButton, Shown(screen, button, {536, 400 + dy}));
        return shownBackground > 0.9 && shownButton > 0.75;
    });
    EXPECT_GT(shownBackground, 0.9) << "the menu's background is not on the screen";
    // 82 % of the button's pixels match on a working menu, none on a blank window.
    EXPECT_GT(shownButton, 0.75) << "the menu's options button is not on the screen";
    if (HasFailure()) program.Screen().save("deb-menu.png");  // in the test's folder, to look at

    // The short-code drill, first-level codes: the user's program opens the
    // dictionary and reads a line of characters into the cells.
    const QRect cell0(166, 62, 51, 33);
    auto inkedPixels = [&](const QImage& screen) {
        int n = 0;
        for (int y = cell0.top(); y <= cell0.bottom(); ++y)
            for (int x = cell0.left(); x <= cell0.right(); ++x) n += qGray(screen.pixel(x, y)) < 96;
        return n;
    };
    ASSERT_TRUE(program.Click(139, 210));  // ImageLx
    EXPECT_TRUE(Until(program, 30s, [&](const QImage&) { return program.HoldsOpen("/lib/qm86.mdb"); }))
        << "the practice screen did not open the dictionary";
    EXPECT_EQ(inkedPixels(program.Screen()), 0);
    ASSERT_TRUE(program.Click(57, 180));  // ImageJm1
    EXPECT_TRUE(Until(program, 20s, [&](const QImage& screen) { return inkedPixels(screen) > 20; }))
        << "no character in the first cell";
    if (HasFailure()) program.Screen().save("deb-drill.png");

    ::kill(program.Pid(), SIGTERM);
    const auto end = program.Wait(30s);
    ASSERT_TRUE(end);
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0);
    // The record of practice is the user's own.
    EXPECT_TRUE(fs::is_regular_file(home / "data/qm/record.sqlite"));
}

// The same program on an X server (Xvfb, no window manager: the keyboard goes
// to the window under the pointer), driven through the X test extension
// (xdotool) as a learner's mouse and keys: the user's program judges the
// item typed into the first cell and paints it in a judging colour.
TEST_F(DebPackage, TypesAnItemForAnOrdinaryUserOnAnXServer) {
    std::string why;
    const auto user = OrdinaryUser(why);
    ASSERT_TRUE(user) << why;
    const fs::path root = scratch / "x-root", home = scratch / "x-home";
    ASSERT_EQ(std::system(("dpkg -x " + Quoted(deb) + " " + Quoted(root)).c_str()), 0);
    fs::create_directories(home);
    fs::permissions(home, fs::perms(0700));
    ASSERT_EQ(::chown(home.c_str(), user->uid, user->gid), 0);

    int number = 500 + ::getpid() % 300;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    const std::string display = ":" + std::to_string(number);
    // -ac: the ordinary user may connect; -br: a black root around the program's windows.
    Child xvfb({"Xvfb", display, "-screen", "0", "640x480x24", "-ac", "-br", "-nolisten", "tcp"}, {});
    ASSERT_TRUE(Within(20s, [&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); }))
        << "Xvfb did not start";
    Child program({(root / "usr/bin/qm86").string()},
                  {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "HOME=" + home.string(),
                   "XDG_DATA_HOME=" + (home / "data").string(), "XDG_RUNTIME_DIR=" + home.string(),
                   "XDG_CACHE_HOME=" + (home / "cache").string(), "SDL_AUDIODRIVER=dummy"},
                  qm::testing::RunAs{user->uid, user->gid});
    auto xdotool = [&](const std::string& args) {
        return std::system(("DISPLAY=" + display + " xdotool " + args).c_str()) == 0;
    };

    // The menu (640 × 479 on a 640 × 480 screen) and the short-code drill, first-level codes.
    const QImage background(QString::fromStdString((root / "usr/lib/qm86/picture/Login/Main.GIF").string()));
    ASSERT_FALSE(background.isNull());
    QImage screen;
    ASSERT_TRUE(Within(60s, [&] {
        screen = GrabX(display);
        return !screen.isNull() && Shown(screen, background.copy(0, 0, background.width(), 170), {0, 0}) > 0.9;
    })) << "no menu on the X server";
    const QRect cell0(166, 62, 51, 33);
    auto count = [&](const QImage& shot, const std::function<bool(QRgb)>& of) {
        int n = 0;
        for (int y = cell0.top(); y <= cell0.bottom(); ++y)
            for (int x = cell0.left(); x <= cell0.right(); ++x) n += of(shot.pixel(x, y));
        return n;
    };
    auto ink = [](QRgb c) { return qGray(c) < 96; };
    // The judging colours, right #00C000 and wrong #FF0000, in the middle of a stroke.
    auto judged = [](QRgb c) {
        return (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60) || (qRed(c) < 60 && qGreen(c) > 150 && qBlue(c) < 60);
    };
    ASSERT_TRUE(xdotool("mousemove 139 210 click 1"));  // ImageLx
    ASSERT_TRUE(Within(30s, [&] { return fs::exists("/proc/" + std::to_string(program.Pid())) &&
                                          Shown(GrabX(display), background.copy(0, 0, 100, 100), {0, 0}) < 0.5; }))
        << "the practice screen did not come";
    ASSERT_TRUE(xdotool("mousemove 57 180 click 1"));  // ImageJm1
    ASSERT_TRUE(Within(20s, [&] { return count(GrabX(display), ink) > 20; })) << "no character in the first cell";
    EXPECT_EQ(count(GrabX(display), judged), 0);

    // The pointer over the sheet, then the code a and the space: 工 handed in for the first cell.
    ASSERT_TRUE(xdotool("mousemove 400 200"));
    ASSERT_TRUE(xdotool("type --delay 80 'a '"));
    EXPECT_TRUE(Within(20s, [&] {
        screen = GrabX(display);
        return count(screen, judged) > 20;
    })) << "the item typed was not judged in the first cell";
    if (HasFailure()) screen.save("deb-x-typed.png");

    ::kill(program.Pid(), SIGTERM);
    const auto end = program.Wait(30s);
    ASSERT_TRUE(end);
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0);
    EXPECT_TRUE(fs::is_regular_file(home / "data/qm/record.sqlite"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // picture formats come as plug-ins
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
