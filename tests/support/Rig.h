#pragma once
// A program context on the headless back end: fake clock and random draws,
// recorded media, beeps and windows, a fake mixer and pointer, practice
// files in memory or on disk.
#include <filesystem>
#include <memory>

#include "core/Program.h"
#include "platform/FileReports.h"
#include "platform/TextFiles.h"
#include "platform/headless/FakeMixer.h"
#include "platform/headless/Headless.h"

namespace qm::testing {

enum class Files { Memory, Disk };

struct Rig {
    // appPath: the program folder as the screens write it, when it differs
    // from the real folder (a Windows-style "C:\\qm", say).
    explicit Rig(std::filesystem::path folder = "/qm-test", Files files = Files::Memory, std::string appPath = {})
        : assets(folder, appPath),
          memoryFiles(assets, reports),
          diskFiles(assets, reports),
          reports(assets, system),
          windows(backend),
          program(Services{clock, random, system, media,
                           files == Files::Memory ? static_cast<ITextFiles&>(memoryFiles) : diskFiles, windows, assets,
                           reports, mixer, cursor},
                  appPath.empty() ? folder.string() : appPath) {}

    AssetResolver assets;
    headless::FakeClock clock;
    headless::FakeRandom random;
    headless::RecordingSystem system;
    headless::RecordingMedia media;
    headless::MemoryTextFiles memoryFiles;
    DiskTextFiles diskFiles;
    FileReports reports;  // the program's own: stderr, and message boxes into `system`
    headless::FakeMixer mixer;
    headless::FakeCursor cursor;
    headless::HeadlessBackend backend;
    WindowManager windows;
    Program program;
};

}  // namespace qm::testing
