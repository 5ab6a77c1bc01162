// Every picture of the program folder has its 2× twin beside it, twice its
// size each way, and the twins together take at most three times the room of
// the pictures they stand for.
#include <gtest/gtest.h>

#include <QImageReader>
#include <filesystem>
#include <string>

#include "platform/AssetPaths.h"
#include "support/InstalledFolder.h"

namespace fs = std::filesystem;

namespace {

bool IsTwin(const fs::path& p) { return p.stem().string().ends_with("@2x"); }

QSize SizeOf(const fs::path& p) { return QImageReader(QString::fromStdString(p.string())).size(); }

TEST(Twins, EveryPictureHasItsTwiceAsLargeTwinAndTheyStayWithinTheirRoom) {
    const fs::path pictures = qm::testing::InstalledFolder() / "picture";
    ASSERT_TRUE(fs::is_directory(pictures)) << pictures;
    std::uintmax_t oneX = 0, twins = 0;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(pictures)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        if (IsTwin(p)) {
            twins += entry.file_size();
            continue;
        }
        oneX += entry.file_size();
        if (p.extension() == ".ico") continue;  // an icon holds its sizes itself
        const fs::path twin = pictures.parent_path() /
                              qm::ScaledPicturePath(fs::relative(p, pictures.parent_path()).string(), 2);
        ASSERT_TRUE(fs::exists(twin)) << "no twin for " << p;
        const QSize one = SizeOf(p), two = SizeOf(twin);
        ASSERT_TRUE(one.isValid()) << p;
        EXPECT_EQ(two, one * 2) << twin;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_LE(twins, 3 * oneX) << "twins " << twins << " bytes for " << oneX << " bytes of pictures";
    std::printf("pictures: %ju bytes, their twins %ju bytes (%.2f×)\n", oneX, twins,
                oneX ? static_cast<double>(twins) / static_cast<double>(oneX) : 0.0);
}

}  // namespace
