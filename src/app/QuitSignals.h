#pragma once
// SIGTERM, SIGINT and SIGHUP (a session's logout, `kill`, Ctrl+C in a
// terminal, the terminal closed) end the program the way its exit button does. The handler only writes a byte
// into a pipe; the event loop reads it and runs the given quit on the user-
// interface thread.
#include <QObject>
#include <csignal>
#include <functional>
#include <iterator>

class QSocketNotifier;

namespace qm {

class QuitSignals final : public QObject {
public:
    explicit QuitSignals(std::function<void()> quit);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

private:
    void Read();

    std::function<void()> quit_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction before_[std::size(kSignals)] = {};
};

}  // namespace qm
