#pragma once
// The one conversion of the program's texts (one char32_t a character) to Qt.
#include <QString>
#include <string>

namespace qm {

inline QString ToQString(const std::u32string& text) { return QString::fromStdU32String(text); }

}  // namespace qm
