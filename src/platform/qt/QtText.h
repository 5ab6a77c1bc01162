#pragma once
// The one conversion of the program's texts (one char32_t a character) to and from Qt.
#include <QString>
#include <string>

namespace qm {

inline QString ToQString(const std::u32string& text) { return QString::fromStdU32String(text); }
inline std::u32string FromQString(const QString& text) { return text.toStdU32String(); }

}  // namespace qm
