// Parsing behind the Linux probe's SYSINFO lines.
#include <gtest/gtest.h>

#include "OsProbe.h"

namespace xtra {
namespace {

TEST(ScriptKernelRelease, MajorAndMinorFromTheReleaseText) {
    struct Case {
        const char* release;
        bool ok;
        std::uint32_t major, minor;
    };
    // Success needs digits, a dot and more digits at the start; anything after the minor number is
    // ignored, so "6.10-rc1" gives 6 and 10.
    const Case cases[] = {
        {"6.1.0-18-amd64", true, 6, 1},
        {"5.15.153.1-microsoft-standard-WSL2", true, 5, 15},
        {"4.19", true, 4, 19},
        {"6.10-rc1", true, 6, 10},
        {"6", false, 0, 0},
        {"6.", false, 0, 0},
        {"v6.1", false, 0, 0},
        {"", false, 0, 0},
        {"99999999999.1", false, 0, 0},  // does not fit the version fields
    };
    for (const Case& c : cases) {
        // The starting values of 77 show that a successful parse really writes both fields.
        OsVersion version{kPlatformLinux, 77, 77};
        EXPECT_EQ(ParseKernelRelease(c.release, version), c.ok) << c.release;
        if (c.ok) {
            EXPECT_EQ(version.major, c.major) << c.release;
            EXPECT_EQ(version.minor, c.minor) << c.release;
        }
    }
}

TEST(ScriptCpuModel, NamedByTheFirstKeyTheArchitectureUses) {
    const char* x86 =
        "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 142\n"
        "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz  \nstepping\t: 10\n\n"
        "processor\t: 1\nmodel name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n";
    // The first "model name" wins and its trailing blanks are cut; the second processor's line is
    // never used.
    EXPECT_EQ(CpuModelFromCpuinfo(x86), "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz");

    const char* armv7 = "processor\t: 0\nBogoMIPS\t: 38.40\n\nProcessor\t: ARMv7 Processor rev 4 (v7l)\n";
    EXPECT_EQ(CpuModelFromCpuinfo(armv7), "ARMv7 Processor rev 4 (v7l)");

    const char* power = "processor\t: 0\ncpu\t\t: POWER9 (raw), altivec supported\n";
    EXPECT_EQ(CpuModelFromCpuinfo(power), "POWER9 (raw), altivec supported");

    // aarch64 names no model; the probe falls back to the machine name.
    const char* aarch64 = "processor\t: 0\nBogoMIPS\t: 50.00\nCPU implementer\t: 0x41\n";
    EXPECT_EQ(CpuModelFromCpuinfo(aarch64), "");
    // A key whose value is only blanks counts as no model.
    EXPECT_EQ(CpuModelFromCpuinfo("model name\t:   \n"), "");
}

}  // namespace
}  // namespace xtra
