// Letting go of the font files' mapped pages: read-only mappings of font
// files leave the resident set, other files and writable mappings keep theirs.
#include "platform/qt/FontPages.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace qm {
namespace {

constexpr std::size_t kBytes = 256 * 1024;

// Resident kilobytes of the mapping that starts at `at`, from /proc/self/smaps.
long ResidentKb(const void* at) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        const std::size_t dash = line.find('-');
        if (dash != std::string::npos && dash < line.find(' ') && line.find(':') > line.find(' ')) {
            inside = std::stoull(line.substr(0, dash), nullptr, 16) == reinterpret_cast<std::uintptr_t>(at);
            continue;
        }
        if (inside && line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
    }
    return -1;
}

// A file of the given name, mapped and read (or written) through.
struct MappedFile {
    unsigned char* bytes = nullptr;
    MappedFile(const std::filesystem::path& file, bool writable) {
        std::ofstream(file, std::ios::binary) << std::string(kBytes, 'x');
        const int fd = ::open(file.c_str(), O_RDONLY);
        void* p = ::mmap(nullptr, kBytes, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        bytes = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
        if (!bytes) return;
        volatile unsigned sum = 0;
        for (std::size_t i = 0; i < kBytes; i += 4096) sum = sum + bytes[i];
        if (writable) bytes[0] = 'w';
    }
    ~MappedFile() {
        if (bytes) ::munmap(bytes, kBytes);
    }
};

TEST(FontPages, ReadOnlyFontMappingsLeaveTheResidentSetOthersStay) {
    testing::TempFolder folder("qm-font-pages");
    MappedFile font(folder.Path() / "Brush Font.TTF", false);  // a blank and capitals in the name
    MappedFile collection(folder.Path() / "plain.ttc", false);
    MappedFile other(folder.Path() / "record.sqlite", false);
    MappedFile changed(folder.Path() / "changed.otf", true);
    ASSERT_TRUE(font.bytes && collection.bytes && other.bytes && changed.bytes);
    ASSERT_GT(ResidentKb(font.bytes), 0);
    ASSERT_GT(ResidentKb(collection.bytes), 0);

    EXPECT_GE(ReleaseFontPages(), 2);

    EXPECT_EQ(ResidentKb(font.bytes), 0);
    EXPECT_EQ(ResidentKb(collection.bytes), 0);
    EXPECT_GT(ResidentKb(other.bytes), 0);
    EXPECT_GT(ResidentKb(changed.bytes), 0);
    // What was written into the private copy is still there; the released pages read the file again.
    EXPECT_EQ(changed.bytes[0], 'w');
    EXPECT_EQ(font.bytes[kBytes - 1], 'x');
}

}  // namespace
}  // namespace qm
