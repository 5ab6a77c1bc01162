#pragma once
// The real program in a child process on Qt's VNC platform: the test looks at
// its screen and clicks it through the VNC protocol (RFB 3.3, raw pixels), as
// a learner would with a mouse, without a display server.
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qm::testing {

// Another user to run the program as (needs root); by default the tester.
struct RunAs {
    uid_t uid = 0;
    gid_t gid = 0;
};

class VncProgram {
public:
    // Starts `program` with the environment of this process plus `env`
    // ("NAME=value"), on a VNC screen of width × height pixels.
    VncProgram(const std::string& program, const std::vector<std::string>& env, int width = 640, int height = 480,
               std::optional<RunAs> as = std::nullopt) {
        port_ = FreePort();
        std::vector<std::string> extra = env;
        extra.push_back("QT_QPA_PLATFORM=vnc:size=" + std::to_string(width) + "x" + std::to_string(height) +
                        ":port=" + std::to_string(port_) + ":depth=32");
        // This process's environment with the extra values in place of their namesakes.
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            const std::string name = v.substr(0, v.find('=') + 1);
            bool replaced = false;
            for (const std::string& x : extra) replaced = replaced || x.compare(0, name.size(), name) == 0;
            if (!replaced) vars.push_back(v);
        }
        vars.insert(vars.end(), extra.begin(), extra.end());
        std::vector<char*> envp;
        for (std::string& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string path = program;
        char* argv[] = {path.data(), nullptr};
        pid_ = ::fork();
        if (pid_ == 0) {
            if (as && (::setgroups(0, nullptr) != 0 || ::setgid(as->gid) != 0 || ::setuid(as->uid) != 0)) ::_exit(126);
            ::execve(path.c_str(), argv, envp.data());
            ::_exit(127);
        }
    }
    ~VncProgram() {
        if (fd_ >= 0) ::close(fd_);
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            int st = 0;
            ::waitpid(pid_, &st, 0);
        }
    }
    VncProgram(const VncProgram&) = delete;
    VncProgram& operator=(const VncProgram&) = delete;

    pid_t Pid() const { return pid_; }

    // Connects to the program's screen, trying until it listens.
    bool Connect(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            if (Exited()) return false;
            if (TryConnect()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The whole screen as it is now.
    QImage Screen() {
        QImage img(width_, height_, QImage::Format_RGB32);
        img.fill(Qt::black);
        if (fd_ < 0) return img;
        // FramebufferUpdateRequest, not incremental, the whole screen.
        std::string req{3, 0};
        req += U16(0) + U16(0) + U16(static_cast<std::uint16_t>(width_)) + U16(static_cast<std::uint16_t>(height_));
        if (!Send(req)) return img;
        unsigned char head[4];
        for (;;) {
            if (!Read(head, 1)) return img;
            if (head[0] == 0) break;     // FramebufferUpdate
            if (head[0] == 2) continue;  // Bell
            return img;                  // nothing else is expected
        }
        if (!Read(head + 1, 3)) return img;
        const int rects = (head[2] << 8) | head[3];
        for (int r = 0; r < rects; ++r) {
            unsigned char rh[12];
            if (!Read(rh, 12)) return img;
            const int x = (rh[0] << 8) | rh[1], y = (rh[2] << 8) | rh[3];
            const int w = (rh[4] << 8) | rh[5], h = (rh[6] << 8) | rh[7];
            const std::int32_t encoding = static_cast<std::int32_t>((static_cast<std::uint32_t>(rh[8]) << 24) |
                                                                    (rh[9] << 16) | (rh[10] << 8) | rh[11]);
            if (encoding != 0) return img;  // raw only: the one encoding asked for
            std::vector<unsigned char> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            if (!Read(px.data(), px.size())) return img;
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    const unsigned char* p = &px[(static_cast<std::size_t>(j) * w + i) * 4];
                    if (x + i < width_ && y + j < height_) img.setPixel(x + i, y + j, qRgb(p[2], p[1], p[0]));
                }
        }
        return img;
    }

    // Left button pressed and released at a point of the screen.
    bool Click(int x, int y) { return Pointer(1, x, y) && Pointer(0, x, y); }

    // Whether the child has ended (and its status, from waitpid).
    bool Exited() {
        if (status_) return true;
        int st = 0;
        if (::waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
        return status_.has_value();
    }
    // Waits for the child's end; nothing if it is still running after `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!Exited() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return status_;
    }

    // Whether the child holds a file open whose path ends in `suffix`.
    bool HoldsOpen(const std::string& suffix) const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec)) {
            const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
            if (!ec && target.size() >= suffix.size() &&
                target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        }
        return false;
    }

private:
    static int FreePort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        int port = 5900;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        return port;
    }
    static std::string U16(std::uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

    bool TryConnect() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port_));
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(s);
            return false;
        }
        fd_ = s;
        // Version, no authentication, a shared session, the server's screen size.
        char version[12];
        unsigned char security[4], init[24];
        if (!Read(version, 12) || std::memcmp(version, "RFB 003.", 8) != 0 || !Send("RFB 003.003\n") ||
            !Read(security, 4) || security[3] != 1 || !Send(std::string(1, 1)) || !Read(init, 24)) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        width_ = (init[0] << 8) | init[1];
        height_ = (init[2] << 8) | init[3];
        const std::uint32_t nameLength =
            (static_cast<std::uint32_t>(init[20]) << 24) | (init[21] << 16) | (init[22] << 8) | init[23];
        std::vector<char> name(nameLength);
        if (nameLength > 0 && !Read(name.data(), nameLength)) return false;
        // SetPixelFormat: 32 bits, depth 24, little-endian, true colour, 8 bits each at 16, 8, 0.
        std::string fmt{0, 0, 0, 0, 32, 24, 0, 1};
        fmt += U16(255) + U16(255) + U16(255);
        fmt += std::string{16, 8, 0, 0, 0, 0};
        // SetEncodings: raw only.
        std::string enc{2, 0};
        enc += U16(1) + std::string{0, 0, 0, 0};
        return Send(fmt) && Send(enc);
    }

    bool Pointer(int buttons, int x, int y) {
        std::string msg{5, static_cast<char>(buttons)};
        msg += U16(static_cast<std::uint16_t>(x)) + U16(static_cast<std::uint16_t>(y));
        return Send(msg);
    }

    bool Send(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Read(void* into, std::size_t count) {
        auto* p = static_cast<char*>(into);
        std::size_t done = 0;
        while (done < count) {
            pollfd pfd{fd_, POLLIN, 0};
            if (::poll(&pfd, 1, 20000) <= 0) return false;
            const ssize_t n = ::recv(fd_, p + done, count - done, 0);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    int port_ = 0;
    pid_t pid_ = -1;
    int fd_ = -1;
    int width_ = 0, height_ = 0;
    std::optional<int> status_;
};

}  // namespace qm::testing
