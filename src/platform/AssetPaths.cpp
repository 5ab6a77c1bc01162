#include "platform/AssetPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/Strings.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

std::string Slashes(std::string_view p) {
    std::string s(p);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

int OpenAt(int dir, const char* name, int flags) {
    int fd;
    do fd = ::openat(dir, name, flags | O_CLOEXEC | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

std::filesystem::path UserDataFolder() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / "qm";
}

OpenedFile::OpenedFile(int fd) : fd_(fd) {
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = static_cast<std::uint64_t>(st.st_size);
}

OpenedFile::~OpenedFile() {
    if (fd_ >= 0) ::close(fd_);
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }

std::optional<std::string> OpenedFile::Read(std::uint64_t limit) const {
    if (size_ > limit) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size_) + 1, '\0');  // one more shows a file that grew
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit) return std::nullopt;
            bytes.resize(std::min<std::uint64_t>(limit + 1, got * 2 + 4096));
        }
        const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

AssetResolver::AssetResolver(fs::path folder, std::string appPath)
    : folder_(std::move(folder)), appPath_(appPath.empty() ? folder_.string() : std::move(appPath)) {
    std::error_code ec;
    canonical_ = fs::weakly_canonical(folder_, ec);
    if (ec) canonical_ = folder_.lexically_normal();
}

std::optional<std::string> AssetResolver::Normalise(std::string_view path) const {
    // A NUL would end the name early in every system call: refused, not cut.
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string p = Slashes(path);
    std::string app = Slashes(appPath_);
    while (!app.empty() && app.back() == '/') app.pop_back();
    if (!app.empty() && p.size() >= app.size() && p.compare(0, app.size(), app) == 0 &&
        (p.size() == app.size() || p[app.size()] == '/'))
        p.erase(0, app.size());
    if (p.find(':') != std::string::npos) return std::nullopt;  // a drive or a stream name

    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= p.size()) {
        std::size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        i = j + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

std::string AssetResolver::Describe(std::string_view path) const {
    auto rel = Normalise(path);
    return rel ? (folder_ / fs::path(*rel)).string() : std::string(path);
}

std::optional<fs::path> AssetResolver::Inside(const fs::path& found) const {
    // Links are followed to the end: the file they lead to must lie in the
    // program folder too.
    std::error_code ec;
    fs::path real = fs::canonical(found, ec);
    if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
    auto [a, b] = std::mismatch(canonical_.begin(), canonical_.end(), real.begin(), real.end());
    if (a != canonical_.end() || b == real.end()) return std::nullopt;
    return real;
}

std::optional<fs::path> AssetResolver::Resolve(std::string_view path) const {
    auto rel = Normalise(path);
    if (!rel) return std::nullopt;
    std::error_code ec;
    fs::path exact = folder_ / fs::path(*rel);
    if (fs::is_regular_file(exact, ec)) return Inside(exact);

    // Match each component without regard to letter case.
    fs::path cur = folder_;
    std::size_t i = 0;
    const std::string& r = *rel;
    while (i <= r.size()) {
        std::size_t j = r.find('/', i);
        if (j == std::string::npos) j = r.size();
        std::string_view part(r.data() + i, j - i);
        fs::path next = cur / fs::path(std::string(part));
        if (!fs::exists(next, ec)) {
            bool found = false;
            for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
                if (EqualsIgnoringCase(it->path().filename().string(), part)) {
                    next = it->path();
                    found = true;
                    break;
                }
            }
            if (!found) return std::nullopt;
        }
        cur = next;
        i = j + 1;
    }
    return Inside(cur);
}

std::optional<OpenedFile> AssetResolver::Open(std::string_view path) const {
    const std::optional<fs::path> real = Resolve(path);
    if (!real) return std::nullopt;
    // The checked path holds no link (it is canonical), so every step of it
    // is opened without following one: whatever was swapped in since the
    // check, the walk cannot leave the folder.
    const fs::path rel = real->lexically_relative(canonical_);
    int dir = OpenAt(AT_FDCWD, canonical_.c_str(), O_PATH | O_DIRECTORY);
    if (dir < 0) return std::nullopt;
    std::vector<fs::path> steps(rel.begin(), rel.end());
    for (std::size_t i = 0; i + 1 < steps.size() && dir >= 0; ++i) {
        const int next = OpenAt(dir, steps[i].c_str(), O_PATH | O_DIRECTORY);
        ::close(dir);
        dir = next;
    }
    if (dir < 0 || steps.empty()) {
        if (dir >= 0) ::close(dir);
        return std::nullopt;
    }
    // Not blocking: a pipe swapped in for the file is refused, not waited on.
    OpenedFile file(OpenAt(dir, steps.back().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK));
    ::close(dir);
    struct stat st {};
    if (file.Fd() < 0 || ::fstat(file.Fd(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return file;
}

std::string ScaledPicturePath(std::string_view path, int scale) {
    if (scale <= 1) return std::string(path);
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    const std::string_view stem = hasExtension ? path.substr(0, dot) : path;
    std::string extension = hasExtension ? std::string(path.substr(dot)) : std::string();
    std::string lower = extension;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == ".bmp") extension = ".png";
    return std::string(stem) + "@" + std::to_string(scale) + "x" + extension;
}

}  // namespace qm
