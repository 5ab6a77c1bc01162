#include "app/QuitSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <future>
#include <memory>

namespace qm {

namespace {

// The write ends of the pipes of the one QuitSignals alive, for the handler.
volatile std::sig_atomic_t gWriteEnd = -1;
volatile std::sig_atomic_t gWatchEnd = -1;

void OnSignal(int signal) {
    const int saved = errno;
    const int fd = gWriteEnd;
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);  // a full pipe already holds a quit
    }
    const int watch = gWatchEnd;
    if (watch >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t n = ::write(watch, &number, 1);
    }
    errno = saved;
}

// One byte from `fd` within `ms` (negative: no limit); -1 when none came.
int ReadByte(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int wait = ms;
        if (ms >= 0)
            wait = static_cast<int>(std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                       .count()));
        const int r = ::poll(&p, 1, wait);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return -1;
        unsigned char byte = 0;
        const ssize_t n = ::read(fd, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return -1;
    }
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> quit, std::function<void()> lastWords, std::chrono::milliseconds grace)
    : quit_(std::move(quit)), lastWords_(std::move(lastWords)), grace_(grace) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    if (::pipe2(watch_, O_CLOEXEC | O_NONBLOCK) == 0) {
        watchdog_ = std::thread([this] { Watch(); });
        gWatchEnd = watch_[1];
    }
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    gWriteEnd = pipe_[1];
    struct sigaction sa = {};
    sa.sa_handler = &OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &before_[i]);
}

QuitSignals::~QuitSignals() {
    if (pipe_[0] < 0) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &before_[i], nullptr);
    gWriteEnd = -1;
    gWatchEnd = -1;
    if (watchdog_.joinable()) {
        const unsigned char done = 0;
        while (::write(watch_[1], &done, 1) < 0 && errno == EINTR) {
        }
        watchdog_.join();
    }
    if (watch_[0] >= 0) {
        ::close(watch_[0]);
        ::close(watch_[1]);
    }
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void QuitSignals::Read() {
    char bytes[16];
    bool any = false;
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) any = true;
    if (any && quit_) quit_();
}

void QuitSignals::Watch() {
    const int signal = ReadByte(watch_[0], -1);
    if (signal <= 0) return;  // the program ends on its own
    // Further signals add bytes of their own; only the destructor's 0 ends the wait.
    const auto until = std::chrono::steady_clock::now() + grace_;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        const int byte = ReadByte(watch_[0], static_cast<int>(left));
        if (byte == 0) return;
        if (byte < 0) break;
    }
    if (lastWords_) {
        // On a thread of their own, which may hang where the user-interface thread hangs.
        auto said = std::make_shared<std::promise<void>>();
        std::future<void> done = said->get_future();
        std::thread([words = lastWords_, said] {
            words();
            said->set_value();
        }).detach();
        done.wait_for(kLastWordsMs);
    }
    ::_exit(128 + signal);
}

}  // namespace qm
