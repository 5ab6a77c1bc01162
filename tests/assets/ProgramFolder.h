#pragma once
// Paths in the program folder: QM_DIR from the environment, else the one this build filled.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <string_view>

namespace qm::test {

// The program's Windows-style path, resolved case-insensitively folder by folder.
inline QString InProgramFolder(std::string_view programPath) {
    const char* root = std::getenv("QM_DIR");
    if (!root || !*root) root = QM_BUILT_DIR;  // the folder this build filled
    QString rel = QString::fromUtf8(programPath.data(), static_cast<qsizetype>(programPath.size()));
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir dir(QString::fromLocal8Bit(root ? root : "."));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = dir.path();
    for (const QString& part : parts) {
        QString name = part;
        for (const QString& existing : QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (existing.compare(part, Qt::CaseInsensitive) == 0) name = existing;
        path += QLatin1Char('/') + name;
    }
    return path;
}

inline QByteArray ReadAll(std::string_view programPath) {
    QFile f(InProgramFolder(programPath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qm::test
