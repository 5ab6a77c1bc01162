// Linux counterparts of the Windows queries: processors from sysconf and /proc/cpuinfo,
// the kernel version from uname, printers from CUPS, wave-output devices from ALSA.
#include <alsa/asoundlib.h>
#include <cups/cups.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "OsProbe.h"

namespace xtra {
namespace {

// Strips spaces, tabs and carriage returns at both ends; text made only of these becomes empty.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Reads leading decimal digits and moves text past them; an empty text, a non-digit start or a
// value beyond 32 bits fails and leaves text as it was.
bool ParseNumber(std::string_view& text, std::uint32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Closes an ALSA control handle on every way out.
struct CtlHandle {
    snd_ctl_t* handle = nullptr;
    ~CtlHandle() {
        if (handle) snd_ctl_close(handle);
    }
    // Opens the control device named after the card number, hw:2 for card 2.
    bool Open(int card) {
        const std::string name = "hw:" + std::to_string(card);
        return snd_ctl_open(&handle, name.c_str(), 0) >= 0;
    }
};

}  // namespace

// For "5.15.0-generic", major reads 5, the dot is skipped and minor reads 15; the rest is ignored.
// A release of "6" fails for lack of the dot, and version is written only on success.
bool ParseKernelRelease(std::string_view release, OsVersion& version) {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    if (!ParseNumber(release, major) || release.empty() || release.front() != '.') return false;
    release.remove_prefix(1);
    if (!ParseNumber(release, minor)) return false;
    version.major = major;
    version.minor = minor;
    return true;
}

std::string CpuModelFromCpuinfo(std::string_view cpuinfo) {
    // x86 names the model per processor; other architectures use other keys.
    for (const std::string_view wanted : {"model name", "Processor", "cpu model", "cpu"}) {
        std::string_view rest = cpuinfo;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            const auto colon = line.find(':');
            // The trimmed key must equal wanted exactly, so "cpu MHz" or "cpu cores" never match
            // "cpu".
            if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != wanted) continue;
            const std::string_view value = Trim(line.substr(colon + 1));
            // A key with an empty value is passed over and the search goes on.
            if (!value.empty()) return std::string(value);
        }
    }
    return {};
}

ProcessorInfo OsProbe::Processors() {
    ProcessorInfo info;
    // sysconf gives -1 on failure, which is reported as zero processors; type and level stay zero
    // on this platform.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    info.count = online > 0 ? static_cast<std::uint32_t>(online) : 0;
    std::ifstream file("/proc/cpuinfo");
    std::ostringstream text;
    // An unreadable file leaves the text empty, so the model then comes from the uname fallback
    // below.
    text << file.rdbuf();
    info.model = CpuModelFromCpuinfo(text.str());
    if (info.model.empty()) {
        utsname names{};
        // Falls back to the machine hardware name from uname, such as x86_64.
        if (uname(&names) == 0) info.model = names.machine;
    }
    return info;
}

bool OsProbe::Version(OsVersion& version) {
    utsname names{};
    if (uname(&names) != 0) return false;
    // Set before parsing, so it is written even when the release cannot be parsed and false is
    // returned.
    version.platform = kPlatformLinux;
    return ParseKernelRelease(names.release, version);
}

bool OsProbe::Printers(std::vector<std::string>& names) {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // No destinations is only a success when the scheduler answered; without one it is a
    // failed enumeration, as when the Windows spooler is not running.
    const ipp_status_t status = cupsLastError();
    // A zero count fails only with an error status other than not-found; statuses up to
    // IPP_STATUS_OK_EVENTS_COMPLETE are successes.
    const bool failed = count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND;
    for (int i = 0; i < count; ++i) {
        std::string name = dests[i].name;
        // A named instance of a destination is listed as name/instance.
        if (dests[i].instance) name += std::string("/") + dests[i].instance;
        names.push_back(std::move(name));
    }
    cupsFreeDests(count, dests);
    return !failed;
}

std::uint32_t OsProbe::WaveOutCount() {
    // Rebuilt on each count, so WaveOutName indexes the list from the latest WaveOutCount on this
    // probe.
    playbackDevices_.clear();
    int card = -1;
    // snd_card_next starts from -1 and yields -1 after the last card; cards whose control device
    // cannot be opened are skipped.
    while (snd_card_next(&card) >= 0 && card >= 0) {
        CtlHandle ctl;
        if (!ctl.Open(card)) continue;
        int device = -1;
        while (snd_ctl_pcm_next_device(ctl.handle, &device) >= 0 && device >= 0) {
            snd_pcm_info_t* info = nullptr;
            snd_pcm_info_alloca(&info);
            snd_pcm_info_set_device(info, static_cast<unsigned>(device));
            snd_pcm_info_set_subdevice(info, 0);
            snd_pcm_info_set_stream(info, SND_PCM_STREAM_PLAYBACK);
            // Capture-only devices answer ENOENT here and are no wave-output devices.
            if (snd_ctl_pcm_info(ctl.handle, info) != -ENOENT) playbackDevices_.emplace_back(card, device);
        }
    }
    // Counts every device whose playback query gave anything but ENOENT, other errors included.
    return static_cast<std::uint32_t>(playbackDevices_.size());
}

bool OsProbe::WaveOutName(std::uint32_t device, std::string& name) {
    // Device numbers are positions in the list from the last WaveOutCount; before any count the
    // list is empty and every number is out of range.
    if (device >= playbackDevices_.size()) return false;
    const auto [cardNumber, deviceNumber] = playbackDevices_[device];
    CtlHandle ctl;
    if (!ctl.Open(cardNumber)) return false;
    snd_ctl_card_info_t* card = nullptr;
    snd_ctl_card_info_alloca(&card);
    snd_pcm_info_t* info = nullptr;
    snd_pcm_info_alloca(&info);
    snd_pcm_info_set_device(info, static_cast<unsigned>(deviceNumber));
    snd_pcm_info_set_subdevice(info, 0);
    snd_pcm_info_set_stream(info, SND_PCM_STREAM_PLAYBACK);
    if (snd_ctl_card_info(ctl.handle, card) < 0 || snd_ctl_pcm_info(ctl.handle, info) < 0) return false;
    // Joins the card name and the PCM device name with ": ".
    name = std::string(snd_ctl_card_info_get_name(card)) + ": " + snd_pcm_info_get_name(info);
    return true;
}

}  // namespace xtra
