#include "core/TextSources.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/Program.h"

namespace qm {

namespace {

// A draw that loses this many times in a row (odds far below one in 10^30000
// with a fair generator) is taken as a win, so a broken or stuck generator
// cannot hang a cyclic reader.
constexpr long kMaxLosingDraws = 100000;

int Draw(Program& p) {
    p.sv.random.Randomize();
    const int d = static_cast<int>(10 * p.sv.random.Next() + 1);
    return std::clamp(d, 1, 10);
}

// Positions are 16-bit; one that would pass the largest value starts again at
// line 1 instead of overflowing (reading is cyclic anyway).
std::int16_t Position(long value) { return value > INT16_MAX ? std::int16_t{1} : static_cast<std::int16_t>(value); }

std::unique_ptr<ITextReader> OpenPractice(Program& p, const std::string& path) {
    return p.sv.files.Open(path, AssetKind::PracticeText);
}

bool Empty(const std::unique_ptr<ITextReader>& r) { return !r || r->AtEnd(); }

// Cyclic reading: after a line, the end of the file leads back to its start.
// A position far beyond the end goes round the file many times, so the lines
// are decoded on the first round only and served from memory afterwards.
class CyclicLines {
public:
    explicit CyclicLines(ITextReader& r) : r_(r) {}
    std::u32string Next() {
        if (!wrapped_) {
            lines_.push_back(r_.ReadLine());
            if (r_.AtEnd()) {
                r_.Rewind();
                wrapped_ = true;
            }
            return lines_.back();
        }
        const std::u32string& line = lines_[next_];
        next_ = (next_ + 1) % lines_.size();
        return line;
    }

private:
    ITextReader& r_;
    std::vector<std::u32string> lines_;
    bool wrapped_ = false;
    std::size_t next_ = 0;
};

// Character `pos` (1-based) of a text, or empty when the text is shorter.
std::u32string CharAt(const std::u32string& s, long pos) {
    if (pos < 1 || static_cast<std::size_t>(pos) > s.size()) return {};
    return s.substr(static_cast<std::size_t>(pos - 1), 1);
}

// The selection shared by the radical and character-set readers: lines that
// win the draw (d > 5) are counted from 1; from number DrillLinePos on they are
// stored until LinesWanted are collected. Returns the last line read.
std::u32string SelectLines(Program& p, ITextReader* r, std::span<std::u32string> cells) {
    Texts& t = p.texts;
    long i = 0, j = 1;
    std::u32string last;
    if (r && !r->AtEnd()) {
        CyclicLines lines(*r);
        long losing = 0;
        do {
            last = lines.Next();
            if (Draw(p) <= 5 && ++losing < kMaxLosingDraws) continue;
            losing = 0;
            if (j >= t.DrillLinePos) {
                if (static_cast<std::size_t>(i) < cells.size()) cells[static_cast<std::size_t>(i)] = last;
                ++i;
            }
            ++j;
        } while (i < t.LinesWanted);
    }
    t.DrillLinePos = Position(j);
    return last;
}

// Relative name of an article file; an index outside the set means its first
// file (and is stored back so). Empty for an unknown kind.
std::string ArticleName(int kind, int& index) {
    static constexpr const char* kSets[4] = {"humor", "my", "poem", "ci"};
    if (kind < 0 || kind > 3) return {};
    const int files = kind == 3 ? 5 : 6;
    if (index < 0 || index >= files) index = 0;
    return std::string("\\source\\") + kSets[kind] + "0" + std::to_string(index + 1) + ".txt";
}

}  // namespace

void PickCharLine(Program& p, const std::string& path) {
    Texts& t = p.texts;
    auto r = OpenPractice(p, path);
    if (Empty(r)) {
        t.CharLinePos = 1;
        return;
    }
    CyclicLines lines(*r);
    long i = 1;
    std::u32string line;
    int d = 0;
    while (true) {
        line = lines.Next();
        d = Draw(p);
        if (i >= t.CharLinePos) break;
        ++i;
    }
    const long n = static_cast<long>(line.size());
    for (long k = 0; k < 24; ++k)
        t.CharCells[static_cast<std::size_t>(k)] = d >= 5 ? CharAt(line, k + 1) : CharAt(line, n - k);
    t.CharLinePos = Position(i + 1);
}

void PickWordLine(Program& p, const std::string& path, int wordLength) {
    Texts& t = p.texts;
    const std::size_t n = wordLength >= 2 && wordLength <= 4 ? static_cast<std::size_t>(wordLength) : 0;
    auto r = OpenPractice(p, path);
    if (Empty(r)) return;  // no line to take: the cells and the position stay
    CyclicLines lines(*r);
    long i = 1, losing = 0;
    while (true) {
        std::u32string line = lines.Next();
        const int d = Draw(p);
        if (i < t.WordLinePos) {
            ++i;
            continue;
        }
        if (d >= 5 || ++losing >= kMaxLosingDraws) {
            for (auto& cell : t.WordCells) {
                const std::size_t take = std::min(n, line.size());
                cell = line.substr(0, take);
                line.erase(0, take);
            }
            ++i;
            break;
        }
    }
    t.WordLinePos = Position(i);
}

void PickVocabularyLines(Program& p, const std::string& path) {
    Texts& t = p.texts;
    auto r = OpenPractice(p, path);
    std::size_t i = 0;
    while (!Empty(r)) {
        std::u32string line = r->ReadLine();
        if (Draw(p) > 5) {
            t.VocabLines[i++] = std::move(line);
            if (i > 7) break;
        }
    }
}

void PickRadicalLines(Program& p, const std::string& path, std::int16_t linesWanted) {
    Texts& t = p.texts;
    t.RadicalLines.fill(std::u32string());
    t.LinesWanted = linesWanted;
    auto r = OpenPractice(p, path);
    SelectLines(p, r.get(), t.RadicalLines);
}

void PickCharacterSet(Program& p, const std::string& path, CharacterSetFormat format) {
    Texts& t = p.texts;
    t.LinesWanted = format.linesWanted;
    const long head = format.head;
    auto r = OpenPractice(p, path);
    const std::u32string last = SelectLines(p, r.get(), t.DzLines);
    if (t.LinesWanted == 6) {
        for (std::size_t k = 0; k < 6; ++k) {
            const std::u32string& line = t.DzLines[k];
            t.DzChars[k] = line.substr(0, 1);
            t.DzHints[k] = line.size() > 11 ? line.substr(line.size() - 11) : line;
        }
    } else {
        t.DzLines[0] = last.substr(0, std::min(last.size(), static_cast<std::size_t>(head)));
        for (long k = 1; k <= 5; ++k) t.DzLines[static_cast<std::size_t>(k)] = CharAt(last, head + k);
    }
}

namespace {

// A page of the own text: the first with the title and author lines, then
// four rows a page.
void LoadOwnPage(Program& p) {
    Texts& t = p.texts;
    const std::vector<std::u32string>& rows = p.own.rows;
    const bool first = t.ArticlePageNo <= 1;
    const std::size_t from = first ? 0 : static_cast<std::size_t>(t.ArticlePageNo - 1) * 4;
    std::size_t i = 0;
    if (first) {
        t.ArticleLines[i++] = p.own.title;
        t.ArticleLines[i++] = U"";
    }
    for (std::size_t r = from; r < rows.size() && r < from + 4; ++r) t.ArticleLines[i++] = rows[r];
    t.ArticleLinesRead = static_cast<std::int16_t>(i);
    t.ArticleKind = kOwnTextKind;
}

}  // namespace

void LoadArticleText(Program& p, std::int16_t kind, std::int16_t index) {
    Texts& t = p.texts;
    t.ArticleLines.fill(std::u32string());
    if (kind == kOwnTextKind) {
        LoadOwnPage(p);
        return;
    }
    int fileIndex = index;
    const std::string name = ArticleName(kind, fileIndex);
    std::unique_ptr<ITextReader> r;
    if (!name.empty()) r = OpenPractice(p, p.FullPath(name));
    // The first page also carries the title and the author.
    const long pageSize = (t.ArticleSixths == 1 || t.ArticlePageNo == 1) ? 6 : 4;
    long i = 0, j = 1;
    while (!Empty(r) && i < pageSize) {
        std::u32string line = r->ReadLine();
        if (j >= t.DrillLinePos) t.ArticleLines[static_cast<std::size_t>(i++)] = std::move(line);
        ++j;
    }
    t.ArticleLinesRead = static_cast<std::int16_t>(i);
    t.DrillLinePos = Position(j);
    t.ArticleFileIndex = static_cast<std::int16_t>(fileIndex);
    t.ArticleKind = kind;
}

void CountArticleLines(Program& p, std::int16_t kind, std::int16_t index) {
    Texts& t = p.texts;
    if (kind == kOwnTextKind) {
        // As a file's count: its lines (title, author, rows) plus one.
        t.ArticleLineCount = static_cast<std::int16_t>(std::min<std::size_t>(p.own.rows.size() + 3, INT16_MAX));
        t.ArticleSixths = 0;
        return;
    }
    int fileIndex = index;
    const std::string name = ArticleName(kind, fileIndex);
    std::unique_ptr<ITextReader> r;
    if (!name.empty()) r = OpenPractice(p, p.FullPath(name));
    long lines = 0;
    while (!Empty(r)) {
        r->ReadLine();
        ++lines;
    }
    const long count = std::min<long>(lines + 1, INT16_MAX);
    t.ArticleLineCount = static_cast<std::int16_t>(count);
    t.ArticleSixths = static_cast<std::int16_t>(static_cast<double>(count) / 6.0);
}

void SplitLine23(Program& p, const std::u32string& text) {
    for (std::size_t k = 0; k < 23; ++k) {
        if (k < text.size())
            p.texts.LineCells[k] = text.substr(k, 1);
        else
            p.texts.LineCells[k] = text.empty() ? std::u32string() : text.substr(text.size() - 1);
    }
}

void ResetGameScale(Program& p) {
    p.texts.GameScaleLeft = -300;
    p.texts.GameScaleTop = -480;
}

}  // namespace qm
