// The help pages: the checks that keep every line inside its label and every
// code a page states equal to the dictionary's, the generator refusing a page
// that fails them, and the pages it wrote into the program folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "HelpCheck.h"
#include "frame/DialogLayout.h"
#include "platform/Encoding.h"

namespace qm::help {
namespace {

QStringList Repeat(const QString& line, int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i) lines << line;
    return lines;
}

bool Mentions(const std::vector<std::string>& faults, const std::string& words) {
    for (const std::string& f : faults)
        if (f.find(words) != std::string::npos) return true;
    return false;
}

TEST(HelpCheck, MeasuresInTheLabelFontAndWidth) {
    EXPECT_EQ(LabelWidthPx(), 553) << "8295 twips";
    EXPECT_EQ(PageFont().family(), QStringLiteral("LXGW WenKai"));
    EXPECT_EQ(PageFont().pixelSize(), 19) << "14.25 pt at 96 dpi";
}

TEST(HelpCheck, RefusesAnOverlongLineAndAPageOfMoreThanNineLines) {
    const QFont font = PageFont();
    const int width = LabelWidthPx();
    // Ideographs are 19 px wide at this size: 29 of them fit, 30 do not.
    const QString fits = QString(29, QChar(0x6C38)), tooLong = QString(30, QChar(0x6C38));
    struct Case {
        QStringList lines;
        const char* fault;  // nullptr: the page may ship
        const char* why;
    };
    const Case cases[] = {
        {Repeat(fits, kLinesPerPage), nullptr, "nine full lines"},
        {QStringList{}, nullptr, "an empty page"},
        {Repeat(fits, kLinesPerPage + 1), "10 lines", "one line too many"},
        {QStringList{QStringLiteral("一"), tooLong}, "line 2: ", "a line wider than the label"},
        {QStringList{QStringLiteral("W").repeated(60)}, "line 1: ", "Latin letters are measured too, not counted"},
        {QStringList{QString::fromUcs4(U"\U00020089")}, "code page 936", "a character outside code page 936"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = CheckPage(c.lines, font, width);
        if (!c.fault)
            EXPECT_TRUE(faults.empty()) << c.why << ": " << (faults.empty() ? "" : faults[0]);
        else
            EXPECT_TRUE(Mentions(faults, c.fault)) << c.why;
    }
}

void WritePage(const QString& dir, int page, const QStringList& lines) {
    QFile f(QStringLiteral("%1/helpid%2.txt").arg(dir).arg(page, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// A program folder's dictionary holding only the rows given ("text code").
void WriteDictionary(const QString& folder, std::initializer_list<std::pair<const char*, const char*>> rows) {
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/lib")));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + QStringLiteral("/lib/qm86.mdb")).toUtf8().constData(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE \"86zk\" (HZ TEXT, QM TEXT);";
    for (const auto& [text, code] : rows)
        sql += std::string("INSERT INTO \"86zk\" VALUES ('") + text + "', '" + code + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(HelpCheck, RefusesACodeTheDictionaryDoesNotGiveItsText) {
    const CodesOf codesOf = [](const std::u32string& text) {
        if (text == U"汉") return std::vector<std::string>{"ic", "icy"};
        if (text == U"经济") return std::vector<std::string>{"xciy"};
        if (text == U"新") return std::vector<std::string>{"usr", "usrh"};
        if (text == U"王") return std::vector<std::string>{"ggg", "gggg"};
        return std::vector<std::string>{};
    };
    struct Case {
        const char* line;
        const char* fault;  // nullptr: the line may ship
        const char* why;
    };
    const Case cases[] = {
        {"如 汉 icy，再按空格。", nullptr, "a character's full code"},
        {"二级简码，如 汉 ic；词组 经济 xciy", nullptr, "a short code and a word's code"},
        {"书写顺序：新＝立＋木＋斤，usrh。", nullptr, "a split followed by its code"},
        {"G王 F土", "土 ffff is not in the dictionary", "a key name the dictionary lacks"},
        {"如 汉 icb，再按空格。", "line 1: 汉 icb is not its code (ic icy)", "a wrong identification code"},
        {"如 经济 xcia。", "经济 xcia is not its code", "a wrong word code"},
        {"新＝立＋木＋斤，usrn。", "新 usrn is not its code", "a wrong code after a split"},
        {"如 汉字 icpb。", "汉字 icpb is not in the dictionary", "a word the dictionary lacks"},
        {"单位“/m”即每分钟个数，补 Y。", nullptr, "letters that state no code"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = CheckCodes({QString::fromUtf8(c.line)}, codesOf);
        if (!c.fault)
            EXPECT_TRUE(faults.empty()) << c.why << ": " << (faults.empty() ? "" : faults[0]);
        else
            EXPECT_TRUE(Mentions(faults, c.fault)) << c.why << ": " << (faults.empty() ? "no fault" : faults[0]);
    }
}

// The build runs the generator; a page it refuses stops the build.
TEST(HelpGenerator, RefusesToWriteAnyPageWhenOneFails) {
    QTemporaryDir data, folder;
    WriteDictionary(folder.path(), {{"汉", "icy"}});
    for (int page = 1; page <= kPageCount; ++page) WritePage(data.path(), page, {QStringLiteral("第%1页").arg(page)});
    WritePage(data.path(), 4, Repeat(QStringLiteral("字"), 10));
    WritePage(data.path(), 7, {QString(40, QChar(0x5B57))});
    WritePage(data.path(), 9, {QStringLiteral("如 汉 icu，再按空格。")});

    QProcess gen;
    gen.start(QStringLiteral(QM_HELPGEN), {data.path(), folder.path()});
    ASSERT_TRUE(gen.waitForFinished(30000));
    const QString errors = QString::fromUtf8(gen.readAllStandardError());
    EXPECT_NE(gen.exitCode(), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("helpid04.txt: 10 lines"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("helpid07.txt: line 1: "))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("helpid09.txt: line 1: 汉 icu is not its code (icy)")))
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/help/helpid01.txt")));

    WritePage(data.path(), 4, {QStringLiteral("第4页")});
    WritePage(data.path(), 7, {QStringLiteral("第7页")});
    WritePage(data.path(), 9, {QStringLiteral("如 汉 icy，再按空格。")});
    gen.start(QStringLiteral(QM_HELPGEN), {data.path(), folder.path()});
    ASSERT_TRUE(gen.waitForFinished(30000));
    EXPECT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/help/helpid11.txt")));
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each page in the program folder is its text in data/help, in code page 936
// with CR LF after every line.
TEST(HelpPages, AreTheirTextsInCodePage936WithCrLf) {
    for (int page = 1; page <= kPageCount; ++page) {
        const QString name = QStringLiteral("helpid%1.txt").arg(page, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadAll(QStringLiteral(QM_DIR) + QStringLiteral("/help/") + name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends in CR LF";
        const QStringList shipped = SplitLines(QString::fromStdU32String(Cp936ToU32(bytes.toStdString())));
        const QStringList written = SplitLines(QString::fromUtf8(ReadAll(QStringLiteral(QM_HELP_DATA "/") + name)));
        EXPECT_EQ(shipped, written);
        EXPECT_LE(shipped.size(), kLinesPerPage);
    }
}

class Dictionary {
public:
    Dictionary() { sqlite3_open_v2(QM_DIR "/lib/qm86.mdb", &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~Dictionary() { sqlite3_close(db_); }
    bool Has(const QString& text, const QString& code) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT 1 FROM \"86zk\" WHERE HZ = ?1 AND QM = ?2", -1, &st, nullptr);
        const QByteArray t = text.toUtf8(), c = code.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, c.constData(), static_cast<int>(c.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        return found;
    }

private:
    sqlite3* db_ = nullptr;
};

QString AllPages() {
    QString all;
    for (int page = 1; page <= kPageCount; ++page)
        all +=
            QString::fromUtf8(ReadAll(QStringLiteral(QM_HELP_DATA "/helpid%1.txt").arg(page, 2, 10, QLatin1Char('0'))));
    return all;
}

// The pages state their examples in the forms the build checks: were a
// pattern to stop finding them, wrong codes would ship unchecked.
TEST(HelpPages, StateTheirExamplesInTheCheckedForms) {
    const std::vector<StatedCode> stated = StatedCodes(SplitLines(AllPages()));
    auto states = [&](const std::u32string& text, const std::string& code) {
        return std::any_of(stated.begin(), stated.end(),
                           [&](const StatedCode& s) { return s.text == text && s.code == code; });
    };
    for (const auto& [text, code] : {std::pair<std::u32string, std::string>{U"汉", "icy"},
                                     {U"迫", "rpd"},
                                     {U"凶", "qbk"},
                                     {U"华", "wxf"},
                                     {U"经济", "xciy"},
                                     {U"新", "usrh"}})
        EXPECT_TRUE(states(text, code)) << U32ToUtf8(text) << " " << code;
    std::string keys;
    for (const StatedCode& s : stated)
        if (s.form == StatedCode::Form::KeyName) keys += s.code[0];
    EXPECT_EQ(keys, "gfdsahjklmtrewqyuiopnbvcx") << "the 25 key names in zone order";
}

TEST(HelpPages, TheFirstLevelShortCodeVerseFollowsTheKeys) {
    const Dictionary dict;
    const QRegularExpression verse(QStringLiteral("一地在要工，上是中国同，\\s*和的有人我，主产不为这，民了发以经"));
    const auto m = verse.match(AllPages());
    ASSERT_TRUE(m.hasMatch());
    QString chars = m.captured(0);
    chars.remove(QRegularExpression(QStringLiteral("[，\\s]")));
    const QString keys = QStringLiteral("gfdsahjklmtrewqyuiopnbvcx");
    ASSERT_EQ(chars.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) EXPECT_TRUE(dict.Has(chars.mid(i, 1), keys.mid(i, 1))) << i;
}

}  // namespace
}  // namespace qm::help

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // fonts need it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
