// The Debian package of this build: made by cpack, unpacked into a scratch
// root with dpkg -x, and the installed program started through its launcher
// to its menu (offscreen, on Qt's VNC platform).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QSettings>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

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

class DebPackage : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("qm-deb-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "root");
    }
    void TearDown() override { fs::remove_all(scratch); }
    fs::path scratch;
};

TEST_F(DebPackage, InstallsIntoAScratchRootAndStartsToTheMenu) {
    int status = 0;
    const std::string log = Output(
        std::string(QM_CPACK) + " -G DEB --config " + QM_CPACK_CONFIG + " -B " + Quoted(scratch / "out") + " 2>&1",
        status);
    ASSERT_EQ(status, 0) << log;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(scratch / "out"))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << log;
    std::printf("package %s: %ju bytes\n", deb.filename().c_str(), static_cast<std::uintmax_t>(fs::file_size(deb)));

    // Its dependencies: the libraries the program links, and what it opens by name.
    const std::string depends = Output("dpkg-deb -f " + Quoted(deb) + " Depends", status);
    ASSERT_EQ(status, 0);
    std::printf("depends: %s", depends.c_str());
    for (const char* needed : {"libqt6widgets6", "libqt6gui6", "libsqlite3-0", "libfluidsynth3", "libsdl2-2.0-0",
                               "libasound2", "timgm6mb-soundfont", "fonts-lxgw-wenkai", "fonts-noto-cjk"})
        EXPECT_NE(depends.find(needed), std::string::npos) << needed;

    const fs::path root = scratch / "root";
    ASSERT_EQ(std::system(("dpkg -x " + Quoted(deb) + " " + Quoted(root)).c_str()), 0);
    const fs::path folder = root / "usr" / "lib" / "qm86";
    for (const char* file : {"qm", "lib/qm86.mdb", "source/jianma1.txt", "picture/Login/Main.GIF", "sound/click.wav",
                             "music/1.mid", "help/helpid01.txt"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    const fs::path launcher = root / "usr" / "bin" / "qm86";
    ASSERT_TRUE(fs::is_symlink(launcher));
    EXPECT_EQ(fs::canonical(launcher), fs::canonical(folder / "qm"));

    // The desktop entry starts the launcher and names an icon the package holds.
    QSettings entry(QString::fromStdString((root / "usr/share/applications/org.qm86.qm86.desktop").string()),
                    QSettings::IniFormat);
    EXPECT_EQ(entry.value("Desktop Entry/Exec").toString(), "qm86");
    EXPECT_EQ(entry.value("Desktop Entry/Type").toString(), "Application");
    const QString icon = entry.value("Desktop Entry/Icon").toString();
    for (int side : {48, 256}) {
        const QImage png(QString::fromStdString(
            (root / "usr/share/icons/hicolor" / (std::to_string(side) + "x" + std::to_string(side)) / "apps").string() +
            "/" + icon.toStdString() + ".png"));
        EXPECT_EQ(png.size(), QSize(side, side)) << icon.toStdString();
    }
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/metainfo/org.qm86.qm86.metainfo.xml"));

    // The installed program, started through the launcher, shows its menu.
    qm::testing::VncProgram program(launcher.string(), {});
    ASSERT_TRUE(program.Connect(60s)) << "the installed program did not start";
    const QImage menu(QString::fromStdString((folder / "picture/Login/Main.GIF").string()));
    ASSERT_FALSE(menu.isNull());
    double shown = 0;
    for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(200ms)) {
        const QImage screen = program.Screen();
        long same = 0, all = 0;
        for (int y = 0; y < 170; y += 2)
            for (int x = 0; x < menu.width(); x += 2, ++all)
                if (screen.pixel(x, y) == menu.pixel(x, y)) ++same;
        shown = same / static_cast<double>(all);
        if (shown > 0.9) break;
    }
    EXPECT_GT(shown, 0.9) << "the menu is not on the screen";
    ::kill(program.Pid(), SIGTERM);
    const auto end = program.Wait(30s);
    ASSERT_TRUE(end);
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // picture formats come as plug-ins
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
