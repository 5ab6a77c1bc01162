// The command core over a fake system: command matching and every reply.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <optional>

#include "Command.h"

namespace xtra {
namespace {

using ::testing::ElementsAre;

// Stands in for SystemProbe, with each query answering from a public field the test sets. The
// defaults are one processor of type 586 at level 6, version {2, 5, 0}, an empty printer list and
// no wave devices. An empty optional makes Version or Printers report failure.
struct FakeProbe : SystemProbe {
    ProcessorInfo cpu{.count = 1, .type = 586, .level = 6, .model = ""};
    std::optional<OsVersion> version = OsVersion{2, 5, 0};
    std::optional<std::vector<std::string>> printers = std::vector<std::string>{};
    std::vector<std::optional<std::string>> devices;  // nullopt: capabilities unreadable
    // Every index passed to WaveOutName, in call order. It lets a test prove that the command
    // queried each device, including ones whose name cannot be read.
    std::vector<std::uint32_t> devicesAsked;

    ProcessorInfo Processors() override { return cpu; }
    // Copies into out only when a version is set, so a failed query leaves out untouched and only
    // the return value tells the caller.
    bool Version(OsVersion& out) override {
        if (version) out = *version;
        return version.has_value();
    }
    bool Printers(std::vector<std::string>& names) override {
        if (printers) names = *printers;
        return printers.has_value();
    }
    // Counts nullopt entries too, so an unreadable device still counts toward the total the
    // command reports.
    std::uint32_t WaveOutCount() override { return static_cast<std::uint32_t>(devices.size()); }
    bool WaveOutName(std::uint32_t device, std::string& name) override {
        devicesAsked.push_back(device);
        // Fails without touching name both for an index past the end and for a nullopt entry.
        if (device >= devices.size() || !devices[device]) return false;
        name = *devices[device];
        return true;
    }
};

// Runs a command as the binding does: the command in a 127-byte zero-filled buffer.
std::string Reply(std::string_view command, SystemProbe& probe) {
    // The zero fill terminates any command shorter than the buffer. A command of kCommandSize
    // bytes or more is cut to exactly kCommandSize with no terminator, the case
    // FullBufferWithoutTerminatorIsReadNoFurther covers directly.
    char buffer[kCommandSize] = {};
    std::memcpy(buffer, command.data(), std::min(command.size(), kCommandSize));
    char reply[kReplySize];
    // Pre-filling with 'X' means a reply RunCommand leaves unterminated fails the check below,
    // which the std::string construction after it relies on.
    std::memset(reply, 'X', sizeof reply);
    RunCommand(buffer, probe, reply);
    EXPECT_EQ(reply[kReplySize - 1], '\0') << "reply buffer not terminated";
    return std::string(reply);
}

// What any command that is not exactly one of the known words gets back.
const std::string kUnknownReply = "-1\nUnknown command,use ZIredaze(\"help\") for more information";

TEST(ScriptCommandMatching, WordsAreCaseBlindAndMustMatchInFull) {
    FakeProbe probe;
    probe.devices = {"Speakers"};
    probe.printers = std::vector<std::string>{"Laser"};
    const std::string sound = "1\nSpeakers";
    const std::string printer = "1\nLaser";
    const std::string sysinfo = "1 Processors\nPentium II/III/Pentium Pro Family\nWindows NT Version 5.0";
    struct Case {
        const char* command;
        std::string expected;
    };
    // A trailing space, a leading space, an extra letter, a line feed and the empty string all get
    // the unknown reply. So the whole text up to the terminator must equal a command word, with
    // only letter case ignored. The SYSINFO expectation comes from FakeProbe's defaults: one
    // processor, level 6, version 2.5.
    const Case cases[] = {
        {"SOUND", sound},       {"sound", sound},          {"SoUnD", sound},
        {"PRINTER", printer},   {"printer", printer},      {"SYSINFO", sysinfo},
        {"sysinfo", sysinfo},   {"SysInfo", sysinfo},      {"SYSINFO ", kUnknownReply},
        {"SYS", kUnknownReply}, {" SOUND", kUnknownReply}, {"SOUNDS", kUnknownReply},
        {"", kUnknownReply},    {"HELPME", kUnknownReply}, {"PRINTER\n", kUnknownReply},
    };
    // The command is printed in quotes so that cases differing only in whitespace can be told
    // apart in a failure.
    for (const Case& c : cases) EXPECT_EQ(Reply(c.command, probe), c.expected) << '"' << c.command << '"';
}

TEST(ScriptCommandMatching, FullBufferWithoutTerminatorIsReadNoFurther) {
    // Exactly 127 bytes on the heap: a read past the end is an AddressSanitizer error.
    auto command = std::make_unique<char[]>(kCommandSize);
    // Gives "sound" followed by 122 more 's' bytes and no zero byte. Matching must stop at
    // kCommandSize and still reject the text, because it is longer than "sound".
    std::memset(command.get(), 's', kCommandSize);
    std::memcpy(command.get(), "sound", 5);
    FakeProbe probe;
    char reply[kReplySize];
    // Views the heap block as the fixed-size array RunCommand takes, so nothing readable lies
    // after its last byte.
    RunCommand(*reinterpret_cast<char(*)[kCommandSize]>(command.get()), probe, reply);
    EXPECT_EQ(std::string(reply), kUnknownReply);
}

TEST(ScriptSoundReply, CountThenOneLinePerReadableDevice) {
    FakeProbe none;
    // With no devices the reply is just the count, with no trailing line feed.
    EXPECT_EQ(Reply("SOUND", none), "0");

    FakeProbe two;
    two.devices = {"Speakers (HD Audio)", "USB Headset"};
    EXPECT_EQ(Reply("SOUND", two), "2\nSpeakers (HD Audio)\nUSB Headset");

    FakeProbe oneFailing;
    oneFailing.devices = {"First", std::nullopt, "Third"};
    // The count of 3 includes the unreadable device, but only readable names are listed.
    // devicesAsked shows that device 1 was still asked for and that the loop went on to device 2.
    EXPECT_EQ(Reply("SOUND", oneFailing), "3\nFirst\nThird");
    EXPECT_THAT(oneFailing.devicesAsked, ElementsAre(0u, 1u, 2u));
}

TEST(ScriptPrinterReply, CountThenNamesOrEmptyOnFailure) {
    FakeProbe none;
    EXPECT_EQ(Reply("PRINTER", none), "0");

    FakeProbe two;
    two.printers = std::vector<std::string>{"Office Laser", "PDF"};
    EXPECT_EQ(Reply("PRINTER", two), "2\nOffice Laser\nPDF");

    FakeProbe failing;
    failing.printers.reset();
    // A failed printer enumeration empties the whole reply, count line included.
    EXPECT_EQ(Reply("PRINTER", failing), "");
}

TEST(ScriptSysinfoReply, ProcessorAndSystemLinesFollowThePlatform) {
    struct Case {
        std::uint32_t platform, major, minor, type;
        std::uint16_t level;
        const char* processorLine;
        const char* systemLine;
    };
    // For platforms 0 and 1 and for platform 2 before version 4, the processor line follows the
    // type. Only platform 2 adds " Family" to the 486 line. Platform 3 leaves both lines empty,
    // yet the count line stays.
    const Case cases[] = {
        {0, 3, 11, 386, 0, "INTEL 386", "Windows 3.X Version 3.11"},
        {0, 3, 10, 486, 0, "INTEL 486", "Windows 3.X Version 3.10"},
        {0, 3, 1, 586, 0, "INTEL Pentium Family", "Windows 3.X Version 3.1"},
        {1, 4, 10, 386, 6, "INTEL 386", "Windows 9x Version 4.10"},
        {1, 4, 0, 486, 6, "INTEL 486", "Windows 9x Version 4.0"},
        {1, 4, 90, 586, 3, "INTEL Pentium Family", "Windows 9x Version 4.90"},
        {2, 3, 51, 386, 6, "INTEL 386", "Windows NT Version 3.51"},
        {2, 3, 51, 486, 6, "INTEL 486 Family", "Windows NT Version 3.51"},
        {2, 3, 5, 8664, 6, "INTEL Pentium Family", "Windows NT Version 3.5"},
        // From 4.0 on the level decides, whatever the type says.
        {2, 4, 0, 586, 3, "INTEL 386", "Windows NT Version 4.0"},
        {2, 4, 0, 386, 4, "INTEL 486 Family", "Windows NT Version 4.0"},
        {2, 5, 1, 386, 5, "Pentium/586 Family", "Windows NT Version 5.1"},
        {2, 5, 0, 386, 6, "Pentium II/III/Pentium Pro Family", "Windows NT Version 5.0"},
        {2, 10, 0, 8664, 25, "Pentium II/III/Pentium Pro Family", "Windows NT Version 10.0"},
        {3, 10, 0, 586, 6, "", ""},
    };
    for (const Case& c : cases) {
        FakeProbe probe;
        // Every case uses four processors and a model string the expected lines never contain,
        // which shows the model is unused on these platforms.
        probe.cpu = {.count = 4, .type = c.type, .level = c.level, .model = "ignored on Windows"};
        probe.version = OsVersion{c.platform, c.major, c.minor};
        EXPECT_EQ(Reply("SYSINFO", probe), std::string("4 Processors\n") + c.processorLine + "\n" + c.systemLine)
            << "platform " << c.platform << " version " << c.major << "." << c.minor << " type " << c.type << " level "
            << c.level;
    }
}

TEST(ScriptSysinfoReply, OneLevelSixProcessorOnVersion5) {
    FakeProbe probe;
    probe.cpu = {.count = 1, .type = 586, .level = 6, .model = ""};
    probe.version = OsVersion{2, 5, 0};
    EXPECT_EQ(Reply("SYSINFO", probe), "1 Processors\nPentium II/III/Pentium Pro Family\nWindows NT Version 5.0");
}

// On kPlatformLinux the processor line is the model text verbatim, and the system line is "Linux
// Version major.minor".
TEST(ScriptSysinfoReply, LinuxRowNamesTheModelAndKernel) {
    FakeProbe probe;
    probe.cpu = {.count = 16, .type = 0, .level = 0, .model = "AMD Ryzen 7 7840U w/ Radeon 780M Graphics"};
    probe.version = OsVersion{kPlatformLinux, 6, 1};
    EXPECT_EQ(Reply("SYSINFO", probe), "16 Processors\nAMD Ryzen 7 7840U w/ Radeon 780M Graphics\nLinux Version 6.1");
}

TEST(ScriptSysinfoReply, EmptyWhenTheVersionCannotBeRead) {
    FakeProbe probe;
    probe.version.reset();
    // Processor data is available here, yet a failed version query still empties the whole reply.
    EXPECT_EQ(Reply("SYSINFO", probe), "");
}

// Lets the expected help text be written as UTF-8 in the source while the reply itself stays in
// GBK. The output is sized at twice the input: a one-byte GBK character becomes one UTF-8 byte and
// a two-byte one at most three.
std::string GbkToUtf8(const std::string& gbk) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in = gbk;
    std::string out(in.size() * 2, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    EXPECT_NE(converted, static_cast<std::size_t>(-1)) << "not valid GBK";
    // outLeft is the unwritten tail of out, which is trimmed so that only the converted bytes
    // remain.
    out.resize(out.size() - outLeft);
    return out;
}

TEST(ScriptHelpReply, FourGbkLinesThatFitTheReplyBuffer) {
    FakeProbe probe;
    for (const char* command : {"HELP", "help", "Help"}) {
        const std::string reply = Reply(command, probe);
        // The size limit is checked on the GBK bytes themselves, the form the reply buffer holds.
        EXPECT_LE(reply.size(), kReplySize - 1);
        EXPECT_EQ(GbkToUtf8(reply),
                  "HW detector命令帮助:\n"
                  "ZIRedaze SOUND:检测声卡;\t返回第一行是声卡个数,以下各行是各个声卡的名称\n"
                  "ZIRedaze PRINTER:检测打印机;\t返回第一行是打印机个数,以下各行是各个打印机名称\n"
                  "ZIRedaze SYSINFO:检测系统;\t返回处理器个数及其类型,系统版本\n")
            << command;
    }
}

// Splits a reply into its lines.
std::vector<std::string> Lines(const std::string& reply) {
    // Always yields at least one element. Text ending in a line feed gives an empty last element,
    // and "" gives {""}.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = reply.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(reply.substr(start, end - start));
    lines.push_back(reply.substr(start));
    return lines;
}

TEST(ScriptLongReplies, CutAfterTheLastWholeLineThatFits) {
    FakeProbe probe;
    std::vector<std::string> names;
    // Every name is 33 characters long, for example "Wave device number 100 ..........". Each kept
    // name therefore costs 34 bytes with its line feed. After "20", (255 - 2) / 34 = 7 names fit,
    // using 240 bytes, and an eighth would need 274.
    for (int i = 0; i < 20; ++i) names.push_back("Wave device number " + std::to_string(100 + i) + " ..........");
    for (const std::string& name : names) probe.devices.emplace_back(name);
    // Printers get the same names, so both commands face identical lengths.
    probe.printers = names;

    for (const char* command : {"SOUND", "PRINTER"}) {
        const std::string reply = Reply(command, probe);
        ASSERT_LE(reply.size(), kReplySize - 1) << command;
        const std::vector<std::string> lines = Lines(reply);
        ASSERT_GE(lines.size(), 2u) << command;
        // The count still says 20 even though only seven names follow it.
        EXPECT_EQ(lines[0], "20") << "the count still tells how many there are";
        const std::vector<std::string> kept(lines.begin() + 1, lines.end());
        EXPECT_EQ(kept, std::vector<std::string>(names.begin(), names.begin() + kept.size()))
            << command << ": only whole names, in order";
        // Names of one length: exactly as many as fit after "20".
        EXPECT_EQ(kept.size(), (kReplySize - 1 - 2) / (names[0].size() + 1)) << command;
    }
}

TEST(ScriptLongReplies, ANameTooLongForAnyReplyLeavesOnlyTheCount) {
    FakeProbe probe;
    probe.printers = std::vector<std::string>{std::string(300, 'P'), "Short"};
    // The 300-byte name cannot fit, and the reply stops there, so "Short" is left out although it
    // would fit. Cutting ends the list and does not skip ahead.
    EXPECT_EQ(Reply("PRINTER", probe), "2");

    FakeProbe exact;  // "1", a line feed and 253 bytes make exactly 255
    exact.devices = {std::string(253, 'S')};
    // "1", a line feed and 253 bytes make 255, which fits. With 254 bytes the total is 256, one
    // too many, so only the count is left.
    EXPECT_EQ(Reply("SOUND", exact), "1\n" + std::string(253, 'S'));
    exact.devices = {std::string(254, 'S')};
    EXPECT_EQ(Reply("SOUND", exact), "1");
}

TEST(ScriptReplyBuffer, ZeroFilledAfterTheReply) {
    FakeProbe probe;
    // The rest of the array after "sound" is zero-filled by the initializer.
    char command[kCommandSize] = "sound";
    char reply[kReplySize];
    std::memset(reply, 'X', sizeof reply);
    RunCommand(command, probe, reply);
    EXPECT_EQ(reply[0], '0');
    // Every byte after the reply must be zero, not only the terminator, so none of the 'X' fill
    // survives.
    for (std::size_t i = 1; i < kReplySize; ++i) ASSERT_EQ(reply[i], '\0') << "byte " << i;
}

}  // namespace
}  // namespace xtra
