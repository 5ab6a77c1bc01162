#include "platform/AssetPaths.h"

#include <algorithm>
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

}  // namespace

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

}  // namespace qm
