// The options, help and own-text windows' pictures: each the size of the control that
// shows it, lying on its background without a seam, and showing its state.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "frame/DialogLayout.h"
#include "platform/Controls.h"
#include "platform/Theme.h"
#include "support/InstalledFiles.h"

namespace qm {
namespace {

using testing::InProgramFolder;

QRect PxBox(const TwipBox& b) { return QRect(Px(b.left), Px(b.top), Px(b.width), Px(b.height)); }

QImage Load(const std::string& programPath) { return testing::LoadPicture(programPath); }

int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(DialogPictures, BackgroundsAreTheWindowsSize) {
    for (auto [path, w, h] : {std::tuple{option::kBackground, option::kWidth, option::kHeight},
                              std::tuple{help::kBackground, help::kWidth, help::kHeight},
                              std::tuple{own::kChooserBackground, own::kWidth, own::kHeight},
                              std::tuple{own::kResultBackground, own::kWidth, own::kHeight}}) {
        const QByteArray bmp = testing::ReadAll(path);
        ASSERT_GE(bmp.size(), 30) << path;
        EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24u) << path << ": the program draws over a 24-bit picture";
        EXPECT_EQ(Load(path).size(), QSize(Px(w), Px(h))) << path;
    }
}

// A picture shown at a fixed place is cut from its background: its corners,
// which its rounded shape leaves free, are the background's, and where its
// state shows it is the state's colour.
TEST(DialogPictures, FixedPicturesFitTheirControlsAndShowTheirState) {
    struct Case {
        std::string picture, background;
        TwipBox box;
        QPoint face;  // a point of the picture inside its face, away from any letter
        std::uint32_t colour;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 3; ++i) {
        cases.push_back({option::kTimePictures[i], option::kBackground, option::kTime[i], {2, 8}, theme::kVermilion});
        cases.push_back(
            {option::kLevelPictures[i], option::kBackground, option::kLevel[i], {3, 10}, theme::kVermilion});
    }
    cases.push_back({option::kSoundOffPicture, option::kBackground, option::kSound, {24, 13}, theme::kPaperDeep});
    cases.push_back({option::kExitDownPicture, option::kBackground, option::kExit, {2, 5}, theme::kVermilion});
    cases.push_back({help::kPreviousPageDown, help::kBackground, help::kPreviousPage, {10, 12}, theme::kPaperDeep});
    cases.push_back({help::kNextPageDown, help::kBackground, help::kNextPage, {10, 12}, theme::kPaperDeep});
    cases.push_back({help::kReturnDown, help::kBackground, help::kReturn, {6, 14}, theme::kPaperDeep});
    // The own-text window: pressed buttons, and the chosen one of drop and keep.
    for (auto [picture, box] : {std::pair{own::kPasteDown, own::kPaste}, std::pair{own::kOpenDown, own::kOpen},
                                std::pair{own::kReturnDown, own::kReturn}, std::pair{own::kStartPictures[1], own::kStart},
                                std::pair{own::kResumePictures[1], own::kResume}})
        cases.push_back({picture, own::kChooserBackground, box, {6, 12}, theme::kPaperDeep});
    cases.push_back({own::kCopyDown, own::kResultBackground, own::kCopy, {6, 12}, theme::kPaperDeep});
    cases.push_back({own::kDropPictures[1], own::kChooserBackground, own::kDrop, {3, 10}, theme::kVermilion});
    cases.push_back({own::kKeepPictures[1], own::kChooserBackground, own::kKeep, {3, 10}, theme::kVermilion});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const QImage picture = Load(c.picture), background = Load(c.background);
        ASSERT_FALSE(picture.isNull() || background.isNull());
        const QRect box = PxBox(c.box);
        ASSERT_EQ(picture.size(), box.size());
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) ASSERT_EQ(qAlpha(picture.pixel(x, y)), 255);
        for (const QPoint corner : {QPoint(0, 0), QPoint(box.width() - 1, 0), QPoint(0, box.height() - 1),
                                    QPoint(box.width() - 1, box.height() - 1)}) {
            // Colour-table rounding, paper grain and a faint antialiased edge stay below 40.
            EXPECT_LE(Distance(picture.pixel(corner), background.pixel(box.topLeft() + corner)), 40)
                << "corner " << corner.x() << "," << corner.y();
        }
        EXPECT_EQ(picture.pixel(c.face), 0xFF000000u | c.colour);
        EXPECT_NE(picture.pixel(c.face), background.pixel(box.topLeft() + c.face)) << "the state must show";
    }
}

TEST(DialogPictures, TheKnobIsCutOutAndTurnsVermilionWhileHeld) {
    const QRect knob = PxBox(option::kKnob);
    const QImage rest = Load(option::kKnobPicture), held = Load(option::kKnobHeldPicture);
    ASSERT_EQ(rest.size(), knob.size());
    ASSERT_EQ(held.size(), knob.size());
    for (const QImage* k : {&rest, &held}) {
        EXPECT_EQ(qAlpha(k->pixel(0, 0)), 0) << "rounded corners stay transparent over the track";
        EXPECT_EQ(qAlpha(k->pixel(knob.width() - 1, knob.height() - 1)), 0);
    }
    EXPECT_EQ(rest.pixel(8, 4), 0xFF000000u | theme::kSheet);
    EXPECT_EQ(held.pixel(8, 4), 0xFF000000u | theme::kVermilion);
}

}  // namespace
}  // namespace qm
