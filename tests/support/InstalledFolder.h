#pragma once
// Paths in the program folder: QM_DIR from the environment, else the one this build filled.
#include <QFile>
#include <QString>
#include <cstdlib>
#include <string_view>

#include "platform/AssetPaths.h"

namespace qm::testing {

// The program's Windows-style path, resolved as the program resolves it.
inline QString InProgramFolder(std::string_view programPath) {
    const char* root = std::getenv("QM_DIR");
    if (!root || !*root) root = QM_BUILT_DIR;  // the folder this build filled
    const AssetResolver assets(root);
    const auto real = assets.Resolve(programPath);
    return QString::fromStdString(real ? real->string() : assets.Describe(programPath));
}

inline QByteArray ReadAll(std::string_view programPath) {
    QFile f(InProgramFolder(programPath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qm::testing
