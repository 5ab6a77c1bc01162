// The Windows system queries, called as the replies need them.
// windows.h first: the other two rely on its types.
#include <windows.h>

#include <mmsystem.h>
#include <winspool.h>

#include <cstring>

#include "OsProbe.h"

namespace xtra {

// Pin the sizes of the ANSI records passed to GetVersionExA and waveOutGetDevCapsA.
static_assert(sizeof(OSVERSIONINFOA) == 148);
static_assert(sizeof(WAVEOUTCAPSA) == 52);

ProcessorInfo OsProbe::Processors() {
    SYSTEM_INFO system;
    std::memset(&system, 0, sizeof system);
    GetSystemInfo(&system);
    ProcessorInfo info;
    // Only count, type and level are filled; model stays empty, and the reply uses it only for the
    // Linux platform.
    info.count = system.dwNumberOfProcessors;
    info.type = system.dwProcessorType;
    info.level = system.wProcessorLevel;
    return info;
}

bool OsProbe::Version(OsVersion& version) {
    OSVERSIONINFOA record;
    std::memset(&record, 0, sizeof record);
    // GetVersionExA requires the record size to be filled in before the call.
    record.dwOSVersionInfoSize = sizeof record;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&record)) return false;
#pragma GCC diagnostic pop
    version.platform = record.dwPlatformId;
    version.major = record.dwMajorVersion;
    version.minor = record.dwMinorVersion;
    return true;
}

bool OsProbe::Printers(std::vector<std::string>& names) {
    // One fixed buffer: when the records do not all fit the enumeration fails.
    alignas(8) BYTE buffer[1024];
    std::memset(buffer, 0, sizeof buffer);
    char emptyName[1] = {'\0'};
    DWORD needed = 0;
    DWORD returned = 0;
    // Level 1 records under an empty name; a list needing more than 1024 bytes makes EnumPrintersA
    // fail, which returns false.
    if (!EnumPrintersA(PRINTER_ENUM_NAME, emptyName, 1, buffer, sizeof buffer, &needed, &returned)) return false;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_1A*>(buffer);
    // Null names become empty strings, so the count and the names stay in step.
    for (DWORD i = 0; i < returned; ++i) names.emplace_back(printers[i].pName ? printers[i].pName : "");
    return true;
}

// Device numbers below this count are the ones WaveOutName accepts.
std::uint32_t OsProbe::WaveOutCount() { return waveOutGetNumDevs(); }

bool OsProbe::WaveOutName(std::uint32_t device, std::string& name) {
    WAVEOUTCAPSA caps;
    std::memset(&caps, 0, sizeof caps);
    if (waveOutGetDevCapsA(device, &caps, sizeof caps) != MMSYSERR_NOERROR) return false;
    // szPname need not end in a zero, so its length is bounded by the array size.
    name.assign(caps.szPname, strnlen(caps.szPname, sizeof caps.szPname));
    return true;
}

}  // namespace xtra
