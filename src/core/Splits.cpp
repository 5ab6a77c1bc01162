#include "core/Splits.h"

#include <fstream>
#include <iterator>
#include <numeric>

#include "platform/AssetPaths.h"
#include "platform/Encoding.h"
#include "platform/Strings.h"
#include "platform/Services.h"

namespace qm {

namespace {

constexpr char kDigitZero = '0';
constexpr int kBase = 64;
constexpr int kEnclosingBox = 10063;  // 囗, closed by the last stroke

void PutCoordinate(std::string& out, std::uint16_t v) {
    out += static_cast<char>(kDigitZero + v / kBase);
    out += static_cast<char>(kDigitZero + v % kBase);
}

bool Digit(char c, int& v) {
    v = c - kDigitZero;
    return v >= 0 && v < kBase;
}

bool ParseNumber(std::string_view s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool ParseStroke(std::string_view s, std::size_t radicalCount, SplitStroke& out) {
    if (s.size() < 1 + 8 || (s.size() - 1) % 4 != 0) return false;  // at least two points
    const int radical = s[0] - '0';
    if (radical < 0 || static_cast<std::size_t>(radical) >= radicalCount) return false;
    out.radical = radical;
    for (std::size_t i = 1; i < s.size(); i += 4) {
        int d[4];
        for (int k = 0; k < 4; ++k)
            if (!Digit(s[i + k], d[k])) return false;
        const int x = d[0] * kBase + d[1], y = d[2] * kBase + d[3];
        if (x >= kStrokeEm || y >= kStrokeEm) return false;
        out.points.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    }
    return true;
}

}  // namespace

std::u32string IdentificationNote(char32_t key) {
    static constexpr const char32_t* kStrokes[5] = {U"横", U"竖", U"撇", U"点", U"折"};
    static constexpr const char32_t* kShapes[3] = {U"左右", U"上下", U"杂合"};
    static constexpr std::u32string_view kLetters = U"gfdhjktreyuinbv";  // 横 左右, 横 上下, … 折 杂合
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
        out += static_cast<char>('0' + split.strokes[i].radical);
        for (const StrokePoint& p : split.strokes[i].points) {
            PutCoordinate(out, p.x);
            PutCoordinate(out, p.y);
        }
    }
    return out;
}

std::optional<SplitLibrary> SplitLibrary::Parse(std::string_view text, std::string* error) {
    SplitLibrary library;
    int n = 0;
    auto fail = [&](const char* why) -> std::optional<SplitLibrary> {
        if (error) *error = "line " + std::to_string(n) + ": " + why;
        return std::nullopt;
    };
    for (std::string_view line : Fields(text, '\n')) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto f = Fields(line, '\t');
        if (f.size() != 4) return fail("expected character, radicals, identification code and strokes");
        CharacterSplit s;
        const std::u32string c = Utf8ToU32(f[0]);
        if (c.size() != 1) return fail("the first column is one character");
        s.character = c[0];
        for (std::string_view number : Fields(f[1], ' ')) {
            int v = 0;
            if (!ParseNumber(number, v)) return fail("radicals are numbers separated by single spaces");
            s.radicals.push_back(v);
        }
        if (s.radicals.size() > 10) return fail("more than ten radicals");
        if (f[2].size() != 1 || !(f[2] == "-" || (f[2][0] >= 'a' && f[2][0] <= 'y')))
            return fail("the identification code is one letter a-y or \"-\"");
        s.idCode = f[2] == "-" ? 0 : f[2][0];
        if (!f[3].empty())
            for (std::string_view stroke : Fields(f[3], ' ')) {
                SplitStroke st;
                if (!ParseStroke(stroke, s.radicals.size(), st))
                    return fail("a stroke is its radical's index and points of four base-64 digits");
                s.strokes.push_back(std::move(st));
            }
        if (!library.index_.emplace(s.character, library.splits_.size()).second) return fail("a character split twice");
        library.splits_.push_back(std::move(s));
    }
    return library;
}

std::optional<SplitLibrary> SplitLibrary::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto library = Parse(text, &why);
    if (!library && error) *error = file.string() + " " + why;
    return library;
}

const CharacterSplit* SplitLibrary::Find(char32_t character) const {
    const auto it = index_.find(character);
    return it == index_.end() ? nullptr : &splits_[it->second];
}

const SplitLibrary* SplitShelf::Get(const AssetResolver& assets, IFileReports& reports) {
    if (!tried_) {
        tried_ = true;
        const auto file = assets.Resolve(kSplitFile);
        if (file) library_ = SplitLibrary::Load(*file);
        if (!library_) reports.Missing(AssetKind::SplitData, kSplitFile);
    }
    return library_ ? &*library_ : nullptr;
}

std::vector<int> StrokeOwners(const std::vector<int>& radicals, const std::vector<int>& radicalStrokeCounts,
                              int strokeCount) {
    if (radicals.size() != radicalStrokeCounts.size() ||
        std::accumulate(radicalStrokeCounts.begin(), radicalStrokeCounts.end(), 0) != strokeCount)
        return {};
    std::vector<int> owners;
    const bool closedLast = radicals.size() > 1 && radicals.front() == kEnclosingBox && radicalStrokeCounts[0] == 3;
    for (std::size_t r = 0; r < radicals.size(); ++r) {
        const int count = closedLast && r == 0 ? 2 : radicalStrokeCounts[r];
        for (int k = 0; k < count; ++k) owners.push_back(static_cast<int>(r));
    }
    if (closedLast) owners.push_back(0);
    return owners;
}

}  // namespace qm
