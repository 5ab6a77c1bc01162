#pragma once
// The check every help page passes before it goes into the program folder:
// at most nine lines, each one fitting its label in the font the program
// draws it in, every character in that font and in code page 936.
#include <QFont>
#include <QString>
#include <QStringList>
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

// A page file's text split into lines: LF or CR LF; a final line end does not
// start another line.
QStringList SplitLines(const QString& text);

}  // namespace qm::help
