// The progress window's backgrounds: one a page, with the buttons every page
// shows drawn in at rest, and none of the controls that only some pages show
// (错字练习, 智能练习, the notebook's page turners), so hiding those leaves plain paper.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "frame/RecordLayout.h"
#include "support/InstalledFiles.h"

namespace qm {
namespace {

using namespace recordlayout;

const char* const kBackgrounds[] = {"\\picture\\record\\record.GIF", "\\picture\\record\\record_book.GIF",
                                    "\\picture\\record\\record_keys.GIF", "\\picture\\record\\record_mastery.GIF"};

// Pixels dark enough to read as writing in a rectangle of the picture.
int Ink(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qAlpha(p) > 0 && qGray(p) < 160;
        }
    return n;
}

// Opaque pixels of `picture` that differ from the background beneath it at `at`.
int Differing(const QImage& picture, const QImage& background, QPoint at) {
    int far = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) == 0) continue;
            const QRgb b = background.pixel(at + QPoint(x, y));
            far += std::abs(qRed(p) - qRed(b)) + std::abs(qGreen(p) - qGreen(b)) + std::abs(qBlue(p) - qBlue(b)) > 40;
        }
    return far;
}

TEST(RecordPictures, OnlyTheButtonsEveryPageShowsAreInTheBackgrounds) {
    struct Place {
        const char* picture;
        int left, top;
    };
    const Place hidden[] = {{"\\picture\\record\\practise.GIF", kPractiseLeft, kBottomTop},
                            {"\\picture\\record\\adaptive.GIF", kPractiseLeft, kBottomTop},
                            {"\\picture\\record\\prev.GIF", kPrevLeft, kPageTop},
                            {"\\picture\\record\\next.GIF", kNextLeft, kPageTop}};
    const Place always[] = {{"\\picture\\record\\chart.GIF", kTabLefts[0], kTabTop},
                            {"\\picture\\record\\book.GIF", kTabLefts[1], kTabTop},
                            {"\\picture\\record\\keys.GIF", kTabLefts[2], kTabTop},
                            {"\\picture\\record\\mastery.GIF", kMasteryTabLeft, kTabTop},
                            {"\\picture\\record\\export.GIF", kExportLeft, kBottomTop},
                            {"\\picture\\record\\back.GIF", kBackLeft, kBottomTop}};
    for (const char* path : kBackgrounds) {
        const QImage background = testing::LoadPicture(path);
        ASSERT_EQ(background.size(), QSize(640, 480)) << path;
        for (const Place& h : hidden) {
            const QImage picture = testing::LoadPicture(h.picture);
            ASSERT_EQ(picture.size(), QSize(kButtonWidth, kButtonHeight)) << h.picture;
            EXPECT_GT(Ink(picture, picture.rect()), 40) << h.picture << " shows no label";
            EXPECT_EQ(Ink(background, QRect(h.left, h.top, kButtonWidth, kButtonHeight)), 0)
                << path << " draws " << h.picture << " beneath its control";
        }
        for (const Place& a : always) {
            const QImage picture = testing::LoadPicture(a.picture);
            ASSERT_FALSE(picture.isNull()) << a.picture;
            EXPECT_LE(Differing(picture, background, QPoint(a.left, a.top)), picture.width() * picture.height() / 100)
                << a.picture << " differs from " << path;
        }
    }
}

}  // namespace
}  // namespace qm
