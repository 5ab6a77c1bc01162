// The practice-text readers on arbitrary file contents, positions and draws:
// every reader returns, and what it fills has the shape its callers rely on,
// holding no stand-in for bytes that are no character.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/TextSources.h"
#include "support/Rig.h"

using namespace qm;
using qm::fuzz::Require;

namespace {

std::vector<std::string> SourceNames() {
    std::vector<std::string> names = {"hz1500", "jianma1", "jianma2", "jianma3", "nojianma", "Ci2",  "Ci3",
                                      "Ci4",    "Cimore",  "zg01",    "zg02",    "zg03",     "zg04", "zg05",
                                      "Dzzg",   "Dzfh",    "Dzsb",    "Dzyh",    "Dznan"};
    for (const char* set : {"humor", "my", "poem"})
        for (int i = 1; i <= 6; ++i) names.push_back(std::string(set) + "0" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("ci0" + std::to_string(i));
    return names;
}

void AtMost(const std::u32string& cell, std::size_t n, const char* what) {
    Require(cell.size() <= n, what, std::to_string(cell.size()));
    Require(cell.find(U'\uFFFD') == std::u32string::npos, "a byte that is no character in", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> names = SourceNames();
    qm::fuzz::Input in(data, size);
    const std::int16_t charPos = in.Byte() % 40, wordPos = in.Byte() % 40, drillPos = in.Byte() % 40;
    const std::uint8_t article = in.Byte();
    std::vector<double> draws;
    for (int i = 0; i < 12; ++i) draws.push_back(in.Byte() / 256.0);
    const std::string file = in.Rest();

    qm::testing::Rig rig("/qm-fuzz");
    for (const std::string& n : names) rig.memoryFiles.Put("\\source\\" + n + ".txt", file);
    rig.random.values.assign(draws.begin(), draws.end());
    Program& p = rig.program;
    Texts& t = p.texts;
    auto path = [&p](const char* name) { return p.FullPath(std::string("\\source\\") + name + ".txt"); };

    t.CharLinePos = charPos;
    PickCharLine(p, path("hz1500"));
    for (const auto& c : t.CharCells) AtMost(c, 1, "char cell");
    Require(t.CharLinePos >= 1, "char line position");

    t.WordLinePos = wordPos;
    for (int n : {2, 3, 4}) {
        const std::string name = "Ci" + std::to_string(n);
        PickWordLine(p, path(name.c_str()), n);
        for (const auto& c : t.WordCells) AtMost(c, static_cast<std::size_t>(n), "word cell");
    }
    PickWordLine(p, path("Ci2"), 7);  // no word length of the files: every cell empty
    for (const auto& c : t.WordCells) AtMost(c, 0, "word cell of no length");

    PickVocabularyLines(p, path("Cimore"));

    t.DrillLinePos = drillPos;
    PickRadicalLines(p, path("zg01"), kRadicalLinesPerPage);
    Require(t.LinesWanted == kRadicalLinesPerPage, "radical lines wanted");
    PickRadicalLines(p, path("zg05"), kVerseLinesPerPage);
    Require(t.LinesWanted == kVerseLinesPerPage, "verse lines wanted");
    for (std::size_t i = kVerseLinesPerPage; i < t.RadicalLines.size(); ++i)
        AtMost(t.RadicalLines[i], 0, "radical line");

    const std::pair<const char*, CharacterSetFormat> sets[] = {{"Dzzg", kDzzgFormat},
                                                               {"Dzfh", kDzfhFormat},
                                                               {"Dzsb", kDzsbFormat},
                                                               {"Dzyh", kDzyhFormat},
                                                               {"Dznan", kDznanFormat}};
    for (const auto& [name, format] : sets) {
        PickCharacterSet(p, path(name), format);
        Require(t.LinesWanted == format.linesWanted, "set lines wanted");
        if (format.linesWanted == 1) {
            AtMost(t.DzLines[0], static_cast<std::size_t>(format.head), "set hint");
            for (std::size_t k = 1; k < 6; ++k) AtMost(t.DzLines[k], 1, "set character");
        } else {
            for (std::size_t k = 0; k < 6; ++k) {
                AtMost(t.DzChars[k], 1, "hard character");
                AtMost(t.DzHints[k], 11, "hard character hint");
            }
        }
    }

    t.DrillLinePos = drillPos;
    t.ArticlePageNo = article & 1;
    const std::int16_t kind = (article >> 1) % 4, index = (article >> 3) % 8;
    CountArticleLines(p, kind, index);
    Require(t.ArticleLineCount >= 1, "article line count");
    LoadArticleText(p, kind, index);
    Require(t.ArticleLinesRead >= 0 && t.ArticleLinesRead <= 6, "article lines read");
    Require(t.ArticleFileIndex >= 0 && t.ArticleFileIndex <= (kind == 3 ? 4 : 5), "article file index");

    SplitLine23(p, t.ArticleLines[0]);
    for (const auto& c : t.LineCells) AtMost(c, 1, "line cell");
    return 0;
}
