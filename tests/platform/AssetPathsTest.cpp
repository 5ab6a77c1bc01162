/*
 * Tests for AssetResolver, which turns the program's asset paths into real files inside one
 * folder, and for ScaledPicturePath. The program's asset paths use either slash and any letter
 * case, and may start with the folder itself. Each fixture test gets a fresh folder in the temp
 * directory with two files. It also gets outside.txt beside that folder, a real file that no
 * accepted path may reach. Resolve's result is tested as a bool and, when set, dereferenced and
 * compared with a canonical path. A refusal and a missing file look the same: an empty result.
 */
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
        // The process id keeps parallel runs apart. The blank and the Chinese characters show that
        // the folder's own name needs no special handling.
        folder = fs::temp_directory_path() / ("qm assets 五笔 " + std::to_string(::getpid()));
        fs::create_directories(folder / "picture" / "Login");
        fs::create_directories(folder / "music");
        std::ofstream(folder / "picture" / "Login" / "Main.GIF") << "x";
        std::ofstream(folder / "music" / "1.mid") << "x";
        // The file one level above the folder gives each escaping path a real target, so a refusal
        // cannot come from the file simply not existing.
        std::ofstream(folder.parent_path() / "outside.txt") << "x";
    }
    void TearDown() override {
        fs::remove_all(folder);
        // remove_all on the folder does not reach its parent, so the file beside it is removed on
        // its own.
        fs::remove(folder.parent_path() / "outside.txt");
    }
    fs::path folder;
};

TEST_F(AssetPathsTest, WindowsStylePathsFindTheRealFileWhateverTheCase) {
    AssetResolver r(folder);
    const fs::path main = folder / "picture" / "Login" / "Main.GIF";
    // Mixed separators, every letter case, and . and .. steps that come back inside must all reach
    // the one file.
    for (const char* path : {"\\picture\\Login\\Main.GIF", "\\picture\\login\\main.gif", "/PICTURE/LOGIN/MAIN.GIF",
                             "picture/Login\\Main.GIF", "\\picture\\.\\Login\\..\\Login\\Main.GIF"}) {
        auto found = r.Resolve(path);
        ASSERT_TRUE(found) << path;
        // Compared against the canonical path because the temp directory itself may lie behind a
        // link.
        EXPECT_EQ(*found, fs::canonical(main)) << path;
    }
}

TEST_F(AssetPathsTest, TheProgramFolderInFrontIsTakenOff) {
    AssetResolver r(folder);
    // The folder's own spelling followed by a backslash is stripped before the rest is looked up.
    auto found = r.Resolve(folder.string() + "\\music\\1.mid");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, fs::canonical(folder / "music" / "1.mid"));
}

TEST_F(AssetPathsTest, PathsLeavingTheFolderAreRefused) {
    AssetResolver r(folder);
    // Escapes through .., a drive letter, a ":stream" suffix and the empty path are all refused.
    for (const char* path : {"\\..\\outside.txt", "..\\outside.txt", "\\picture\\..\\..\\outside.txt",
                             "C:\\outside.txt", "\\picture\\Login\\Main.GIF:stream", ""}) {
        EXPECT_FALSE(r.Resolve(path)) << path;
    }
    // An absolute path elsewhere is read as a name inside the folder, never outside it.
    EXPECT_FALSE(r.Resolve((folder.parent_path() / "outside.txt").string()));
    // A NUL ends no name early: the whole path is refused.
    for (const std::string& path : {std::string("\\music\\1.mid\0.gif", 17), std::string("\\music\\1.mid\0", 13),
                                   std::string("\0\\music\\1.mid", 13)}) {
        // The lengths are given explicitly so the embedded NUL stays inside each string. Normalise
        // must refuse these as Resolve does.
        EXPECT_FALSE(r.Resolve(path)) << path.size();
        EXPECT_FALSE(r.Normalise(path)) << path.size();
    }
}

// Links inside the program folder are followed only as long as where they
// lead stays inside it: file and folder links, relative and absolute, loops,
// and names found in another letter case.
TEST_F(AssetPathsTest, LinksAreFollowedOnlyWhileTheyStayInsideTheFolder) {
    const fs::path outside = folder.parent_path() / "outside.txt";
    const fs::path away = folder.parent_path() / ("qm away " + std::to_string(::getpid()));
    const fs::path linkedFolder = folder.parent_path() / ("qm linked " + std::to_string(::getpid()));
    fs::create_directories(away);
    std::ofstream(away / "secret.txt") << "x";
    const fs::path src = folder / "source";
    fs::create_directories(src);
    // Only inside.txt, Pics and up end inside the folder. Every other link leads out, loops,
    // dangles, or is refused for naming a folder.
    const std::pair<const char*, fs::path> links[] = {
        {"abs.txt", outside},
        {"rel.txt", "../../outside.txt"},
        {"Jianma1.TXT", outside},
        {"environ", "/proc/self/environ"},
        {"passwd", "/etc/passwd"},
        {"Away", away},
        {"up", ".."},
        {"upup", "../.."},
        {"loop", "loop"},
        {"ping", "pong"},
        {"pong", "ping"},
        {"dangling", "nowhere"},
        {"inside.txt", "../picture/Login/Main.GIF"},
        {"Pics", folder / "picture"},
    };
    for (const auto& [name, target] : links) fs::create_symlink(target, src / name);
    // A link to the program folder itself, used below as another resolver's root.
    fs::create_directory_symlink(folder, linkedFolder);

    AssetResolver r(folder);
    // jianma1.txt and JIANMA1.TXT match the link only by letter case, and are still refused
    // because it leads out.
    for (const char* path :
         {"\\source\\abs.txt", "\\source\\rel.txt", "\\source\\jianma1.txt", "\\source\\JIANMA1.TXT",
          "\\source\\environ", "\\source\\passwd", "\\source\\Away\\secret.txt", "\\SOURCE\\away\\SECRET.TXT",
          "\\source\\upup\\outside.txt", "\\source\\up\\..\\..\\outside.txt", "\\source\\loop", "\\source\\LOOP",
          "\\source\\loop\\x", "\\source\\ping", "\\source\\dangling", "\\source\\Away"})
        EXPECT_FALSE(r.Resolve(path)) << path;

    const fs::path main = fs::canonical(folder / "picture" / "Login" / "Main.GIF");
    const fs::path midi = fs::canonical(folder / "music" / "1.mid");
    const std::pair<const char*, fs::path> inside[] = {
        {"\\source\\inside.txt", main},
        {"\\source\\INSIDE.TXT", main},
        {"\\source\\pics\\login\\main.gif", main},
        {"\\source\\up\\music\\1.mid", midi},
        {"\\source\\UP\\Source\\up\\MUSIC\\1.MID", midi},
    };
    for (const auto& [path, real] : inside) {
        auto found = r.Resolve(path);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(*found, real) << path;
    }

    // The program folder itself reached through a link: the same files, the same refusals.
    AssetResolver viaLink(linkedFolder);
    // The root is followed once, so files resolve to their real canonical paths, not paths through
    // linkedFolder.
    auto found = viaLink.Resolve("\\music\\1.mid");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, midi);
    EXPECT_FALSE(viaLink.Resolve("\\source\\abs.txt"));
    EXPECT_FALSE(viaLink.Resolve("\\source\\Away\\secret.txt"));

    // These lie beside the folder, so TearDown would not remove them.
    fs::remove(linkedFolder);
    fs::remove_all(away);
}

TEST_F(AssetPathsTest, MissingFilesAndFoldersAreNotFound) {
    AssetResolver r(folder);
    EXPECT_FALSE(r.Resolve("\\picture\\Login\\Nothing.GIF"));
    EXPECT_FALSE(r.Resolve("\\picture\\nowhere\\Main.GIF"));
    EXPECT_FALSE(r.Resolve("\\picture\\Login"));  // a folder is not a file
}

}  // namespace

namespace {

// A picture's sharper twin lies beside it under one name the generator and
// the program share.
TEST(ScaledPicturePath, TheTwinLiesBesideThePicture) {
    struct Case {
        const char* path;
        int scale;
        const char* twin;
    } cases[] = {
        {"\\picture\\Login\\Main.GIF", 2, "\\picture\\Login\\Main@2x.GIF"},
        {"\\picture\\option\\button@.GIF", 2, "\\picture\\option\\button@@2x.GIF"},  // a pressed picture's own @
        {"\\picture\\form\\formjm.bmp", 2, "\\picture\\form\\formjm@2x.png"},        // a BMP's twin is a PNG
        {"/qm\\picture\\help\\npage@.BMP", 3, "/qm\\picture\\help\\npage@@3x.png"},
        {"\\picture.d\\noext", 2, "\\picture.d\\noext@2x"},  // a dot in a folder is no extension
        {"\\picture\\Login\\Main.GIF", 1, "\\picture\\Login\\Main.GIF"},
    };
    for (const auto& c : cases) EXPECT_EQ(qm::ScaledPicturePath(c.path, c.scale), c.twin) << c.path;
}

}  // namespace
