#include "core/TextSources.h"

#include "core/Program.h"

namespace qm {
// Placeholder until the readers land.
void PickCharLine(Program&, const std::string&) {}
void PickWordLine(Program&, const std::string&) {}
void PickVocabularyLines(Program&, const std::string&) {}
void PickRadicalLines(Program&, const std::string&) {}
void PickCharacterSet(Program&, const std::string&) {}
void LoadArticleText(Program&, std::int16_t, std::int16_t) {}
void CountArticleLines(Program&, std::int16_t, std::int16_t) {}
void SplitLine23(Program&, const std::u32string&) {}
void ResetGameScale(Program&) {}
}  // namespace qm
