// An own text file on arbitrary contents: read through the window's file
// reader (from an in-memory file), decoded as UTF-8 or GB18030, then cleaned,
// checked and laid out as the own-text window does. A file with a NUL byte is
// refused; any other decodes to valid characters with no stand-in for a byte
// that is no character (unless the file wrote the stand-in itself in UTF-8).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "OwnTextChecks.h"

using namespace qm;
using qm::fuzz::Require;

namespace {

// The bytes through ReadOwnTextFile, as the window reads a chosen file.
std::string ThroughTheReader(const std::string& bytes) {
    static const int fd = memfd_create("qm-own-text", MFD_CLOEXEC);
    Require(fd >= 0, "no in-memory file");
    Require(ftruncate(fd, 0) == 0 && pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
            "writing the in-memory file");
    std::string read;
    const OwnFileRead r = ReadOwnTextFile("/proc/self/fd/" + std::to_string(fd), read);
    Require(r == OwnFileRead::Read, "a small regular file not read");
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = ThroughTheReader(std::string(reinterpret_cast<const char*>(data), size));
    Require(bytes.size() == size && bytes.compare(0, size, reinterpret_cast<const char*>(data), size) == 0,
            "the reader changed the file");

    bool badBytes = false;
    const std::optional<std::u32string> text = DecodeOwnText(bytes, badBytes);
    if (bytes.find('\0') != std::string::npos) {
        Require(!text, "a binary file decoded");
        return 0;
    }
    Require(text.has_value(), "a text file refused");
    const bool wroteStandIn = bytes.find("\xEF\xBF\xBD") != std::string::npos;
    for (char32_t c : *text) {
        Require(qm::fuzz::AValidCharacter(c), "an invalid character decoded");
        Require(c != 0xFFFD || wroteStandIn, "a stand-in for a byte that is no character");
    }
    // A file that is whole GB18030 (and not UTF-8) reads as GB18030 does,
    // with nothing left out.
    const std::string body = bytes.substr(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    if (Utf8ToU32(body).find(U'\uFFFD') != std::u32string::npos && !wroteStandIn) {
        if (const std::optional<std::u32string> gb = qm::fuzz::Gb18030ByIconv(body)) {
            Require(!badBytes, "a whole GB18030 file said to hold bytes that are no character");
            Require(*gb == *text, "a GB18030 file read differently", U32ToUtf8(*text));
        }
    }
    qm::fuzz::CheckOwnTextSteps(*text, U"文章.txt");
    qm::fuzz::CheckOwnTextSteps(*text, {});
    return 0;
}
