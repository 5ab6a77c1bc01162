#include "platform/Media.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/FileReports.h"
#include "platform/Strings.h"

namespace qm {

// ---- command texts ----------------------------------------------------------

namespace {

std::string Trim(std::string_view s) { return std::string(TrimBlanks(s)); }

// A device name may be quoted when it holds blanks.
std::string Unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

MediaCommands::MediaCommands(const AssetResolver& resolver, IMusicPlayer& music, ISoundPlayer& sounds,
                             IFileReports& reports)
    : resolver_(resolver), music_(music), sounds_(sounds), reports_(reports) {}

MediaCommands::~MediaCommands() {
    for (const Device& d : devices_)
        if (d.handle >= 0) music_.Close(d.handle);
}

std::string MediaCommands::Key(const std::string& name) const {
    auto rel = resolver_.Normalise(name);
    return rel ? AsciiLower(*rel) : std::string();
}

MediaCommands::Device* MediaCommands::Find(const std::string& name) {
    for (Device& d : devices_)
        if (EqualsIgnoringCase(d.alias, name)) return &d;
    const std::string key = Key(name);
    if (key.empty()) return nullptr;
    for (Device& d : devices_)
        if (d.element == key) return &d;
    return nullptr;
}

const MediaCommands::Device* MediaCommands::Find(const std::string& name) const {
    return const_cast<MediaCommands*>(this)->Find(name);
}

bool MediaCommands::IsOpen(const std::string& name) const { return Find(name) != nullptr; }

void MediaCommands::SetOutputVolume(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    music_.SetVolume(fraction);
    sounds_.SetVolume(fraction);
}

void MediaCommands::SendCommand(const std::string& command) {
    const std::string text = Trim(command);
    const std::size_t sp = text.find(' ');
    if (sp == std::string::npos) return;
    const std::string verb = AsciiLower(text.substr(0, sp));
    std::string rest = Trim(text.substr(sp + 1));

    if (verb == "open") {
        // "open <file> alias <name>": the file name may itself contain blanks.
        std::string alias;
        const std::string lowered = AsciiLower(rest);
        const std::size_t at = lowered.rfind(" alias ");
        if (at != std::string::npos) {
            alias = Unquote(Trim(rest.substr(at + 7)));
            rest = Trim(rest.substr(0, at));
        }
        const std::string file = Unquote(rest);
        if (Find(file) || (!alias.empty() && Find(alias))) return;  // already open
        const std::string key = Key(file);
        if (key.empty()) return;
        Device d;
        d.alias = alias;
        d.element = key;
        if (auto midi = Read(file, AssetKind::Music))
            d.handle = music_.Open(std::make_shared<const FileBytes>(FileBytes{file, std::move(*midi)}));
        devices_.push_back(d);
        return;
    }
    if (verb == "play") {
        if (Device* d = Find(Unquote(rest)); d && d->handle >= 0) music_.Play(d->handle);
        return;
    }
    if (verb == "seek") {
        // "seek <device> to start"
        const std::string_view suffix = " to start";
        if (rest.size() <= suffix.size() || !EndsWithIgnoringCase(rest, suffix)) return;
        if (Device* d = Find(Unquote(Trim(rest.substr(0, rest.size() - suffix.size())))); d && d->handle >= 0)
            music_.SeekToStart(d->handle);
        return;
    }
    if (verb == "close") {
        Device* d = Find(Unquote(rest));
        if (!d) return;
        if (d->handle >= 0) music_.Close(d->handle);
        devices_.erase(devices_.begin() + (d - devices_.data()));
        return;
    }
}

void MediaCommands::PlaySound(const std::string& path, bool async) {
    if (auto wav = Read(path, AssetKind::Sound)) sounds_.Play(FileBytes{path, std::move(*wav)}, async);
}

std::optional<std::string> MediaCommands::Read(const std::string& path, AssetKind kind) {
    return ReadAsset(resolver_, reports_, path, kind);
}

void WaitForSound(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, kLongestSoundWait)));
}

// ---- WAV header -------------------------------------------------------------

namespace {

std::uint32_t Le32(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
std::uint16_t Le16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }

// Sample rates a sound may have; a header outside them is damaged.
constexpr std::uint32_t kLowestRate = 1000, kHighestRate = 768000;

// Walks the chunks of a file of `fileSize` bytes; read(offset, into, count)
// fills `into` from the file. The data chunk counts only with the bytes the
// file really holds after its header, whatever size the header claims.
template <class Read>
std::optional<double> ParseWav(std::uint64_t fileSize, Read read) {
    unsigned char riff[12];
    if (fileSize < 12 || !read(0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint64_t bytesPerSecond = 0;
    std::uint64_t pos = 12;
    while (pos + 8 <= fileSize) {
        unsigned char hdr[8];
        if (!read(pos, hdr, 8)) return std::nullopt;
        const std::uint64_t size = Le32(hdr + 4);
        pos += 8;
        const std::uint64_t held = std::min(size, fileSize - pos);
        if (std::memcmp(hdr, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (held < 16 || !read(pos, fmt, 16)) return std::nullopt;
            const std::uint16_t format = Le16(fmt), channels = Le16(fmt + 2), blockAlign = Le16(fmt + 12);
            const std::uint32_t sampleRate = Le32(fmt + 4), byteRate = Le32(fmt + 8);
            // Uncompressed samples only (integer, float, or the extensible header of either).
            if (format != 1 && format != 3 && format != 0xFFFE) return std::nullopt;
            if (channels == 0 || blockAlign == 0 || sampleRate < kLowestRate || sampleRate > kHighestRate ||
                byteRate != std::uint64_t{sampleRate} * blockAlign)
                return std::nullopt;
            bytesPerSecond = byteRate;
        } else if (std::memcmp(hdr, "data", 4) == 0) {
            // The sound lasts as long as the samples the file holds: a writer
            // that streams leaves the size at its largest, and a cut file has
            // fewer than it says. The game waits this long for its shot sounds.
            if (bytesPerSecond == 0) return std::nullopt;  // no format before the samples
            return static_cast<double>(held) / static_cast<double>(bytesPerSecond);
        }
        pos += size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> WavDurationOf(std::string_view bytes) {
    return ParseWav(bytes.size(), [bytes](std::uint64_t offset, unsigned char* into, std::size_t count) {
        if (offset > bytes.size() || bytes.size() - offset < count) return false;
        std::memcpy(into, bytes.data() + offset, count);
        return true;
    });
}

}  // namespace qm
