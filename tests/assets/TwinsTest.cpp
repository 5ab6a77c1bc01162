// Every picture of the program folder has its 2× twin beside it, twice its
// size each way, the small ones a 3× twin as well, three times their size,
// and the twins together take at most three times the room of the pictures
// they stand for.
#include <gtest/gtest.h>

#include <QImageReader>
#include <filesystem>
#include <string>

#include "platform/AssetPaths.h"
#include "support/InstalledFolder.h"

namespace fs = std::filesystem;

namespace {

bool IsTwin(const fs::path& p) {
    const std::string stem = p.stem().string();
    return stem.ends_with("@2x") || stem.ends_with("@3x");
}

QSize SizeOf(const fs::path& p) { return QImageReader(QString::fromStdString(p.string())).size(); }

TEST(Twins, EveryPictureHasItsSharperTwinsAndTheyStayWithinTheirRoom) {
    const fs::path pictures = qm::testing::InstalledFolder() / "picture";
    ASSERT_TRUE(fs::is_directory(pictures)) << pictures;
    std::uintmax_t oneX = 0, twins = 0, bytes[4] = {};
    int checked = 0, threeTimes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(pictures)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        if (IsTwin(p)) {
            twins += entry.file_size();
            bytes[p.stem().string().ends_with("@3x") ? 3 : 2] += entry.file_size();
            continue;
        }
        oneX += entry.file_size();
        if (p.extension() == ".ico") continue;  // an icon holds its sizes itself
        const QSize one = SizeOf(p);
        ASSERT_TRUE(one.isValid()) << p;
        const std::string relative = fs::relative(p, pictures.parent_path()).string();
        const fs::path twin = pictures.parent_path() / qm::ScaledPicturePath(relative, 2);
        ASSERT_TRUE(fs::exists(twin)) << "no twin for " << p;
        EXPECT_EQ(SizeOf(twin), one * 2) << twin;
        const fs::path triple = pictures.parent_path() / qm::ScaledPicturePath(relative, 3);
        if (qm::HasThreeTimesTwin(one.width(), one.height())) {
            ASSERT_TRUE(fs::exists(triple)) << "no 3x twin for the small picture " << p;
            EXPECT_EQ(SizeOf(triple), one * 3) << triple;
            ++threeTimes;
        } else {
            EXPECT_FALSE(fs::exists(triple)) << "a 3x twin of the large picture " << p;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_GT(threeTimes, 0);
    EXPECT_LE(twins, 3 * oneX) << "twins " << twins << " bytes for " << oneX << " bytes of pictures";
    std::printf("pictures: %ju bytes at 1x, %ju at 2x, %ju at 3x (%d of %d pictures); twins %.2f× the 1x bytes\n", oneX,
                bytes[2], bytes[3], threeTimes, checked,
                oneX ? static_cast<double>(twins) / static_cast<double>(oneX) : 0.0);
}

}  // namespace
