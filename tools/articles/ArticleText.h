#pragma once
// The article files of the article screen: how texts written by hand and the
// verses of Debian's fortunes-zh become rows of typing cells, and the check
// every file passes before it is written.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "WubiTable.h"

namespace qm::articles {

// Cells of a typing row: 23, or 8 in the poem layout.
inline constexpr std::size_t kRowCells = 23;
inline constexpr std::size_t kPoemCells = 8;
// What the title label (隶书 18, 4395 twips) and the author label (隶书 12,
// 1095 twips) show without cutting a character off.
inline constexpr std::size_t kTitleChars = 12;
inline constexpr std::size_t kAuthorChars = 4;

// A text written by hand (UTF-8): the first line its title, the second its
// author, every further line one paragraph. Lines starting with '#' are
// comments; blank lines are skipped; spaces at either end are trimmed.
struct Draft {
    std::u32string title;
    std::u32string author;
    std::vector<std::u32string> paragraphs;
};
Draft ReadDraft(std::istream& in);

// Prose: full rows of `width` characters, as a page of Chinese is set, so
// that a row ends by itself when its last cell is typed; a row is one or two
// characters shorter where the next would otherwise begin with a closing mark
// (，。！？：；、…—”) or it would end with an opening “.
std::vector<std::u32string> WrapProse(std::u32string_view paragraph, std::size_t width);
// Ci: a row ends with a sentence: at 。, while a question or exclamation
// (？！) shares its row with the sentence after it when both fit; a sentence
// longer than a row is cut at clause marks into the fewest rows, as even as
// can be.
std::vector<std::u32string> WrapVerse(std::u32string_view paragraph, std::size_t width);

// One entry of a fortune file (tang300, song100): title without its 《》,
// author without the "作者：" label, body lines; colour escapes removed.
struct Poem {
    std::u32string title;
    std::u32string author;
    std::vector<std::u32string> lines;
};
std::vector<Poem> ReadFortunes(std::istream& in);
// A regular 五言 or 七言 poem as poem rows: one clause with its punctuation
// mark a row, every row 6 or every row 8 characters. Empty when the poem is
// of another shape.
std::vector<std::u32string> PoemRows(const Poem& poem);
// The poem's title as its heading row: the middle dot of "其一" titles
// becomes a space.
std::u32string PoemHeading(const Poem& poem);

// What the article screen can write into a cell: a punctuation key
// (，。！？：；、…—“”), a space or an ASCII sign other than a letter, or a
// character that one of its codes, typed letter by letter, shows among the
// candidates the screen offers.
class Keyboard {
public:
    // Every code of each character, and the candidates the screen offers for a
    // typed code (at most three, in the order offered).
    using Codes = std::unordered_map<char32_t, std::vector<std::string>>;
    using Offered = std::function<std::vector<std::u32string>(const std::string& code)>;
    Keyboard(Codes codes, Offered offered) : codes_(std::move(codes)), offered_(std::move(offered)) {}

    bool CanType(char32_t c) const;
    static bool IsKey(char32_t c);

private:
    Codes codes_;
    Offered offered_;
    mutable std::unordered_map<char32_t, bool> known_;
};

// The codes of the single characters of table 86zk in a dictionary file.
Keyboard::Codes ReadCharacterCodes(const std::filesystem::path& mdb);

struct Article {
    std::string name;  // file name under source/
    std::size_t cellsPerRow = kRowCells;
    std::vector<std::u32string> lines;  // title, author, content rows
};

// A blank inside a content line becomes the ideographic space U+3000: as wide
// as a character, it keeps the characters after it above their typing cells.
// The learner types it with the space bar, which is written but not judged.
void WidenBlanks(Article& article);

struct Problem {
    std::size_t line = 0;  // 1-based line of the file
    std::string what;
};

// Everything that keeps the file from being typed on the article screen: a
// line code page 936 cannot hold, a Chinese character outside GB2312, a
// title or author too long for its label, a content row longer than its row
// of cells or empty, a character that cannot be typed, quotation marks that
// do not alternate “ ” (the screen alternates them for the whole run).
std::vector<Problem> CheckArticle(const Article& article, const Keyboard& keys, dict::Cp936& cp936);

}  // namespace qm::articles
