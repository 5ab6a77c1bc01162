#include "HelpCheck.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>

#include "frame/DialogLayout.h"
#include "platform/Controls.h"
#include "platform/Encoding.h"
#include "platform/Sqlite.h"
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

std::vector<StatedCode> StatedCodes(const QStringList& lines) {
    static const QString han = QStringLiteral("[\\x{4E00}-\\x{9FFF}]");
    // A text starts a line or follows a blank or a mark; a code is one to
    // four of the letters a-y and no longer word.
    static const QRegularExpression plain(
        QStringLiteral("(?:^|(?<=[\\s，：；、。（]))(%1+)[ \\x{3000}]([a-y]{1,4})(?![A-Za-z])").arg(han),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression split(QStringLiteral("(%1+)＝[^，。；]*，([a-y]{1,4})(?![A-Za-z])").arg(han));
    static const QRegularExpression keyName(QStringLiteral("(?<![A-Za-z])([A-Y])(%1)(?=[\\s　]|$)").arg(han),
                                            QRegularExpression::UseUnicodePropertiesOption);
    std::vector<StatedCode> stated;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i + 1);
        for (const auto& [re, form] : {std::pair{&plain, StatedCode::Form::Plain}, {&split, StatedCode::Form::Split}})
            for (auto it = re->globalMatch(lines[i]); it.hasNext();) {
                const auto m = it.next();
                stated.push_back({line, m.captured(1).toStdU32String(), m.captured(2).toStdString(), form});
            }
        for (auto it = keyName.globalMatch(lines[i]); it.hasNext();) {
            const auto m = it.next();
            stated.push_back({line, m.captured(2).toStdU32String(), m.captured(1).toLower().repeated(4).toStdString(),
                              StatedCode::Form::KeyName});
        }
    }
    return stated;
}

std::vector<std::string> CheckCodes(const QStringList& lines, const CodesOf& codesOf) {
    std::vector<std::string> faults;
    for (const StatedCode& s : StatedCodes(lines)) {
        const std::vector<std::string> codes = codesOf(s.text);
        if (std::find(codes.begin(), codes.end(), s.code) != codes.end()) continue;
        std::string known;
        for (const std::string& c : codes) known += (known.empty() ? "" : " ") + c;
        faults.push_back("line " + std::to_string(s.line) + ": " + U32ToUtf8(s.text) + " " + s.code + " is " +
                         (codes.empty() ? std::string("not in the dictionary") : "not its code (" + known + ")"));
    }
    return faults;
}

CodesOf DictionaryCodes(const std::string& mdbPath) {
    std::shared_ptr<sqlite3> db(OpenSqlite(mdbPath, SQLITE_OPEN_READONLY).release(), SqliteClose{});
    return [db](const std::u32string& text) {
        std::vector<std::string> codes;
        if (!db) return codes;
        SqliteStatement st = PrepareSqlite(db.get(), "SELECT QM FROM \"86zk\" WHERE HZ = ?1");
        if (!st) return codes;
        const std::string utf8 = U32ToUtf8(text);
        sqlite3_bind_text(st.get(), 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st.get()) == SQLITE_ROW) codes.emplace_back(SqliteText(st.get(), 0));
        return codes;
    };
}

QStringList SplitLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    if (t.isEmpty()) return {};
    return t.split(QLatin1Char('\n'));
}

}  // namespace qm::help
