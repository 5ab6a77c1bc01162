// Pictures and icons are read by the reader of the format their file names
// give: left to find the format itself, Qt loads one image plugin after
// another (with the libraries they pull in) to ask each. A file whose name
// does not say its format is still read.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AssetPaths.h"
#include "platform/headless/Headless.h"
#include "platform/qt/QtBackend.h"
#include "support/InstalledFolder.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

std::string MappedFiles() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str();
}

TEST(PictureRead, ByTheFormatTheNameGivesWithoutAskingEveryPlugin) {
    const fs::path folder = fs::temp_directory_path() / ("qm-picture-read-" + std::to_string(::getpid()));
    fs::create_directories(folder / "picture");
    const fs::path installed = qm::testing::InstalledFolder();
    fs::copy_file(installed / "picture" / "Login" / "Main.GIF", folder / "picture" / "a.GIF");
    fs::copy_file(installed / "picture" / "Login" / "logo.ico", folder / "picture" / "logo.ico");
    AssetResolver assets(folder);
    headless::RecordingReports reports;
    QtBackend backend(assets, reports, {});

    EXPECT_EQ(DecodePicture(assets, reports, "\\picture\\a.GIF", 1.0).width(), 640);
    EXPECT_GE(backend.Icon("\\picture\\logo.ico").availableSizes().size(), 2) << "every size the icon holds";
    const std::string maps = MappedFiles();
    EXPECT_NE(maps.find("libqgif"), std::string::npos);
    for (const char* other : {"libqsvg", "libqjpeg", "libqtiff", "libqwebp", "libqicns", "libqtga", "libqwbmp"})
        EXPECT_EQ(maps.find(other), std::string::npos) << other << " was loaded to read a GIF and an icon";

    // Writing a picture loads the writers; it comes after the look at what is loaded.
    QImage png(6, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString((folder / "picture" / "png.GIF").string()), "PNG"));  // named wrongly
    EXPECT_EQ(DecodePicture(assets, reports, "\\picture\\png.GIF", 1.0).size(), QSize(6, 4));
    EXPECT_TRUE(reports.missing.empty());
    fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
