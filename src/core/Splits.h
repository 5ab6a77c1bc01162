#pragma once
// How every character of the code dictionary's set splits into the radicals
// of the Wubi-86 keyboard, with the strokes of the character itself where the
// build had them. The build proves each entry and writes them to
// lib/splits.txt; the program reads that file once, when a window first
// wants a split.
//
// A line of the file: the character, a tab, the radical numbers in writing
// order separated by spaces, a tab, the identification code's letter or "-",
// a tab, and the strokes (possibly none) separated by spaces. A stroke is the
// index of the radical it belongs to as one character from '0' on (so 10 and
// 11 are ':' and ';'), then its centre line as points of four characters
// each: x and y in 0..1023 across and down the em square, each as two digits
// of base 64 written from '0' (0x30) on. Lines
// that begin with '#' are notes (where the strokes come from) and are skipped.
//
// Reading checks every line's form at once but takes a split apart only when
// it is first asked for, so that the whole file is ready in a few
// milliseconds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class AssetResolver;
class IFileReports;

struct StrokePoint {
    std::uint16_t x = 0, y = 0;  // 0..1023 across and down the em square
    bool operator==(const StrokePoint&) const = default;
};

struct SplitStroke {
    int radical = 0;  // index into CharacterSplit::radicals
    std::vector<StrokePoint> points;
    bool operator==(const SplitStroke&) const = default;
};

struct CharacterSplit {
    char32_t character = 0;
    std::vector<int> radicals;  // numbers of the radical table, in writing order
    char idCode = 0;            // 'a'..'y', 0 when the code needs none
    std::vector<SplitStroke> strokes;  // in writing order; empty without stroke data
    bool operator==(const CharacterSplit&) const = default;
};

inline constexpr std::uint16_t kStrokeEm = 1024;
// The most radicals a split may have (囔 has eleven: 口 and the ten of 囊).
inline constexpr std::size_t kMaxSplitRadicals = 16;

// What an identification code stands for: the last stroke and the shape of
// the character ("横·左右" for g or G, "点·杂合" for i); empty for a letter
// that is no identification code.
std::u32string IdentificationNote(char32_t key);

// One line of lib/splits.txt for a split (without the line end).
std::string SplitLine(const CharacterSplit& split);

class SplitLibrary {
public:
    // Reads the file's text; a line not in the form above stops the reading
    // and sets `error` to its number and what is wrong with it.
    static std::optional<SplitLibrary> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<SplitLibrary> Load(const std::filesystem::path& file, std::string* error = nullptr);

    // The split of a character, taken apart on the first call (the library
    // is for one thread at a time: it keeps what it has taken apart).
    const CharacterSplit* Find(char32_t character) const;
    std::size_t Size() const { return lines_.size(); }

private:
    static std::optional<SplitLibrary> Index(std::string text, std::string* error);

    struct Line {
        std::uint32_t at = 0, size = 0;
    };
    std::string text_;
    std::unordered_map<char32_t, Line> lines_;
    mutable std::unordered_map<char32_t, CharacterSplit> taken_;
};

// The program's split data, read from lib/splits.txt the first time a window
// asks for it; a file missing or damaged is reported once and leaves it
// without splits.
class SplitShelf {
public:
    const SplitLibrary* Get(const AssetResolver& assets, IFileReports& reports);

private:
    bool tried_ = false;
    std::optional<SplitLibrary> library_;
};

inline constexpr const char* kSplitFile = "\\lib\\splits.txt";

// Which radical each of a character's strokes belongs to, given the strokes
// of each radical in writing order: one after the other, except that a 囗
// that opens the split is closed by the character's last stroke. Empty when
// the counts do not add up to `strokeCount`.
std::vector<int> StrokeOwners(const std::vector<int>& radicals, const std::vector<int>& radicalStrokeCounts,
                              int strokeCount);

}  // namespace qm
