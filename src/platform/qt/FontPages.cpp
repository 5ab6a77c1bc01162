#include "platform/qt/FontPages.h"

#ifdef __linux__
#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Strings.h"
#endif

namespace qm {

#ifdef __linux__

namespace {

bool IsFontFile(const std::string& path) {
    const std::string lower = AsciiLower(path);
    for (const char* end : {".ttf", ".ttc", ".otf", ".otc"})
        if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, end) == 0) return true;
    return false;
}

}  // namespace

int ReleaseFontPages() {
    std::ifstream maps("/proc/self/maps");
    int released = 0;
    std::string line;
    while (std::getline(maps, line)) {
        // start-end perms offset dev inode path
        std::istringstream fields(line);
        std::string range, perms, offset, dev, inode, path;
        if (!(fields >> range >> perms >> offset >> dev >> inode)) continue;
        std::getline(fields >> std::ws, path);  // a path may hold blanks
        // A writable private mapping may hold changed pages that only live there.
        if (perms.size() < 2 || perms[1] == 'w' || !IsFontFile(path)) continue;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) continue;
        const std::uintptr_t start = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        if (end > start && madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) ++released;
    }
    return released;
}

#else

int ReleaseFontPages() { return 0; }

#endif

}  // namespace qm
