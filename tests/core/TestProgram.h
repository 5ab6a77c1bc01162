#pragma once
// A Program over test doubles: files in memory (or a real folder for the
// dictionary), draws chosen by the test, message boxes recorded.
#include <filesystem>
#include <string>

#include "core/Program.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/Cp936Lines.h"
#include "support/Rig.h"

namespace qm::testing {

inline constexpr const char* kAppPath = "C:\\qm";

struct TestProgram : qm::testing::Rig {
    explicit TestProgram(std::filesystem::path folder = "/nonexistent-qm-folder")
        : Rig(std::move(folder), qm::testing::Files::Memory, kAppPath) {}

    headless::MemoryTextFiles& files = memoryFiles;
    Program& p = program;

    // A practice file given as UTF-8 lines, stored in code page 936 with CR LF.
    void PutLines(const std::string& relative, const std::vector<std::string>& lines) {
        files.Put(relative, Cp936Lines(lines));
    }
    std::string Full(const std::string& relative) const { return p.FullPath(relative); }
};

inline std::u32string U(const std::string& utf8) { return Utf8ToU32(utf8); }

}  // namespace qm::testing
