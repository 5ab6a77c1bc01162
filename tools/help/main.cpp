// Builds the help pages of the program folder (help/helpid01.txt …
// helpid11.txt, code page 936, CR LF) from the UTF-8 texts in data/help,
// refusing any page that would not show whole in the help window or that
// states a code the program folder's dictionary (lib/qm86.mdb) does not give.
//
//   qm_helpgen <data/help folder> <program folder>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "HelpCheck.h"
#include "frame/DialogLayout.h"
#include "platform/Encoding.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data/help folder> <program folder>\n", argv[0]);
        return 2;
    }
    // Fonts need a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/help"));

    const QFont font = qm::help::PageFont();
    if (QFontInfo(font).family() != font.family()) {
        std::fprintf(stderr, "qm_helpgen: font %s is not installed (got %s)\n", qPrintable(font.family()),
                     qPrintable(QFontInfo(font).family()));
        return 1;
    }
    const std::string mdb = std::string(argv[2]) + "/lib/qm86.mdb";
    if (!QFile::exists(QString::fromStdString(mdb))) {
        std::fprintf(stderr, "qm_helpgen: no dictionary at %s to check the pages' codes against\n", mdb.c_str());
        return 1;
    }
    const qm::help::CodesOf codesOf = qm::help::DictionaryCodes(mdb);
    int faults = 0;
    std::vector<std::pair<QString, std::string>> pages;
    for (int page = 1; page <= qm::help::kPageCount; ++page) {
        const QString name = QStringLiteral("helpid%1.txt").arg(page, 2, 10, QLatin1Char('0'));
        QFile in(data + QLatin1Char('/') + name);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", qPrintable(in.fileName()));
            ++faults;
            continue;
        }
        const QStringList lines = qm::help::SplitLines(QString::fromUtf8(in.readAll()));
        std::vector<std::string> pageFaults = qm::help::CheckPage(lines, font, qm::help::LabelWidthPx());
        for (std::string& f : qm::help::CheckCodes(lines, codesOf)) pageFaults.push_back(std::move(f));
        for (const std::string& fault : pageFaults) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(in.fileName()), fault.c_str());
            ++faults;
        }
        std::string bytes, encoded;
        for (const QString& line : lines) {
            qm::U32ToCp936(line.toStdU32String(), encoded);
            bytes += encoded + "\r\n";
        }
        pages.emplace_back(name, std::move(bytes));
    }
    if (faults > 0) {
        std::fprintf(stderr, "qm_helpgen: %d fault(s); no help page written\n", faults);
        return 1;
    }
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "qm_helpgen: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    for (const auto& [name, bytes] : pages) {
        QFile file(out.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            std::fprintf(stderr, "qm_helpgen: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    std::printf("qm_helpgen: %zu help pages\n", pages.size());
    return 0;
}
