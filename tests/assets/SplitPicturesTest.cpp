// The single-character drills' hint pictures: one for every line of the
// practice files, inside the practice sheet and clear of the character cells,
// each split drawn over its own cell, and the identification code marked in
// vermilion exactly where the character's code has one.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "DzData.h"
#include "SplitPictures.h"
#include "core/SplitPicture.h"
#include "platform/Encoding.h"
#include "platform/Theme.h"
#include "support/InstalledFiles.h"

namespace qm {
namespace {

using namespace assets::dzlayout;
QImage Load(const std::string& programPath) { return testing::LoadPicture(programPath); }

// The lines of a practice file as the program reads them.
std::vector<std::u32string> Lines(const std::string& file) {
    const QByteArray bytes = testing::ReadAll("\\source\\" + file);
    std::vector<std::u32string> out;
    const std::u32string text = Cp936ToU32(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(U"\r\n", start);
        out.push_back(text.substr(start, end - start));
        if (end == std::u32string::npos) break;
        start = end + 2;
    }
    return out;
}

std::string Ascii(const std::u32string& s) { return std::string(s.begin(), s.end()); }

int Distance(QRgb a, std::uint32_t rgb) {
    return std::abs(qRed(a) - static_cast<int>(rgb >> 16 & 0xFF)) +
           std::abs(qGreen(a) - static_cast<int>(rgb >> 8 & 0xFF)) + std::abs(qBlue(a) - static_cast<int>(rgb & 0xFF));
}

// Pixels in columns [x0, x1) that are drawn (not transparent) and near `rgb`,
// or any drawn pixel dark enough to read when `rgb` is 0.
int Count(const QImage& image, int x0, int x1, std::uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x) {
            const QRgb px = image.pixel(x, y);
            if (qAlpha(px) == 0) continue;
            n += rgb ? Distance(px, rgb) < 60 : qGray(px) < 160;
        }
    return n;
}

char IdCode(char32_t c) {
    const dz::Split* s = dz::BuiltInDzData().splits.Find(c);
    return s ? s->idCode : 0;
}

struct Kind {
    const char* file;
    int head;
    const char* folder;
    int left;
};
const Kind kKinds[] = {{"Dzzg.txt", 9, dz::kSharedRadicalFolder, kRadicalHintLeft},
                       {"Dzfh.txt", 11, dz::kSplitSetFolder, kSplitHintLeft},
                       {"Dzyh.txt", 8, dz::kConfusableFolder, kSplitHintLeft}};

TEST(SplitPictures, EveryHintTheFilesNameLiesOnTheSheetAboveTheCells) {
    for (const Kind& k : kKinds) {
        const auto lines = Lines(k.file);
        ASSERT_FALSE(lines.empty()) << k.file;
        for (const auto& line : lines) {
            const std::string path = k.folder + Ascii(line.substr(0, static_cast<std::size_t>(k.head)));
            const QImage image = Load(path);
            ASSERT_FALSE(image.isNull()) << path;
            EXPECT_LE(k.left + image.width(), kSheetRight) << path;
            // A gap of a few pixels above the cells' tops.
            EXPECT_LE(kHintTop + image.height(), kCellTop - 4) << path;
            EXPECT_GT(Count(image, 0, image.width(), 0), 200) << path << " shows too little";
        }
    }
    const auto difficult = Lines("Dznan.txt");
    ASSERT_FALSE(difficult.empty());
    for (const auto& line : difficult) {
        const std::string path = dz::kDifficultFolder + Ascii(line.substr(line.size() - 11));
        const QImage image = Load(path);
        ASSERT_FALSE(image.isNull()) << path;
        // The picture control's size: larger would run into the cell below.
        EXPECT_EQ(image.size(), QSize(kDifficultW, kDifficultH)) << path;
        EXPECT_EQ(Count(image, 0, kDifficultW, theme::kVermilion) > 0, IdCode(line[0]) != 0) << path;
    }
}

// The mistakes notebook shows every character of the split data with a
// picture of its own, the size of a difficult character's, with the
// identification code in vermilion exactly where the code has one.
TEST(SplitPictures, EveryCharacterOfTheSplitDataHasItsOwn) {
    const auto& entries = dz::BuiltInDzData().splits.entries;
    ASSERT_GT(entries.size(), 600u);
    for (const dz::Split& s : entries) {
        const std::string path = CharacterSplitPicture(s.character);
        const QImage image = Load(path);
        ASSERT_FALSE(image.isNull()) << path << " " << U32ToUtf8(std::u32string(1, s.character));
        EXPECT_EQ(image.size(), QSize(kCharacterSplitWidth, kCharacterSplitHeight)) << path;
        EXPECT_GT(Count(image, 0, image.width(), 0), 150) << path << " shows too little";
        EXPECT_EQ(Count(image, 0, image.width(), theme::kVermilion) > 0, s.idCode != 0) << path;
    }
}

// Each of the five splits stands over its cell: between two cells nothing is
// drawn, and the vermilion identification key shows in the columns of the
// characters that need one and in no other.
TEST(SplitPictures, EachSplitStandsOverItsCell) {
    for (const auto& line : Lines("Dzfh.txt")) {
        const std::string path = dz::kSplitSetFolder + Ascii(line.substr(0, 11));
        const QImage image = Load(path);
        ASSERT_FALSE(image.isNull()) << path;
        for (int i = 0; i < 5; ++i) {
            const int left = kCellLefts[i] - kSplitHintLeft, right = left + kCellWidth;
            if (i < 4) {
                const int between = (right + kCellLefts[i + 1] - kSplitHintLeft) / 2;
                EXPECT_EQ(Count(image, between - 1, between + 1, 0), 0) << path << " between cells " << i;
            }
            const char32_t c = line[11 + static_cast<std::size_t>(i)];
            EXPECT_GT(Count(image, left, right, 0), 100) << path << " over cell " << i;
            EXPECT_EQ(Count(image, left - 10, right + 10, theme::kVermilion) > 0, IdCode(c) != 0)
                << path << " " << U32ToUtf8(std::u32string(1, c));
        }
    }
}

}  // namespace
}  // namespace qm
