// The colour error the picture generator checks every picture against: a
// palette without the blend an antialiased edge needs is caught, one with it
// passes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "GifWriter.h"
#include "platform/Theme.h"

using namespace qm;
using namespace qm::assets;

namespace {

TEST(GifWriter, AnEdgeWithoutItsBlendIsAColourErrorBeyondTheBound) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(QColor(QRgb(theme::kPaperDeep)));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(QRgb(theme::kVermilion)));
        p.drawEllipse(QRectF(5.3, 5.7, 29, 29));
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qm-gif-writer-test.gif";
    const QString path = QString::fromStdString(file.string());

    Palette plain;
    plain.Add(theme::kPaperDeep).Add(theme::kVermilion);
    EXPECT_GT(WriteGif(path, image, plain, false), kLargestColourError);

    Palette blended = plain;
    blended.Ramp(theme::kPaperDeep, theme::kVermilion, 12);
    const double error = WriteGif(path, image, blended, false);
    EXPECT_LE(error, kLargestColourError);
    EXPECT_GT(error, 0.0);  // the edge's pixels do lie between the steps
    std::filesystem::remove(file);
}

}  // namespace
