#pragma once
// A Program over test doubles: files in memory (or a real folder for the
// dictionary), draws chosen by the test, message boxes recorded.
#include <filesystem>
#include <string>

#include "core/Program.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"

namespace qm::test {

inline constexpr const char* kAppPath = "C:\\qm";

struct TestProgram {
    explicit TestProgram(std::filesystem::path folder = "/nonexistent-qm-folder")
        : assets(std::move(folder), kAppPath), files(assets) {}

    headless::FakeClock clock;
    headless::FakeRandom random;
    headless::RecordingSystem system;
    headless::RecordingMedia media;
    AssetResolver assets;
    headless::MemoryTextFiles files;
    headless::HeadlessBackend backend;
    WindowManager windows{backend};
    Program p{Services{clock, random, system, media, files, windows, assets}, kAppPath};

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

}  // namespace qm::test
