#pragma once
// The check every help page passes before it goes into the program folder:
// at most nine lines, each one fitting its label in the font the program
// draws it in, every character in that font and in code page 936; and every
// Wubi code a page states for a character or word one the dictionary gives it.
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace qm::help {

// The font of the help labels, as the program draws them.
QFont PageFont();
// Width of a help label in pixels.
int LabelWidthPx();

// What is wrong with one page (empty when it may be shipped), one message a
// fault, naming the line (1-based) where there is one.
std::vector<std::string> CheckPage(const QStringList& lines, const QFont& font, int labelWidthPx);

// A code a page states for a character or word, in one of three forms:
// the text, a blank and the code ("汉 icy", "经济 xciy"); the text split into
// radicals, then the code after a comma ("新＝立＋木＋斤，usrh"); a key's
// letter and its key-name radical before a blank ("G王 F土"), which is the
// letter typed four times.
struct StatedCode {
    enum class Form { Plain, Split, KeyName };
    int line = 0;  // 1-based
    std::u32string text;
    std::string code;
    Form form = Form::Plain;
};
std::vector<StatedCode> StatedCodes(const QStringList& lines);

// Every code the dictionary gives a text (empty when it lacks the text).
using CodesOf = std::function<std::vector<std::string>(const std::u32string& text)>;
// A fault for every stated code that is not one of its text's codes.
std::vector<std::string> CheckCodes(const QStringList& lines, const CodesOf& codesOf);

// The codes of table 86zk (characters and words) of a dictionary file; a
// lookup that finds nothing when the file cannot be read.
CodesOf DictionaryCodes(const std::string& mdbPath);

// A page file's text split into lines: LF or CR LF; a final line end does not
// start another line.
QStringList SplitLines(const QString& text);

}  // namespace qm::help
