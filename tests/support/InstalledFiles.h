#pragma once
// Files of the installed program folder as Qt reads them, found by the
// program's own Windows-style paths.
#include <QFile>
#include <QImage>
#include <QString>
#include <string_view>

#include "platform/AssetPaths.h"
#include "support/InstalledFolder.h"

namespace qm::testing {

// The program's Windows-style path, resolved as the program resolves it.
inline QString InProgramFolder(std::string_view programPath) {
    const AssetResolver assets(InstalledFolder());
    const auto real = assets.Resolve(programPath);
    return QString::fromStdString(real ? real->string() : assets.Describe(programPath));
}

inline QByteArray ReadAll(std::string_view programPath) {
    QFile f(InProgramFolder(programPath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture in 32-bit ARGB, or a null image when it cannot be read.
inline QImage LoadPicture(std::string_view programPath) {
    return QImage(InProgramFolder(programPath)).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace qm::testing
