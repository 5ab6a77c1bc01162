// The program's display connection lost while a learner types: Qt ends the
// program from inside its event loop with exit(1), past everything main
// would do on its way out. The sitting is ended and every item typed is in
// the record all the same.
//
// A child process runs the real composition on an X server of its own
// (Xvfb), types on the short-code screen and reports how many items it
// judged; the test then kills the X server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/FormMain.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/headless/FakeMixer.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

class Silent final : public IMedia, public ISystem {
public:
    void SendCommand(const std::string&) override {}
    void PlaySound(const std::string&, bool) override {}
    void Beep() override {}
    void ErrorBox(const std::u32string&, const std::u32string&) override {}
};

QPoint CentreOf(const Control& c) {
    const auto& g = c.Geometry();
    return {(g.left + g.width / 2) / kTwipsPerPixel, (g.top + g.height / 2) / kTwipsPerPixel};
}

// In the child: the program on `display`, `items` judged on the short-code
// screen, their number written to `report`, then the event loop until the end.
[[noreturn]] void TypeOn(const std::string& display, const fs::path& record, int items, int report) {
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("DISPLAY", display.c_str(), 1);
    int argc = 1;
    char name[] = "qm";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    Silent silent;
    headless::FakeMixer mixer;
    AppOverrides o;
    o.media = &silent;
    o.system = &silent;
    o.mixer = &mixer;
    o.recordFile = record;
    App app(std::getenv("QM_DIR"), o);
    app.Start();
    QApplication::processEvents();
    auto& menu = app.Screens().As<FormMain>(ScreenId::FormMain);
    auto& jm = app.Screens().As<Formjm>(ScreenId::Formjm);
    QTest::mouseClick(app.Backend().WindowOf(menu), Qt::LeftButton, {}, CentreOf(menu.ImageLx));
    QApplication::processEvents();
    FormWindow* w = app.Backend().WindowOf(jm);
    if (!w) std::_Exit(90);
    QTest::mouseClick(w, Qt::LeftButton, {}, CentreOf(jm.Nav("ImageJm1")));
    for (int i = 0; i < items; ++i) QTest::keyClicks(w, QStringLiteral("a "));  // 工, right or wrong
    const int judged = app.Prog().stats.figures.Total;
    [[maybe_unused]] const ssize_t n = ::write(report, &judged, sizeof judged);
    QApplication::exec();
    std::_Exit(91);  // the event loop ended without the display going
}

std::optional<int> WaitFor(pid_t pid, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

std::int64_t Scalar(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::int64_t v = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
        if (sqlite3_step(q) == SQLITE_ROW) v = sqlite3_column_int64(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return v;
}

TEST(DisplayLoss, EndsTheSittingAndKeepsEveryItemTyped) {
    int displayPipe[2], reportPipe[2];
    ASSERT_EQ(::pipe(displayPipe), 0);
    ASSERT_EQ(::pipe(reportPipe), 0);
    const pid_t xvfb = ::fork();
    ASSERT_GE(xvfb, 0);
    if (xvfb == 0) {
        ::close(displayPipe[0]);
        ::close(reportPipe[0]);
        ::close(reportPipe[1]);
        const std::string fd = std::to_string(displayPipe[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24", nullptr);
        std::_Exit(127);
    }
    ::close(displayPipe[1]);
    std::string number;
    for (char c; ::read(displayPipe[0], &c, 1) == 1 && c != '\n';) number += c;
    ::close(displayPipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";

    const fs::path record = fs::temp_directory_path() / ("qm-display-loss-" + std::to_string(::getpid()) + ".sqlite");
    constexpr int kItems = 12;
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) TypeOn(":" + number, record, kItems, reportPipe[1]);
    ::close(reportPipe[1]);
    int judged = 0;
    const bool reported = ::read(reportPipe[0], &judged, sizeof judged) == sizeof judged;
    ::close(reportPipe[0]);

    ::kill(xvfb, SIGKILL);  // at once: the items typed in the last second are still in memory
    ::waitpid(xvfb, nullptr, 0);
    const std::optional<int> status = WaitFor(program, std::chrono::seconds(30));
    if (!status) ::kill(program, SIGKILL);
    ASSERT_TRUE(reported) << "the program did not type";
    ASSERT_EQ(judged, kItems);
    ASSERT_TRUE(status) << "the program did not end when its display went";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);

    EXPECT_EQ(Scalar(record, "SELECT COUNT(*) FROM item"), kItems);
    EXPECT_EQ(Scalar(record, "SELECT shown_total FROM sitting ORDER BY id DESC LIMIT 1"), kItems)
        << "the sitting was not ended";
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(record.string() + end);
}

}  // namespace
