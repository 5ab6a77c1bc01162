// Pictures and icons are read by the reader of the format their file names
// give: left to find the format itself, Qt loads one image plugin after
// another (with the libraries they pull in) to ask each. A file whose name
// does not say its format is still read.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AssetPaths.h"
#include "platform/headless/Headless.h"
#include "platform/qt/GifReader.h"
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
    for (const char* other :
         {"libqgif", "libqsvg", "libqjpeg", "libqtiff", "libqwebp", "libqicns", "libqtga", "libqwbmp"})
        EXPECT_EQ(maps.find(other), std::string::npos) << other << " was loaded to read a GIF and an icon";

    // Writing a picture loads the writers; it comes after the look at what is loaded.
    QImage png(6, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QString::fromStdString((folder / "picture" / "png.GIF").string()), "PNG"));  // named wrongly
    EXPECT_EQ(DecodePicture(assets, reports, "\\picture\\png.GIF", 1.0).size(), QSize(6, 4));
    EXPECT_TRUE(reports.missing.empty());
    fs::remove_all(folder);
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture as it is drawn: 32-bit pixels, transparent ones all alike.
QImage Drawn(const QImage& picture) { return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// What Qt's own GIF reader makes of the bytes.
QImage ReadByQt(const std::string& bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return Drawn(QImageReader(&buffer, "gif").read());
}

TEST(GifReader, EveryGeneratedPictureReadsAsQtReadsIt) {
    // Every picture the program shows, at each size, with and without a transparent colour.
    int read = 0, transparent = 0;
    for (const auto& entry : fs::recursive_directory_iterator(qm::testing::InstalledFolder() / "picture")) {
        if (entry.path().extension() != ".GIF" && entry.path().extension() != ".gif") continue;
        const std::string bytes = FileBytes(entry.path());
        const QImage ours = ReadGif(bytes);
        ASSERT_EQ(ours.format(), QImage::Format_Indexed8) << entry.path();
        ASSERT_EQ(Drawn(ours), ReadByQt(bytes)) << entry.path();
        ++read;
        transparent += ours.hasAlphaChannel();
    }
    EXPECT_GT(read, 1000);
    EXPECT_GT(transparent, 0) << "no picture with a transparent colour was compared";
}

// A GIF written with giflib: `width` × `height` pixels of the canvas, an
// image at `left`,`top` of `imageWidth` columns, its rows interlaced or not,
// with a table of `colours` colours (index 1 transparent when asked).
std::string WriteGif(int width, int height, int left, int top, int imageWidth, int imageHeight, bool interlace,
                     int colours, bool transparent, const std::vector<GifPixelType>& pixels) {
    struct Sink {
        std::string bytes;
    } sink;
    const auto write = [](GifFileType* gif, const GifByteType* data, int n) {
        static_cast<Sink*>(gif->UserData)->bytes.append(reinterpret_cast<const char*>(data), n);
        return n;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&sink, write, &error);
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> table(static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i)
        table[i] = {static_cast<GifByteType>(40 * i), static_cast<GifByteType>(255 - 30 * i), 77};
    ColorMapObject* map = GifMakeMapObject(colours, table.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    if (transparent) {
        GraphicsControlBlock control{0, false, 0, 1};
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
    }
    EGifPutImageDesc(gif, left, top, imageWidth, imageHeight, interlace, nullptr);
    // An interlaced image's rows are written in the passes' order.
    std::vector<int> order;
    if (interlace) {
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < imageHeight; y += step) order.push_back(y);
    } else {
        for (int y = 0; y < imageHeight; ++y) order.push_back(y);
    }
    for (int y : order)
        EGifPutLine(gif, const_cast<GifPixelType*>(pixels.data()) + y * imageWidth, imageWidth);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return sink.bytes;
}

TEST(GifReader, ImagesOfEveryShapeReadAsQtReadsThem) {
    std::vector<GifPixelType> pixels(9 * 13);
    // No two rows alike, so rows read in the wrong order show.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 9; ++x) pixels[y * 9 + x] = static_cast<GifPixelType>(((y >> (x % 4)) & 1) + 2 * (x / 4 % 2));
    struct Case {
        const char* what;
        int width, height, left, top;
        bool interlace, transparent;
    } cases[] = {
        {"whole canvas", 9, 13, 0, 0, false, false},
        {"interlaced rows", 9, 13, 0, 0, true, false},
        {"a transparent colour", 9, 13, 0, 0, false, true},
        {"an image inside a larger canvas", 20, 30, 5, 7, false, true},
        {"an image past the canvas's edges", 6, 10, 2, 3, true, false},
    };
    for (const Case& c : cases) {
        const std::string bytes = WriteGif(c.width, c.height, c.left, c.top, 9, 13, c.interlace, 4, c.transparent, pixels);
        const QImage ours = ReadGif(bytes);
        ASSERT_FALSE(ours.isNull()) << c.what;
        EXPECT_EQ(ours.size(), QSize(c.width, c.height)) << c.what;
        // Inside the image, pixel for pixel what the file holds.
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 9; ++x) {
                if (c.left + x >= c.width || c.top + y >= c.height) continue;
                ASSERT_EQ(ours.pixelIndex(c.left + x, c.top + y), pixels[y * 9 + x]) << c.what << " " << x << "," << y;
            }
        if (c.transparent) {
            EXPECT_EQ(qAlpha(ours.color(1)), 0) << c.what;
            EXPECT_EQ(qAlpha(Drawn(ours).pixel(0, 0)), c.left > 0 ? 0 : 255) << c.what;
        }
        if (c.width >= 9 && c.height >= 13) {
            EXPECT_EQ(Drawn(ours), ReadByQt(bytes)) << c.what;
        }
    }
}

TEST(GifReader, DamagedFilesAreRefusedAndStillReadWhereQtCan) {
    const std::vector<GifPixelType> pixels(9 * 13, 3);
    const std::string bytes = WriteGif(9, 13, 0, 0, 9, 13, false, 4, false, pixels);
    const QImage four = ReadGif(bytes);
    ASSERT_FALSE(four.isNull());
    // A damaged file's pixels may point past its four colours.
    EXPECT_EQ(four.colorCount(), 256) << "every index a pixel may hold has a colour";
    EXPECT_EQ(four.color(200), qRgb(0, 0, 0));

    for (const std::size_t keep : {std::size_t{0}, std::size_t{6}, std::size_t{13}, bytes.size() / 2, bytes.size() - 2})
        EXPECT_TRUE(ReadGif(bytes.substr(0, keep)).isNull()) << "cut after " << keep << " bytes";
    EXPECT_TRUE(ReadGif("GIF89a but nothing a GIF holds").isNull());

    // A damaged picture in the program folder is reported once, not drawn.
    const fs::path folder = fs::temp_directory_path() / ("qm-gif-damaged-" + std::to_string(::getpid()));
    fs::create_directories(folder / "picture");
    std::ofstream(folder / "picture" / "cut.GIF", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    AssetResolver assets(folder);
    headless::RecordingReports reports;
    EXPECT_TRUE(DecodePicture(assets, reports, "\\picture\\cut.GIF", 1.0).isNull());
    EXPECT_EQ(reports.missing.size(), 1u);
    fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
