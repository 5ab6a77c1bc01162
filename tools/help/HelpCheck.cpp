#include "HelpCheck.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>

#include "frame/DialogLayout.h"
#include "platform/Controls.h"
#include "platform/Encoding.h"
#include "platform/qt/QtBackend.h"

namespace qm::help {

QFont PageFont() { return LabelFont(kLabelFont, kLabelPoints, false); }

int LabelWidthPx() { return static_cast<int>(std::lround(kLabelWidth / static_cast<double>(kTwipsPerPixel))); }

std::vector<std::string> CheckPage(const QStringList& lines, const QFont& font, int labelWidthPx) {
    std::vector<std::string> faults;
    if (lines.size() > kLinesPerPage)
        faults.push_back(std::to_string(lines.size()) + " lines; a page shows " + std::to_string(kLinesPerPage));
    const QFontMetricsF metrics(font);
    const std::string family = QFontInfo(font).family().toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        // A character the font lacks would be drawn, and measured, in another.
        for (const char32_t c : line.toStdU32String())
            if (c != U' ' && !metrics.inFontUcs4(c))
                faults.push_back(where + "'" + U32ToUtf8(std::u32string(1, c)) + "' is not in " + family);
        const double width = metrics.horizontalAdvance(line);
        if (width > labelWidthPx)
            faults.push_back(where + std::to_string(static_cast<int>(std::ceil(width))) + " px wide; the label is " +
                             std::to_string(labelWidthPx));
        std::string bytes;
        if (!U32ToCp936(line.toStdU32String(), bytes)) faults.push_back(where + "not all of it is in code page 936");
    }
    return faults;
}

QStringList SplitLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    if (t.isEmpty()) return {};
    return t.split(QLatin1Char('\n'));
}

}  // namespace qm::help
