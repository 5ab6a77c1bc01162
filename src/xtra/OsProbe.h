// The system queries of the running platform: Windows API calls in ProbeWindows.cpp,
// their Linux counterparts in ProbeLinux.cpp. Each ZIRedaze call uses a fresh probe.
#pragma once

#include <string_view>

#include "Command.h"

namespace xtra {

class OsProbe final : public SystemProbe {
public:
    ProcessorInfo Processors() override;
    bool Version(OsVersion& version) override;
    bool Printers(std::vector<std::string>& names) override;
    std::uint32_t WaveOutCount() override;
    bool WaveOutName(std::uint32_t device, std::string& name) override;

private:
    // Playback devices found by WaveOutCount, as (card, device) numbers (Linux only).
    std::vector<std::pair<int, int>> playbackDevices_;
};

#if !defined(_WIN32)
// "6.1.0-18-amd64" → 6, 1. False when the release does not start with two numbers.
bool ParseKernelRelease(std::string_view release, OsVersion& version);
// The processor's name from the text of /proc/cpuinfo, or empty when it names none.
std::string CpuModelFromCpuinfo(std::string_view cpuinfo);
#endif

}  // namespace xtra
