#pragma once
// Program-wide arrays filled by the practice-text readers, and the readers.
#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace qm {

struct Texts {
    std::array<std::u32string, 24> CharCells;
    std::int16_t CharLinePos = 0;
    std::array<std::u32string, 20> WordCells;
    std::int16_t WordLinePos = 0;
    std::array<std::u32string, 8> VocabLines;
    std::array<std::u32string, 16> RadicalLines;
    std::array<std::u32string, 6> DzLines;
    std::array<std::u32string, 6> DzChars;
    std::array<std::u32string, 6> DzHints;
    std::int16_t LinesWanted = 0;
    std::int16_t DrillLinePos = 0;
    std::array<std::u32string, 6> ArticleLines;
    std::int16_t ArticleLinesRead = 0;
    std::int16_t ArticleKind = 0;
    std::int16_t ArticleFileIndex = 0;
    std::int16_t ArticleLineCount = 0;
    std::int16_t ArticleSixths = 0;
    std::int16_t ArticlePageNo = 0;
    std::array<std::u32string, 23> LineCells;
    std::int16_t GameScaleLeft = 0;
    std::int16_t GameScaleTop = 0;

    // Practice files already reported missing: one message per file and run.
    std::set<std::string> missingReported;
};

struct Program;

// Every reader takes the full path (program folder + relative name, as the
// screens build it) and leaves its results in Program::texts. A file that
// cannot be opened is reported once (message box and stderr) and then read as
// an empty file. Each line read gets its own draw d = Int(10 * r + 1).
void PickCharLine(Program& p, const std::string& path);
void PickWordLine(Program& p, const std::string& path);
void PickVocabularyLines(Program& p, const std::string& path);
void PickRadicalLines(Program& p, const std::string& path);
void PickCharacterSet(Program& p, const std::string& path);
void LoadArticleText(Program& p, std::int16_t kind, std::int16_t index);
void CountArticleLines(Program& p, std::int16_t kind, std::int16_t index);
void SplitLine23(Program& p, const std::u32string& text);
void ResetGameScale(Program& p);

}  // namespace qm
