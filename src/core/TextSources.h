#pragma once
// Program-wide arrays filled by the practice-text readers, and the readers.
#include <array>
#include <cstdint>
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
};

struct Program;

// How a line of a character-set file is cut: how many lines a set takes, and
// how many characters at the head of a line name its hint.
struct CharacterSetFormat {
    std::int16_t linesWanted;
    int head;
};
inline constexpr CharacterSetFormat kDzzgFormat{1, 9};   // "\source\Dzzg.txt"
inline constexpr CharacterSetFormat kDzfhFormat{1, 11};  // "\source\Dzfh.txt"
inline constexpr CharacterSetFormat kDzsbFormat{1, 1};   // "\source\Dzsb.txt"
inline constexpr CharacterSetFormat kDzyhFormat{1, 8};   // "\source\Dzyh.txt"
inline constexpr CharacterSetFormat kDznanFormat{6, 1};  // "\source\Dznan.txt"

// Lines a call of PickRadicalLines collects.
inline constexpr std::int16_t kRadicalLinesPerPage = 16;  // "\source\zg01.txt" to "\source\zg04.txt"
inline constexpr std::int16_t kVerseLinesPerPage = 5;     // "\source\zg05.txt"

// Every reader takes the full path (program folder + relative name, as the
// screens build it), and what it must know of the file's format from the
// caller, and leaves its results in Program::texts. A file that cannot be
// opened is reported and read as an empty file. Each line read gets its own
// draw d = Int(10 * r + 1).
void PickCharLine(Program& p, const std::string& path);
// `wordLength` characters a word (2, 3 or 4); any other length leaves every cell empty.
void PickWordLine(Program& p, const std::string& path, int wordLength);
void PickVocabularyLines(Program& p, const std::string& path);
void PickRadicalLines(Program& p, const std::string& path, std::int16_t linesWanted);
void PickCharacterSet(Program& p, const std::string& path, CharacterSetFormat format);
// The article set the learner's own text (Program::own) takes: its lines
// come from memory, the title and an empty author line before its rows.
inline constexpr std::int16_t kOwnTextKind = 4;
void LoadArticleText(Program& p, std::int16_t kind, std::int16_t index);
void CountArticleLines(Program& p, std::int16_t kind, std::int16_t index);
void SplitLine23(Program& p, const std::u32string& text);
void ResetGameScale(Program& p);

}  // namespace qm
