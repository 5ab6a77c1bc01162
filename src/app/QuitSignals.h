#pragma once
// SIGTERM, SIGINT and SIGHUP (a session's logout, `kill`, Ctrl+C in a
// terminal, the terminal closed) end the program the way its exit button does. The handler only writes a byte
// into a pipe; the event loop reads it and runs the given quit on the user-
// interface thread.
//
// Whatever the user-interface thread is doing, the signal is answered: a
// watchdog thread, woken by the same handler, gives the quit `grace` to end
// the program (this object's destruction). Past that it runs the last words
// (writing what can still be written, on a thread of their own, for at most
// `kLastWordsMs`) and ends the process with status 128 + the signal.
#include <QObject>
#include <chrono>
#include <csignal>
#include <functional>
#include <iterator>
#include <thread>

class QSocketNotifier;

namespace qm {

class QuitSignals final : public QObject {
public:
    static constexpr std::chrono::milliseconds kGrace{3000};
    static constexpr std::chrono::milliseconds kLastWordsMs{1000};

    explicit QuitSignals(std::function<void()> quit, std::function<void()> lastWords = {},
                         std::chrono::milliseconds grace = kGrace);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

private:
    void Read();
    void Watch();

    std::function<void()> quit_;
    std::function<void()> lastWords_;
    std::chrono::milliseconds grace_;
    int pipe_[2] = {-1, -1};
    int watch_[2] = {-1, -1};  // the signal's number for the watchdog; 0 from the destructor
    std::thread watchdog_;
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction before_[std::size(kSignals)] = {};
};

}  // namespace qm
