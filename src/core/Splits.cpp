/*
 * Reads, checks and writes the tab-separated split lines and hands out splits by character. Index
 * scans the whole text once, checking each line's form through ReadLine with no output, and keeps
 * only each character's byte offset and length. Find later parses that slice of the kept text into
 * a CharacterSplit and caches it in taken_, so the library must own the text for as long as it
 * answers. SplitShelf makes a single load attempt and reports a failure. StrokeOwners assigns a
 * character's strokes to its radicals.
 */
#include "core/Splits.h"

#include <algorithm>
#include <fstream>
#include <numeric>

#include "platform/AssetPaths.h"
#include "platform/Encoding.h"
#include "platform/Strings.h"
#include "platform/Services.h"

namespace qm {

namespace {

// Digits run upward from '0' in base 64, so 1023 = 15 × 64 + 63 is written as '?' followed by 'o'.
constexpr char kDigitZero = '0';
constexpr int kBase = 64;
constexpr int kEnclosingBox = 10063;  // 囗, closed by the last stroke

// Writes v as a high digit and a low digit, for example 100 = 1 × 64 + 36 becomes '1' and 'T'.
void PutCoordinate(std::string& out, std::uint16_t v) {
    out += static_cast<char>(kDigitZero + v / kBase);
    out += static_cast<char>(kDigitZero + v % kBase);
}

// v is set even when the digit is out of range, and the caller discards it on false.
bool Digit(char c, int& v) {
    v = c - kDigitZero;
    return v >= 0 && v < kBase;
}

// At most six decimal digits keep the result below a million, so the int cannot overflow, and an
// empty token is rejected.
bool ParseNumber(std::string_view s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// Reads the stroke `s` of a split with `radicalCount` radicals; with `out`,
// into it, else only checking its form.
bool ReadStroke(std::string_view s, std::size_t radicalCount, SplitStroke* out) {
    // The size must be 1 + 4k with k ≥ 2, so 9 characters hold two points and 11 characters fail.
    if (s.size() < 1 + 8 || (s.size() - 1) % 4 != 0) return false;  // at least two points
    const int radical = s[0] - '0';
    if (radical < 0 || static_cast<std::size_t>(radical) >= radicalCount) return false;
    if (!out) {
        // Each point: two base-64 digits a coordinate, the first below 16 (1024 = 16 × 64).
        for (std::size_t i = 1; i < s.size(); ++i) {
            // The unsigned subtraction wraps characters below '0' to huge values, so they fail the
            // bound too. Even offsets are the high digits of each coordinate and must stay below
            // 1024 / 64 = 16.
            const unsigned d = static_cast<unsigned char>(s[i]) - static_cast<unsigned>(kDigitZero);
            if (d >= (((i - 1) % 2 == 0) ? kStrokeEm / kBase : kBase)) return false;
        }
        return true;
    }
    out->radical = radical;
    out->points.reserve((s.size() - 1) / 4);
    for (std::size_t i = 1; i < s.size(); i += 4) {
        int d[4];
        for (int k = 0; k < 4; ++k)
            if (!Digit(s[i + k], d[k])) return false;
        const int x = d[0] * kBase + d[1], y = d[2] * kBase + d[3];
        // Digit accepts a high digit up to 63, so the full value is checked again here.
        if (x >= kStrokeEm || y >= kStrokeEm) return false;
        out->points.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    }
    return true;
}

// Reads one line of the file; with `out`, into it, else only checking its
// form. Sets `why` and returns false on a line out of form.
bool ReadLine(std::string_view line, char32_t& character, CharacterSplit* out, const char*& why) {
    std::string_view f[4];
    std::size_t fields = 0, start = 0;
    // Running to i == size closes the last field, and fields past the fourth are counted so that a
    // fifth tab fails.
    for (std::size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == '\t') {
            if (fields < 4) f[fields] = line.substr(start, i - start);
            ++fields;
            start = i + 1;
        }
    // The comma expression stores the reason and then returns false.
    if (fields != 4) return why = "expected character, radicals, identification code and strokes", false;
    const std::u32string c = Utf8ToU32(f[0]);
    if (c.size() != 1) return why = "the first column is one character", false;
    character = c[0];
    std::size_t radicals = 0;
    for (std::string_view number : Fields(f[1], ' ')) {
        int v = 0;
        if (!ParseNumber(number, v)) return why = "radicals are numbers separated by single spaces", false;
        if (out) out->radicals.push_back(v);
        ++radicals;
    }
    // The radical count is also the bound that ReadStroke puts on each stroke's radical index.
    if (radicals > kMaxSplitRadicals) return why = "more radicals than a split may have", false;
    if (f[2].size() != 1 || !(f[2] == "-" || (f[2][0] >= 'a' && f[2][0] <= 'y')))
        return why = "the identification code is one letter a-y or \"-\"", false;
    if (out) {
        out->character = character;
        // "-" is stored as 0, and SplitLine writes 0 back as "-".
        out->idCode = f[2] == "-" ? 0 : f[2][0];
    }
    // An empty fourth column is a split without stroke data.
    if (!f[3].empty())
        for (std::string_view stroke : Fields(f[3], ' ')) {
            SplitStroke st;
            // With no output, st stays empty and the stroke's form is only checked.
            if (!ReadStroke(stroke, radicals, out ? &st : nullptr))
                return why = "a stroke is its radical's index and points of four base-64 digits", false;
            if (out) out->strokes.push_back(std::move(st));
        }
    return true;
}

}  // namespace

std::u32string IdentificationNote(char32_t key) {
    static constexpr const char32_t* kStrokes[5] = {U"横", U"竖", U"撇", U"点", U"折"};
    static constexpr const char32_t* kShapes[3] = {U"左右", U"上下", U"杂合"};
    static constexpr std::u32string_view kLetters = U"gfdhjktreyuinbv";  // 横 左右, 横 上下, … 折 杂合
    // The letters are grouped three to a stroke, so 'i' sits at index 11, which gives stroke 11 /
    // 3 = 3 (点) and shape 11 % 3 = 2 (杂合). A letter not in the list gives an empty note.
    if (key >= U'A' && key <= U'Z') key += U'a' - U'A';
    const std::size_t at = kLetters.find(key);
    if (at == std::u32string_view::npos) return {};
    return std::u32string(kStrokes[at / 3]) + U"·" + kShapes[at % 3];
}

std::string SplitLine(const CharacterSplit& split) {
    std::string out = U32ToUtf8(std::u32string(1, split.character)) + '\t';
    for (std::size_t i = 0; i < split.radicals.size(); ++i) out += (i ? " " : "") + std::to_string(split.radicals[i]);
    out += '\t';
    out += split.idCode ? split.idCode : '-';
    out += '\t';
    for (std::size_t i = 0; i < split.strokes.size(); ++i) {
        if (i) out += ' ';
        // The radical index becomes one character, so 10 is written as ':'.
        out += static_cast<char>('0' + split.strokes[i].radical);
        for (const StrokePoint& p : split.strokes[i].points) {
            PutCoordinate(out, p.x);
            PutCoordinate(out, p.y);
        }
    }
    return out;
}

std::optional<SplitLibrary> SplitLibrary::Parse(std::string_view text, std::string* error) {
    return Index(std::string(text), error);
}

std::optional<SplitLibrary> SplitLibrary::Index(std::string text, std::string* error) {
    SplitLibrary library;
    // The text moves into the library because lines_ keeps offsets into it and Find parses from it
    // later.
    library.text_ = std::move(text);
    const std::string_view all = library.text_;
    library.lines_.reserve(all.size() / 128);
    // n counts every physical line, including notes and blank lines, so error messages give the
    // line's place in the file.
    int n = 0;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        const std::size_t lineAt = at;
        at = end + 1;
        ++n;
        // A CRLF line ending loses its '\r' before the check, but the stored size excludes it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        char32_t character = 0;
        const char* why = "";
        if (!ReadLine(line, character, nullptr, why)) {
            if (error) *error = "line " + std::to_string(n) + ": " + why;
            return std::nullopt;
        }
        const Line place{static_cast<std::uint32_t>(lineAt), static_cast<std::uint32_t>(line.size())};
        // A second line for the same character rejects the whole file.
        if (!library.lines_.emplace(character, place).second) {
            if (error) *error = "line " + std::to_string(n) + ": a character split twice";
            return std::nullopt;
        }
    }
    return library;
}

std::optional<SplitLibrary> SplitLibrary::Load(const std::filesystem::path& file, std::string* error) {
    // Binary mode keeps the bytes as they are, so offsets and '\r' handling match Parse.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    // A failed tellg returns -1, which is clamped to 0.
    text.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::string why;
    auto library = Index(std::move(text), &why);
    if (!library && error) *error = file.string() + " " + why;
    return library;
}

const CharacterSplit* SplitLibrary::Find(char32_t character) const {
    // A split is parsed only once. Elements of an unordered_map do not move on insertion, so
    // earlier returned pointers stay valid.
    if (const auto done = taken_.find(character); done != taken_.end()) return &done->second;
    const auto it = lines_.find(character);
    if (it == lines_.end()) return nullptr;
    CharacterSplit split;
    char32_t read = 0;
    const char* why = "";
    // Every line's form was checked when the file was read.
    ReadLine(std::string_view(text_).substr(it->second.at, it->second.size), read, &split, why);
    return &taken_.emplace(character, std::move(split)).first->second;
}

const SplitLibrary* SplitShelf::Get(const AssetResolver& assets, IFileReports& reports) {
    if (!tried_) {
        // Setting tried_ first means a failed load is neither retried nor reported again.
        tried_ = true;
        const auto file = assets.Resolve(kSplitFile);
        if (file) library_ = SplitLibrary::Load(*file);
        if (!library_) reports.Missing(AssetKind::SplitData, kSplitFile);
    }
    return library_ ? &*library_ : nullptr;
}

// For example, radicals {10063, r} with counts {3, 2} and strokeCount 5 give owners 0, 0, 1, 1, 0:
// the 囗 keeps its first two strokes, and its closing stroke is the last one.
std::vector<int> StrokeOwners(const std::vector<int>& radicals, const std::vector<int>& radicalStrokeCounts,
                              int strokeCount) {
    if (radicals.size() != radicalStrokeCounts.size() ||
        std::accumulate(radicalStrokeCounts.begin(), radicalStrokeCounts.end(), 0) != strokeCount)
        return {};
    std::vector<int> owners;
    // The 囗 rule applies only when it opens a split of at least two radicals and has exactly three
    // strokes.
    const bool closedLast = radicals.size() > 1 && radicals.front() == kEnclosingBox && radicalStrokeCounts[0] == 3;
    for (std::size_t r = 0; r < radicals.size(); ++r) {
        const int count = closedLast && r == 0 ? 2 : radicalStrokeCounts[r];
        for (int k = 0; k < count; ++k) owners.push_back(static_cast<int>(r));
    }
    if (closedLast) owners.push_back(0);
    return owners;
}

}  // namespace qm
