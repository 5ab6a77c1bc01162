// The learner's choices kept between runs in the user's config folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Settings.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using qm::KeptChoices;
using qm::SettingsFile;

namespace {

// Writes the text byte for byte, making any missing folders first, so a test can lay down exactly
// the bytes it wants the reader to meet, carriage returns and NUL bytes included.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Counts newline characters, so a message of one line ending in '\n' counts as 1, and a message
// with no newline at its end counts as 0.
int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(Settings, EveryChoiceComesBackAsWritten) {
    qm::testing::TempFolder dir("qm-settings");
    std::ostringstream errors;
    SettingsFile file(dir.Path() / "qm" / "settings.conf", errors);  // the folder is made on writing
    // Each set of choices is written and then read back through the same SettingsFile; each write
    // replaces the one before, so every read must see only the latest.
    for (const KeptChoices& c : {KeptChoices{2, 1, 1, 137, 150, 1}, KeptChoices{0, 2, 0, -1, 0, 0},
                                 KeptChoices{1, 0, 0, 0, 200, 1}, KeptChoices{0, 0, 0, 216, 100, 0}}) {
        file.Write(c);
        EXPECT_EQ(file.Read(), c) << qm::FormatSettings(c);
    }
    EXPECT_EQ(errors.str(), "");
    // Only the final name may remain after a write; a leftover ".new" file beside it would mean
    // the write did not end by renaming.
    EXPECT_FALSE(fs::exists(file.File().string() + ".new")) << "the new file is renamed over the old";
}

TEST(Settings, AMissingFileIsTheFirstRunAndSaysNothing) {
    qm::testing::TempFolder dir("qm-settings");
    std::ostringstream errors;
    // Both the folder and the file are missing here: the read gives the default KeptChoices and
    // must not report anything.
    EXPECT_EQ(SettingsFile(dir.Path() / "none" / "settings.conf", errors).Read(), KeptChoices{});
    EXPECT_EQ(errors.str(), "");
}

// Half a file of choices is not what the learner chose: any fault gives all
// the defaults, told in one line naming the file.
TEST(Settings, ADamagedFileGivesTheDefaultsAndOneLine) {
    struct Case {
        std::string text;
        const char* why;
    } const cases[] = {
        {"level=3\n", "a level beyond the three"},
        {"level=-1\n", "a negative number"},
        {"test_minutes=5\n", "a length the window does not offer"},
        {"music=maybe\n", "neither on nor off"},
        {"split_diagram=1\n", "neither on nor off"},
        {"scale=175\n", "a size the window does not offer"},
        {"scale=\n", "an empty value"},
        {"volume_knob=99999999999\n", "a number far too long"},
        {"level=1\nlevel=2\n", "a repeated key"},
        {"colour=red\n", "a key it does not know"},
        {"level 1\n", "no equals sign"},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not text at all"},
    };
    // Each case gets a folder of its own and begins with two valid lines, so the one fault in the
    // appended text must discard the good lines before it as well.
    for (const auto& c : cases) {
        qm::testing::TempFolder dir("qm-settings");
        const fs::path path = dir.Path() / "settings.conf";
        WriteText(path, "level=2\nmusic=off\n" + c.text);
        std::ostringstream errors;
        EXPECT_EQ(SettingsFile(path, errors).Read(), KeptChoices{}) << c.why;
        EXPECT_EQ(Lines(errors.str()), 1) << c.why << ": " << errors.str();
        // The single line must name the full path, so the learner knows which file to look at.
        EXPECT_NE(errors.str().find(path.string()), std::string::npos) << c.why;
    }
}

TEST(Settings, BlankLinesCommentsAndSpacesAreNoFault) {
    qm::testing::TempFolder dir("qm-settings");
    const fs::path path = dir.Path() / "settings.conf";
    // CRLF endings, a comment, a blank line and spaces around key and value all appear together,
    // and none of them may produce an error line.
    WriteText(path, "# mine\r\n\r\n  level = 1 \r\ntest_minutes=15\r\nscale=follow\r\n");
    std::ostringstream errors;
    EXPECT_EQ(SettingsFile(path, errors).Read(), (KeptChoices{1, 2, 0, -1, 0}));
    EXPECT_EQ(errors.str(), "");
}

TEST(Settings, AnUnreadableFileGivesTheDefaultsAndOneLine) {
    qm::testing::TempFolder dir("qm-settings");
    const fs::path asFolder = dir.Path() / "folder.conf";
    // The path exists but cannot be read as a file, which must not be taken for a missing
    // first-run file and so must be reported.
    fs::create_directories(asFolder);  // a folder where the file should be
    std::ostringstream errors;
    EXPECT_EQ(SettingsFile(asFolder, errors).Read(), KeptChoices{});
    EXPECT_EQ(Lines(errors.str()), 1) << errors.str();
    if (::geteuid() != 0) {  // root reads a file whatever its mode
        const fs::path locked = dir.Path() / "locked.conf";
        // Mode 0 takes away every permission, so an ordinary user's read fails.
        WriteText(locked, "level=1\n");
        ::chmod(locked.c_str(), 0);
        std::ostringstream lockedErrors;
        EXPECT_EQ(SettingsFile(locked, lockedErrors).Read(), KeptChoices{});
        EXPECT_EQ(Lines(lockedErrors.str()), 1) << lockedErrors.str();
    }
}

TEST(Settings, AFileThatCannotBeWrittenIsToldOncePerRun) {
    qm::testing::TempFolder dir("qm-settings");
    WriteText(dir.Path() / "blocker", "a file where the folder should be");
    std::ostringstream errors;
    // "blocker" is a plain file, so the folder for settings.conf can never be made and every write
    // fails.
    SettingsFile file(dir.Path() / "blocker" / "settings.conf", errors);
    file.Write(KeptChoices{1, 1, 1, 50, 125});
    file.Write(KeptChoices{2, 1, 1, 50, 125});
    // Two failing writes with different choices still give a single line for the run.
    EXPECT_EQ(Lines(errors.str()), 1) << errors.str();
}

// The user's config folder, never the program folder.
TEST(Settings, TheFileLiesInTheUsersConfigFolder) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // The old values are copied out of getenv's pointers before setenv changes them, so that both
    // variables can be put back at the end for the tests that follow.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/learner", 1);
    ::setenv("XDG_CONFIG_HOME", "/srv/cfg", 1);
    EXPECT_EQ(qm::DefaultSettingsFile(), fs::path("/srv/cfg/qm/settings.conf"));
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: ignored, as the base directory rules say
    EXPECT_EQ(qm::DefaultSettingsFile(), fs::path("/home/learner/.config/qm/settings.conf"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(qm::DefaultSettingsFile(), fs::path("/home/learner/.config/qm/settings.conf"));
    // Each variable is restored, or unset if it was not set before.
    oldXdg ? (void)::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1) : (void)::unsetenv("XDG_CONFIG_HOME");
    oldHome ? (void)::setenv("HOME", savedHome.c_str(), 1) : (void)::unsetenv("HOME");
}

}  // namespace
