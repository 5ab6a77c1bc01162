#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AssetPaths.h"

namespace fs = std::filesystem;
using qm::AssetResolver;

namespace {

class AssetPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qm assets 五笔 " + std::to_string(::getpid()));
        fs::create_directories(folder / "picture" / "Login");
        fs::create_directories(folder / "music");
        std::ofstream(folder / "picture" / "Login" / "Main.GIF") << "x";
        std::ofstream(folder / "music" / "1.mid") << "x";
        std::ofstream(folder.parent_path() / "outside.txt") << "x";
    }
    void TearDown() override {
        fs::remove_all(folder);
        fs::remove(folder.parent_path() / "outside.txt");
    }
    fs::path folder;
};

TEST_F(AssetPathsTest, WindowsStylePathsFindTheRealFileWhateverTheCase) {
    AssetResolver r(folder);
    const fs::path main = folder / "picture" / "Login" / "Main.GIF";
    for (const char* path : {"\\picture\\Login\\Main.GIF", "\\picture\\login\\main.gif", "/PICTURE/LOGIN/MAIN.GIF",
                             "picture/Login\\Main.GIF", "\\picture\\.\\Login\\..\\Login\\Main.GIF"}) {
        auto found = r.Resolve(path);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(*found, main) << path;
    }
}

TEST_F(AssetPathsTest, TheProgramFolderInFrontIsTakenOff) {
    AssetResolver r(folder);
    auto found = r.Resolve(folder.string() + "\\music\\1.mid");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, folder / "music" / "1.mid");
}

TEST_F(AssetPathsTest, PathsLeavingTheFolderAreRefused) {
    AssetResolver r(folder);
    for (const char* path : {"\\..\\outside.txt", "..\\outside.txt", "\\picture\\..\\..\\outside.txt",
                             "C:\\outside.txt", "\\picture\\Login\\Main.GIF:stream", ""}) {
        EXPECT_FALSE(r.Resolve(path)) << path;
    }
    // An absolute path elsewhere is read as a name inside the folder, never outside it.
    EXPECT_FALSE(r.Resolve((folder.parent_path() / "outside.txt").string()));
}

TEST_F(AssetPathsTest, MissingFilesAndFoldersAreNotFound) {
    AssetResolver r(folder);
    EXPECT_FALSE(r.Resolve("\\picture\\Login\\Nothing.GIF"));
    EXPECT_FALSE(r.Resolve("\\picture\\nowhere\\Main.GIF"));
    EXPECT_FALSE(r.Resolve("\\picture\\Login"));  // a folder is not a file
}

}  // namespace
