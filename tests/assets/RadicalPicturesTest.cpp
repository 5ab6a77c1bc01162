// The radical drills' pictures: present for every radical and key, the size of
// the controls that show them, right told from wrong by shape as well as
// colour, and the on-screen keys at rest identical to the keys the background
// already shows.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "core/Radicals.h"
#include "platform/Controls.h"
#include "platform/Theme.h"
#include "support/InstalledFiles.h"

namespace qm {
namespace {

using testing::InProgramFolder;

QImage Load(const std::string& programPath) { return testing::LoadPicture(programPath); }

int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(RadicalPictures, EveryPictureTheDrillsNameHasItsControlsSize) {
    std::vector<std::pair<std::string, QSize>> pictures;
    const QSize tile(Px(765), Px(510)), chart(Px(1455), Px(1455)), key(Px(315), Px(285));
    for (const Radical& r : BuiltInRadicals().radicals)
        for (int n : {r.number, r.number + 10000, r.number + 20000})
            pictures.push_back({"\\picture\\other\\" + std::to_string(n) + ".GIF", tile});
    for (char k : kRadicalKeyOrder) {
        char name[32];
        std::snprintf(name, sizeof name, "\\picture\\key\\%04d.GIF", RadicalKeyNumber(static_cast<unsigned char>(k)));
        pictures.push_back({name, chart});
    }
    for (int set = 1; set <= 5; ++set)
        pictures.push_back({"\\picture\\key\\keyzg" + std::to_string(set) + ".GIF", chart});
    for (int i = 1; i <= 25; ++i) {
        pictures.push_back({"/picture/zg/zg-" + std::to_string(i) + ".GIF", key});
        pictures.push_back({"/picture/zg/zg-" + std::to_string(i) + "@.GIF", key});
    }
    for (const auto& [path, size] : pictures) {
        const QImage image = Load(path);
        ASSERT_FALSE(image.isNull()) << path;
        EXPECT_EQ(image.size(), size) << path;
    }
}

// The pixels that stand out from the picture's own ground: its marks,
// whatever their colour.
std::vector<bool> Marks(const QImage& image) {
    const QRgb ground = image.pixel(image.width() - 5, image.height() - 6);
    std::vector<bool> marks;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            marks.push_back(qAlpha(image.pixel(x, y)) > 0 && Distance(image.pixel(x, y), ground) > 120);
    return marks;
}

TEST(RadicalPictures, RightAndWrongDifferInShapeNotOnlyInColour) {
    for (const Radical& r : BuiltInRadicals().radicals) {
        const QImage plain = Load("\\picture\\other\\" + std::to_string(r.number) + ".GIF");
        const QImage wrong = Load("\\picture\\other\\" + std::to_string(r.number + 10000) + ".GIF");
        const QImage right = Load("\\picture\\other\\" + std::to_string(r.number + 20000) + ".GIF");
        ASSERT_FALSE(plain.isNull() || wrong.isNull() || right.isNull()) << r.number;
        const auto w = Marks(wrong), g = Marks(right), p = Marks(plain);
        int differ = 0, fromPlain = 0, markedPlain = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            differ += w[i] != g[i];
            fromPlain += w[i] != p[i];
            markedPlain += p[i];
        }
        // Recolouring one picture into the other would leave the same marks.
        EXPECT_GT(differ, 40) << r.number;
        EXPECT_GT(fromPlain, 40) << r.number;
        // Every picture shows its radical.
        EXPECT_GT(markedPlain, 6) << r.number;
    }
}

TEST(RadicalPictures, KeysAtRestAreTheKeysOfTheBackgroundAndPressedOnesStandOut) {
    // Letter index (A = 0) → left and top in twips of Imageanj.
    struct Key {
        char letter;
        int left, top;
    };
    std::vector<Key> keys;
    auto row = [&](const char* letters, int top, std::initializer_list<int> lefts) {
        int i = 0;
        for (int left : lefts) keys.push_back({letters[i++], left, top});
    };
    row("QWERTYUIOP", 5850, {4590, 4920, 5280, 5640, 5970, 6330, 6690, 7050, 7410, 7740});
    row("ASDFGHJKL", 6150, {4740, 5100, 5430, 5790, 6150, 6510, 6840, 7200, 7560});
    row("XCVBNM", 6480, {5250, 5610, 5970, 6300, 6660, 7020});
    const QImage background = Load("\\picture\\form\\formzg.bmp");
    ASSERT_FALSE(background.isNull());
    for (const Key& k : keys) {
        const std::string n = std::to_string(k.letter - 'A' + 1);
        const QImage rest = Load("/picture/zg/zg-" + n + ".GIF"), held = Load("/picture/zg/zg-" + n + "@.GIF");
        ASSERT_FALSE(rest.isNull() || held.isNull()) << k.letter;
        const QPoint at(Px(k.left), Px(k.top));
        int opaque = 0, far = 0, changed = 0;
        for (int y = 0; y < rest.height(); ++y)
            for (int x = 0; x < rest.width(); ++x) {
                const QRgb p = rest.pixel(x, y);
                if (qAlpha(p) == 0) continue;
                ++opaque;
                if (Distance(p, background.pixel(at + QPoint(x, y))) > 40) ++far;
                if (Distance(p, held.pixel(x, y)) > 40) ++changed;
            }
        EXPECT_GT(opaque, rest.width() * rest.height() * 3 / 4) << k.letter;
        EXPECT_LE(far, opaque / 50) << k.letter << " at rest differs from the background's key";
        EXPECT_GT(changed, opaque / 4) << k.letter << " held down looks like it does at rest";
    }
}

}  // namespace
}  // namespace qm
