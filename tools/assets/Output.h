#pragma once
// Where the generator writes: the program folder, addressed with the
// program's own Windows-style relative paths.
#include <QImage>
#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GifWriter.h"

namespace qm::assets {

class Output {
public:
    // `previewDir` (may be empty) receives a PNG copy of every picture for review.
    Output(QString root, QString previewDir);

    // "\picture\form\formjm.bmp" -> <root>/picture/form/formjm.bmp, folders
    // created and an older file of that name removed.
    QString PathOf(std::string_view programPath) const;

    void Gif(std::string_view programPath, const QImage& image, const Palette& palette, bool transparent);
    void Bmp(std::string_view programPath, const QImage& image);
    void Ico(std::string_view programPath, const std::vector<QImage>& sizes);
    void Bytes(std::string_view programPath, const std::vector<unsigned char>& data);

    int Written() const { return written_; }
    // The scale of the pictures written from now on: 1 writes the names the
    // program gives; 2 and 3 write their sharper twins beside them, 3 only
    // for the small pictures (HasThreeTimesTwin). Icons, sounds and music are
    // written at scale 1 only.
    void SetScale(int scale) { scale_ = scale; }
    int Scale() const { return scale_; }
    // The pictures farthest from their palettes, worst first (see WriteGif).
    std::vector<std::pair<double, std::string>> WorstColourErrors(std::size_t n) const;

private:
    // Reads back the file just written, only when previews are asked for.
    void Preview(std::string_view programPath, const QString& written) const;

    // The name a picture is written under at the current scale; a picture not
    // drawn at that scale is refused (it would be a blurred twin).
    std::string Named(std::string_view programPath, const QImage& image) const;
    // A picture too large for a twin at the current scale.
    bool Skipped(const QImage& image) const;

    QString root_, previewDir_;
    int scale_ = 1;
    int written_ = 0;
    std::vector<std::pair<double, std::string>> errors_;  // colour error, picture
};

}  // namespace qm::assets
