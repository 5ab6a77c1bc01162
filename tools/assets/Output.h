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
    // The pictures farthest from their palettes, worst first (see WriteGif).
    std::vector<std::pair<double, std::string>> WorstColourErrors(std::size_t n) const;

private:
    // Reads back the file just written, only when previews are asked for.
    void Preview(std::string_view programPath, const QString& written) const;

    QString root_, previewDir_;
    int written_ = 0;
    std::vector<std::pair<double, std::string>> errors_;  // colour error, picture
};

}  // namespace qm::assets
