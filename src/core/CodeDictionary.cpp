#include "core/CodeDictionary.h"

#include "core/Program.h"

namespace qm {
// Placeholder until the dictionary lands.
void OpenCodeDb(Program&) {}
void CloseCodeDb(Program&) {}
void LookupChars(Program&, std::u32string_view) {}
void LookupWords(Program&, std::u32string_view) {}
void LookupAll(Program&, std::u32string_view) {}
}  // namespace qm
