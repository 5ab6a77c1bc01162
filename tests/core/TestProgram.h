#pragma once
// A Program over test doubles: files in memory (or a real folder for the
// dictionary), draws chosen by the test, message boxes recorded.
#include <filesystem>
#include <string>

#include "core/Program.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/Rig.h"

namespace qm::testing {

inline constexpr const char* kAppPath = "C:\\qm";

struct TestProgram : qm::testing::Rig {
    explicit TestProgram(std::filesystem::path folder = "/nonexistent-qm-folder")
        : Rig(std::move(folder), qm::testing::Files::Memory, kAppPath) {}

    headless::MemoryTextFiles& files = memoryFiles;
    Program& p = program;

    // A practice file given as UTF-8 lines, stored in code page 936 with CR LF.
    void PutLines(const std::string& relative, std::initializer_list<std::string> lines) {
        std::string bytes, line;
        for (const auto& l : lines) {
            U32ToCp936(Utf8ToU32(l), line);
            bytes += line + "\r\n";
        }
        files.Put(relative, bytes);
    }
    std::string Full(const std::string& relative) const { return p.FullPath(relative); }
};

inline std::u32string U(const std::string& utf8) { return Utf8ToU32(utf8); }

}  // namespace qm::testing
