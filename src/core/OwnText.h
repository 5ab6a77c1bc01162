#pragma once
// The learner's own text (自选文章): cleaned, checked against what the
// dictionary and the sign keys type, laid out in rows for the article page,
// and kept with the learner's place in their data folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace qm {

class CodeDictionary;

// The characters of a row on the article page.
inline constexpr int kOwnRowCells = 23;
// At most this many rows are laid out: the page model counts lines in 16 bits.
inline constexpr std::size_t kOwnMostRows = 30000;
// A file larger than this is not read.
inline constexpr std::uint64_t kOwnMostBytes = 2u << 20;

// What cleaning took out or cut.
struct CleanNotes {
    std::size_t controls = 0;  // control characters, direction marks, zero-width characters
    bool cut = false;          // the text ran past kOwnMostRows rows
};

// Line ends made '\n', tabs a space; control characters, direction marks and
// zero-width characters left out.
std::u32string CleanOwnText(std::u32string_view raw, CleanNotes& notes);

// Whether the learner types `c` without a code: ASCII letters, digits, signs
// and the space as themselves, and the Chinese signs the sign keys write.
bool TypedDirectly(char32_t c);

// Every character the dictionary's single-character table holds.
std::unordered_set<char32_t> DictionaryCharacters(const CodeDictionary& dict);

struct OwnTextReport {
    std::size_t characters = 0;     // not counting spaces and line ends
    std::size_t untypeable = 0;     // of them, neither in the dictionary nor typed directly
    std::u32string distinct;        // the untypeable ones, each once, in order of first use
};
OwnTextReport CheckOwnText(std::u32string_view text, const std::unordered_set<char32_t>& dictChars);

// The text without the characters in `drop`.
std::u32string DropCharacters(std::u32string_view text, std::u32string_view drop);

// Each line cut into rows of at most kOwnRowCells characters, blank lines
// and the spaces at either end of a line left out; at most kOwnMostRows rows
// (`notes.cut` then set).
std::vector<std::u32string> LayOutRows(std::u32string_view text, CleanNotes& notes);

// The title: the first line, at most 20 characters; a file's name without
// its extension where the first line is blank.
std::u32string TitleOf(std::u32string_view text, const std::u32string& fileName = {});

// A text's bytes as characters: UTF-8 (a leading byte-order mark left out),
// otherwise GB18030. Bytes that begin no character are left out and
// `badBytes` set. Nothing for a binary file (a NUL byte).
std::optional<std::u32string> DecodeOwnText(std::string_view bytes, bool& badBytes);

// A file the learner chose: opened once (a regular file only, never a
// device or a pipe), read whole up to kOwnMostBytes.
enum class OwnFileRead { Read, Unopened, NotAFile, TooLarge };
OwnFileRead ReadOwnTextFile(const std::string& path, std::string& bytes);

// The own text in play on the article screen.
struct OwnText {
    std::string id;  // its name on the shelf
    std::u32string title;
    std::vector<std::u32string> rows;
    std::u32string skipped;  // untypeable characters kept: the drill writes them itself
    int startRow = 0;        // where the drill begins (a kept place), a multiple of 4
    bool ready = false;      // handed to the article screen, not begun yet
    // At the end of a sitting, for the result line.
    std::u32string result;
    bool finished = false;
};

// One entry of the shelf: a text kept, its place and when it was last practised.
struct ShelfEntry {
    std::string id;
    std::u32string title;
    int row = 0;  // the first row of the page where the learner stopped
    int rows = 0;
    std::int64_t lastUsed = 0;  // ms since 1970
};

// The learner's texts and places: $XDG_DATA_HOME/qm/texts/ (one UTF-8 file a
// text, named by a hash of its content, and places.tsv), the last ten kept.
class OwnTextShelf {
public:
    explicit OwnTextShelf(std::filesystem::path folder);
    static std::filesystem::path DefaultFolder();
    static constexpr std::size_t kKept = 10;

    // Keeps the text (a text already kept keeps its place); returns its id.
    std::string Keep(const std::u32string& text, const std::u32string& title, int rows, std::int64_t now);
    // The kept texts, the one practised last first.
    std::vector<ShelfEntry> Entries() const;
    std::optional<std::u32string> Text(const std::string& id) const;
    // The learner's place in a kept text (0 after its end).
    void SetPlace(const std::string& id, int row, std::int64_t now);

private:
    void Save(const std::vector<ShelfEntry>& entries) const;
    std::filesystem::path folder_;
};

}  // namespace qm
