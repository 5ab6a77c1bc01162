/*
 * Maps the program's backslash-separated paths into a root folder and writes pictures, icons and
 * raw bytes there. It keeps a count of files written, each GIF's colour error and optional PNG
 * previews. A picture passes through Named (check the drawn scale, choose the name), Skipped (the
 * scale-3 size filter), PathOf (create folders, remove any old file), then encoding, Preview and
 * the count. The scale set by SetScale governs every call, and Ico and Bytes write only at scale
 * 1.
 */
#include "Output.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/AssetPaths.h"

namespace qm::assets {

Output::Output(QString root, QString previewDir) : root_(std::move(root)), previewDir_(std::move(previewDir)) {}

QString Output::PathOf(std::string_view programPath) const {
    QString rel = QString::fromUtf8(programPath.data(), static_cast<qsizetype>(programPath.size()));
    // For example, "\picture\form\x.bmp" becomes "picture/form/x.bmp" once the leading slashes are
    // stripped.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    // The program names some folders in two letter cases ("Login", "login");
    // on a case-sensitive disk they must still be one folder.
    QDir dir(root_);
    if (!dir.exists() && !QDir().mkpath(root_)) throw std::runtime_error("cannot create " + root_.toStdString());
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Every part but the last is a folder. An existing folder whose name matches
    // case-insensitively is reused under its on-disk spelling, and if several match, the last one
    // listed wins.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        QString name = parts[i];
        for (const QString& existing : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (existing.compare(name, Qt::CaseInsensitive) == 0) name = existing;
        if (!dir.exists(name) && !dir.mkdir(name)) throw std::runtime_error("cannot create " + name.toStdString());
        dir.cd(name);
    }
    // A file is written anew rather than over the old one: truncating an
    // existing file makes the file system flush it on close, which made a
    // rebuild's asset step several times slower than the first.
    const QString path = dir.filePath(parts.last());
    // The removal result is ignored; an absent file is the usual case.
    QFile::remove(path);
    return path;
}

std::string Output::Named(std::string_view programPath, const QImage& image) const {
    // The device pixel ratio is rounded. For example, a picture drawn at 2.0 passes at scale 2,
    // while one drawn at 1.0 throws there.
    if (static_cast<int>(std::lround(image.devicePixelRatio())) != scale_)
        throw std::runtime_error(std::string(programPath) + ": drawn at scale " +
                                 std::to_string(image.devicePixelRatio()) + ", written at " + std::to_string(scale_));
    return ScaledPicturePath(programPath, scale_);
}

void Output::Preview(std::string_view programPath, const QString& written) const {
    // Previews are made only at scale 1.
    if (previewDir_.isEmpty() || scale_ != 1) return;
    // Reading the written file back makes the preview show the palette-reduced result, not the
    // drawing.
    const QImage image(written);
    QString name = QString::fromUtf8(programPath.data(), static_cast<qsizetype>(programPath.size()));
    // For example, "\picture\form\a.GIF" becomes "picture_form_a.GIF" and is saved as
    // "picture_form_a.GIF.png".
    name.replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    while (name.startsWith(QLatin1Char('_'))) name.remove(0, 1);
    QDir().mkpath(previewDir_);
    image.save(previewDir_ + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool Output::Skipped(const QImage& image) const {
    // Only scale 3 filters. The drawn size divided by 3 is the scale-1 size, so a 477×192 picture
    // asks about 159×64.
    return scale_ == 3 && !HasThreeTimesTwin(image.width() / 3, image.height() / 3);
}

void Output::Gif(std::string_view name, const QImage& image, const Palette& palette, bool transparent) {
    // Named runs before Skipped, so a picture drawn at the wrong scale throws even when it would
    // be skipped.
    const std::string programPath = Named(name, image);
    if (Skipped(image)) return;
    const QString path = PathOf(programPath);
    const double error = WriteGif(path, image, palette, transparent);
    // The file is already on disk when this throws.
    if (error > kLargestColourError)
        throw std::runtime_error(std::string(programPath) + ": a colour " + std::to_string(error) +
                                 " away from its palette (a blend the palette lacks)");
    errors_.emplace_back(error, std::string(programPath));
    Preview(programPath, path);
    ++written_;
}

std::vector<std::pair<double, std::string>> Output::WorstColourErrors(std::size_t n) const {
    std::vector<std::pair<double, std::string>> worst = errors_;
    // Pairs sort by error descending, and ties by picture name descending.
    std::sort(worst.begin(), worst.end(), std::greater<>());
    if (worst.size() > n) worst.resize(n);
    return worst;
}

void Output::Bmp(std::string_view name, const QImage& image) {
    const std::string programPath = Named(name, image);
    if (Skipped(image)) return;
    const QString path = PathOf(programPath);
    // Without an alpha channel Qt writes a 24-bit BMP (or PNG, for a twin).
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, scale_ == 1 ? "BMP" : "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
    Preview(programPath, path);
    ++written_;
}

void Output::Ico(std::string_view programPath, const std::vector<QImage>& sizes) {
    if (scale_ != 1) return;  // an icon holds every size it is shown at
    // Qt writes one image per ICO file; the entries of several are joined
    // under one directory so that the icon carries every size.
    QByteArray header, entries, bodies;
    // The ICO header is a reserved 0, type 1 and the entry count. With 16-byte directory entries
    // the first image starts at 6 + 16 × count, so three sizes start at 54.
    const int count = static_cast<int>(sizes.size());
    header.resize(6);
    qToLittleEndian<quint16>(0, header.data());
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(count), header.data() + 4);
    quint32 offset = static_cast<quint32>(6 + 16 * count);
    for (const QImage& image : sizes) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ico");
        if (!writer.write(image)) throw std::runtime_error("cannot encode icon: " + writer.errorString().toStdString());
        const QByteArray one = buffer.data();
        // Each Qt-encoded icon must hold exactly one image and at least a header plus one entry,
        // which is 22 bytes.
        if (one.size() < 22 || qFromLittleEndian<quint16>(one.constData() + 4) != 1)
            throw std::runtime_error("unexpected icon layout");
        QByteArray entry = one.mid(6, 16);
        // Entry bytes 8–11 hold the image size and 12–15 its offset within its own file. The
        // offset is rewritten to the image's position in the joined file.
        const quint32 size = qFromLittleEndian<quint32>(entry.constData() + 8);
        const quint32 from = qFromLittleEndian<quint32>(entry.constData() + 12);
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        entries += entry;
        // Bodies are appended in the same order as their entries, so the running offset stays
        // correct.
        bodies += one.mid(from, size);
        offset += size;
    }
    const QString path = PathOf(programPath);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header + entries + bodies) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    file.close();
    Preview(programPath, path);
    ++written_;
}

// Raw data is written at scale 1 only, and gets no preview.
void Output::Bytes(std::string_view programPath, const std::vector<unsigned char>& data) {
    if (scale_ != 1) return;
    const QString path = PathOf(programPath);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size())) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    ++written_;
}

}  // namespace qm::assets
