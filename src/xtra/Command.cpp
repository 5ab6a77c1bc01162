#include "Command.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace xtra {
namespace {

// Builds a reply in the caller's 256-byte buffer. A line that does not fit whole is left
// out together with every line after it, so the reply always ends at a line boundary.
class ReplyBuilder {
public:
    explicit ReplyBuilder(char (&buffer)[kReplySize]) : buffer_(buffer) { std::memset(buffer_, 0, kReplySize); }

    // Appends raw text if all of it fits.
    bool Append(std::string_view text) {
        if (full_ || text.size() > kReplySize - 1 - length_) {
            full_ = true;
            return false;
        }
        std::memcpy(buffer_ + length_, text.data(), text.size());
        length_ += text.size();
        return true;
    }

    // Appends a line feed and the line, or nothing if the two do not fit.
    bool AppendLine(std::string_view line) {
        if (full_ || line.size() + 1 > kReplySize - 1 - length_) {
            full_ = true;
            return false;
        }
        buffer_[length_++] = '\n';
        return Append(line);
    }

private:
    char* buffer_;
    std::size_t length_ = 0;
    bool full_ = false;
};

std::string Decimal(unsigned long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llu", value);
    return text;
}

std::string VersionLine(const char* system, const OsVersion& version) {
    return std::string(system) + " Version " + Decimal(version.major) + "." + Decimal(version.minor);
}

// Processor family on Windows 3.x and 9x, and on NT before 4.0 (only the 486 line differs).
std::string ProcessorByType(std::uint32_t type, const char* line486) {
    if (type == 386) return "INTEL 386";
    if (type == 486) return line486;
    return "INTEL Pentium Family";
}

std::string ProcessorByLevel(std::uint16_t level) {
    switch (level) {
        case 3: return "INTEL 386";
        case 4: return "INTEL 486 Family";
        case 5: return "Pentium/586 Family";
        default: return "Pentium II/III/Pentium Pro Family";
    }
}

void ReplySysinfo(SystemProbe& probe, ReplyBuilder& reply) {
    const ProcessorInfo cpu = probe.Processors();
    OsVersion version;
    if (!probe.Version(version)) return;

    std::string processorLine;
    std::string systemLine;
    switch (version.platform) {
        case 0:
            processorLine = ProcessorByType(cpu.type, "INTEL 486");
            systemLine = VersionLine("Windows 3.X", version);
            break;
        case 1:
            processorLine = ProcessorByType(cpu.type, "INTEL 486");
            systemLine = VersionLine("Windows 9x", version);
            break;
        case 2:
            processorLine =
                version.major < 4 ? ProcessorByType(cpu.type, "INTEL 486 Family") : ProcessorByLevel(cpu.level);
            systemLine = VersionLine("Windows NT", version);
            break;
        case kPlatformLinux:
            processorLine = cpu.model;
            systemLine = VersionLine("Linux", version);
            break;
        default: break;  // an unknown platform leaves both lines empty
    }
    reply.Append(Decimal(cpu.count) + " Processors");
    reply.AppendLine(processorLine);
    reply.AppendLine(systemLine);
}

void ReplyPrinter(SystemProbe& probe, ReplyBuilder& reply) {
    std::vector<std::string> names;
    if (!probe.Printers(names)) return;
    reply.Append(Decimal(names.size()));
    for (const std::string& name : names)
        if (!reply.AppendLine(name)) break;
}

void ReplySound(SystemProbe& probe, ReplyBuilder& reply) {
    const std::uint32_t count = probe.WaveOutCount();
    reply.Append(Decimal(count));
    std::string name;
    for (std::uint32_t device = 0; device < count; ++device) {
        if (!probe.WaveOutName(device, name)) continue;  // left out, but still counted
        if (!reply.AppendLine(name)) break;
    }
}

// The help texts are stored as code page 936 bytes.
constexpr std::string_view kHelp =
    "HW detector"
    "\xc3\xfc\xc1\xee\xb0\xef\xd6\xfa"  // 命令帮助
    ":\n"
    "ZIRedaze SOUND:"
    "\xbc\xec\xb2\xe2\xc9\xf9\xbf\xa8"  // 检测声卡
    ";\t"
    "\xb7\xb5\xbb\xd8\xb5\xda\xd2\xbb\xd0\xd0\xca\xc7\xc9\xf9\xbf\xa8\xb8\xf6\xca\xfd"  // 返回第一行是声卡个数
    ","
    "\xd2\xd4\xcf\xc2\xb8\xf7\xd0\xd0\xca\xc7\xb8\xf7\xb8\xf6\xc9\xf9\xbf\xa8\xb5\xc4\xc3\xfb\xb3"
    "\xc6"  // 以下各行是各个声卡的名称
    "\n"
    "ZIRedaze PRINTER:"
    "\xbc\xec\xb2\xe2\xb4\xf2\xd3\xa1\xbb\xfa"  // 检测打印机
    ";\t"
    "\xb7\xb5\xbb\xd8\xb5\xda\xd2\xbb\xd0\xd0\xca\xc7\xb4\xf2\xd3\xa1\xbb\xfa\xb8\xf6\xca\xfd"  // 返回第一行是打印机个数
    ","
    "\xd2\xd4\xcf\xc2\xb8\xf7\xd0\xd0\xca\xc7\xb8\xf7\xb8\xf6\xb4\xf2\xd3\xa1\xbb\xfa\xc3\xfb\xb3"
    "\xc6"  // 以下各行是各个打印机名称
    "\n"
    "ZIRedaze SYSINFO:"
    "\xbc\xec\xb2\xe2\xcf\xb5\xcd\xb3"  // 检测系统
    ";\t"
    "\xb7\xb5\xbb\xd8\xb4\xa6\xc0\xed\xc6\xf7\xb8\xf6\xca\xfd\xbc\xb0\xc6\xe4\xc0\xe0\xd0\xcd"  // 返回处理器个数及其类型
    ","
    "\xcf\xb5\xcd\xb3\xb0\xe6\xb1\xbe"  // 系统版本
    "\n";
static_assert(kHelp.size() < kReplySize);

constexpr std::string_view kUnknown = "-1\nUnknown command,use ZIredaze(\"help\") for more information";

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Case-blind comparison of the whole command with an upper-case word. Reads no further
// than the command buffer, which need not hold a terminating zero.
bool IsCommand(const char (&command)[kCommandSize], std::string_view word) {
    std::size_t i = 0;
    for (; i < kCommandSize && i < word.size(); ++i)
        if (AsciiUpper(command[i]) != word[i]) return false;
    return i == kCommandSize || command[i] == '\0';
}

}  // namespace

void RunCommand(const char (&command)[kCommandSize], SystemProbe& probe, char (&reply)[kReplySize]) {
    ReplyBuilder builder(reply);
    if (IsCommand(command, "SOUND"))
        ReplySound(probe, builder);
    else if (IsCommand(command, "PRINTER"))
        ReplyPrinter(probe, builder);
    else if (IsCommand(command, "SYSINFO"))
        ReplySysinfo(probe, builder);
    else if (IsCommand(command, "HELP"))
        builder.Append(kHelp);
    else
        builder.Append(kUnknown);
}

}  // namespace xtra
