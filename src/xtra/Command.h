// The command core of ZIRedaze: a command word in, a reply text out, over the
// system queries of SystemProbe. Knows nothing of the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xtra {

inline constexpr std::size_t kCommandSize = 127;  // the host converts the argument into this
inline constexpr std::size_t kReplySize = 256;    // 255 bytes of text and the terminating zero

// Our own platform number for Linux in OsVersion::platform; 0, 1 and 2 are the Windows ones.
inline constexpr std::uint32_t kPlatformLinux = 0x4C4E5800;

struct ProcessorInfo {
    std::uint32_t count = 0;
    std::uint32_t type = 0;   // 386, 486, 586 …
    std::uint16_t level = 0;  // 3, 4, 5, 6 …
    std::string model;        // the CPU's own name, where the platform reports one
};

struct OsVersion {
    std::uint32_t platform = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

class SystemProbe {
public:
    virtual ~SystemProbe() = default;
    virtual ProcessorInfo Processors() = 0;
    virtual bool Version(OsVersion& version) = 0;
    // False when the printers cannot be enumerated.
    virtual bool Printers(std::vector<std::string>& names) = 0;
    virtual std::uint32_t WaveOutCount() = 0;
    // False when the device's capabilities cannot be read.
    virtual bool WaveOutName(std::uint32_t device, std::string& name) = 0;
};

// `command` may fill all 127 bytes without a terminating zero. `reply` is zero-filled and
// then receives the reply; a reply that would pass 255 bytes keeps only the lines that fit.
void RunCommand(const char (&command)[kCommandSize], SystemProbe& probe, char (&reply)[kReplySize]);

}  // namespace xtra
