#include "DzData.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/Encoding.h"
#include "platform/Strings.h"

namespace qm::dz {

namespace {

constexpr std::string_view kIdLetters = "gfdhjktreyuinbv";  // zone by zone, 左右 上下 杂合

bool Number(std::string_view s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// A line that must hold exactly five characters.
bool SetLine(std::string_view line, std::u32string& out) {
    out = Utf8ToU32(line);
    return out.size() == kSetSize;
}

}  // namespace

std::vector<std::pair<int, std::string_view>> DataLines(std::string_view text) {
    std::vector<std::pair<int, std::string_view>> out;
    int n = 0;
    for (std::string_view line : Fields(text, '\n')) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        out.emplace_back(n, line);
    }
    return out;
}

const Split* SplitTable::Find(char32_t character) const {
    for (const Split& s : entries)
        if (s.character == character) return &s;
    return nullptr;
}

std::optional<DzData> ParseDzData(const DzTexts& texts, std::string* error) {
    DzData d;
    auto fail = [&](const char* file, int line, const std::string& why) -> std::optional<DzData> {
        if (error) *error = std::string(file) + " line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    for (const auto& [n, line] : DataLines(texts.splits)) {
        const auto f = Fields(line, '\t');
        if (f.size() < 3 || f.size() > 5)
            return fail("splits.tsv", n,
                        "expected character, radicals, identification code and maybe a structure note and stroke order");
        Split s;
        s.line = n;
        const std::u32string c = Utf8ToU32(f[0]);
        if (c.size() != 1) return fail("splits.tsv", n, "the first column is one character");
        s.character = c[0];
        for (std::string_view number : Fields(f[1], ' ')) {
            int v = 0;
            if (!Number(number, v)) return fail("splits.tsv", n, "radicals are numbers separated by single spaces");
            s.radicals.push_back(v);
        }
        if (f[2] == "-")
            s.idCode = 0;
        else if (f[2].size() == 1 && f[2][0] >= 'a' && f[2][0] <= 'y')
            s.idCode = f[2][0];
        else
            return fail("splits.tsv", n, "the identification code is one letter a-y or \"-\"");
        if (f.size() >= 4 && !(f.size() == 5 && f[3] == "-") && !(s.shape = ShapeFromNote(Utf8ToU32(f[3]))))
            return fail("splits.tsv", n, "the structure note is 左右, 上下, 杂合 (or \"-\" before a stroke order)");
        if (f.size() == 5) {
            for (char c : f[4]) {
                const int owner = c >= 'a' && c <= 'z' ? 9 + (c - 'a') : c >= '1' && c <= '9' ? c - '1' : -1;
                if (owner < 0 || owner >= static_cast<int>(s.radicals.size()))
                    return fail("splits.tsv", n,
                                "the stroke order names each stroke's radical by its place, 1 to 9, then a, b … from "
                                "the tenth");
                s.strokeOwners.push_back(owner);
            }
            for (int r = 0; r < static_cast<int>(s.radicals.size()); ++r)
                if (std::find(s.strokeOwners.begin(), s.strokeOwners.end(), r) == s.strokeOwners.end())
                    return fail("splits.tsv", n, "the stroke order gives radical " + std::to_string(r + 1) + " no stroke");
        }
        d.splits.entries.push_back(std::move(s));
    }
    int n = 0;
    for (std::string_view line : Fields(texts.splits, '\n')) {
        ++n;
        constexpr std::string_view kUnproven = "# unproven: ";
        if (line.substr(0, kUnproven.size()) != kUnproven) continue;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line.remove_prefix(kUnproven.size());
        const std::size_t space = line.find(' ');
        const std::u32string c = Utf8ToU32(line.substr(0, space));
        if (space == std::string_view::npos || c.size() != 1 || space + 1 == line.size())
            return fail("splits.tsv", n, "an unproven line is \"# unproven: \", one character, a space and why");
        if (!d.splits.unprovenWhy.emplace(c[0], std::string(line.substr(space + 1))).second)
            return fail("splits.tsv", n, "a second unproven line for " + std::string(line.substr(0, space)));
    }
    for (const auto& [n, line] : DataLines(texts.sharedRadical)) {
        const auto f = Fields(line, '\t');
        SharedRadicalSet set;
        if (f.size() != 2 || !Number(f[0], set.radical) || !SetLine(f[1], set.characters))
            return fail("shared_radical.tsv", n, "expected a radical number, a tab and five characters");
        d.sharedRadical.push_back(std::move(set));
    }
    auto sets = [&](std::string_view text, const char* file, std::vector<std::u32string>& out) {
        for (const auto& [n, line] : DataLines(text)) {
            std::u32string s;
            if (!SetLine(line, s)) {
                fail(file, n, "expected five characters");
                return false;
            }
            out.push_back(std::move(s));
        }
        return true;
    };
    if (!sets(texts.splitSets, "split_sets.txt", d.splitSets) || !sets(texts.idSets, "id_sets.txt", d.idSets) ||
        !sets(texts.confusableSets, "confusable_sets.txt", d.confusableSets))
        return std::nullopt;
    for (const auto& [n, line] : DataLines(texts.difficult)) {
        const std::u32string c = Utf8ToU32(line);
        if (c.size() != 1) return fail("difficult.txt", n, "expected one character");
        d.difficult += c;
    }
    return d;
}

const DzData& BuiltInDzData() {
    static const DzData data = [] {
        std::string error;
        auto d = ParseDzData(BuiltInDzTexts(), &error);
        if (!d) throw std::runtime_error("data/dz: " + error);
        return std::move(*d);
    }();
    return data;
}

bool IsIdentificationLetter(char letter) { return letter != 0 && kIdLetters.find(letter) != std::string_view::npos; }

std::u32string LastStrokeOf(char letter) {
    static const char32_t* const strokes[5] = {U"横", U"竖", U"撇", U"点", U"折"};
    const std::size_t at = kIdLetters.find(letter);
    return at == std::string_view::npos || letter == 0 ? U"" : strokes[at / 3];
}

std::u32string ShapeOf(char letter) {
    static const char32_t* const shapes[3] = {U"左右", U"上下", U"杂合"};
    const std::size_t at = kIdLetters.find(letter);
    return at == std::string_view::npos || letter == 0 ? U"" : shapes[at % 3];
}

int LastStrokeNumberOf(char letter) {
    const std::size_t at = kIdLetters.find(letter);
    return at == std::string_view::npos || letter == 0 ? 0 : static_cast<int>(at / 3) + 1;
}

Shape ShapeKindOf(char letter) {
    const std::size_t at = kIdLetters.find(letter);
    return at == std::string_view::npos ? Shape::Mixed : static_cast<Shape>(at % 3);
}

std::optional<Shape> ShapeFromNote(std::u32string_view note) {
    if (note == U"左右") return Shape::LeftRight;
    if (note == U"上下") return Shape::TopBottom;
    if (note == U"杂合") return Shape::Mixed;
    return std::nullopt;
}

bool SpellsCode(std::size_t position, std::size_t radicalCount) { return position < 3 || position + 1 == radicalCount; }

std::string SpellCode(const Split& split, const RadicalTable& radicals, std::string* why) {
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return std::string();
    };
    std::string keys;
    for (int number : split.radicals) {
        const Radical* r = radicals.Find(number);
        if (!r) return fail("radical " + std::to_string(number) + " is not in the radical table");
        keys += r->key;
    }
    const std::size_t n = split.radicals.size();
    if (n == 0) return fail("no radicals");
    if (n == 1) {
        const Radical& r = *radicals.Find(split.radicals[0]);
        if (split.idCode) return fail("a radical that is a character takes no identification code");
        if (r.code.empty()) return fail("radical " + std::to_string(r.number) + " is not a character with a code");
        return r.code;
    }
    if (n >= 4) {
        if (split.idCode) return fail("four radicals or more take no identification code");
        return keys.substr(0, 3) + keys.back();
    }
    if (!split.idCode) return fail("two or three radicals need an identification code");
    if (!IsIdentificationLetter(split.idCode))
        return fail(std::string("\"") + split.idCode + "\" is no identification code (g f d h j k t r e y u i n b v)");
    return keys + split.idCode;
}

std::string SharedRadicalPicture(int radical) { return std::to_string(radical) + ".GIF"; }

std::string SplitSetPicture(std::size_t set) {
    char name[32];
    std::snprintf(name, sizeof name, "dzfh%03zu.GIF", set + 1);
    return name;
}

std::string ConfusablePicture(std::size_t set) {
    char name[32];
    std::snprintf(name, sizeof name, "yh%02zu.GIF", set + 1);
    return name;
}

std::string DifficultPicture(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "nan%04zu.GIF", index + 1);
    return name;
}

std::vector<DzFile> MakeDzFiles(const DzData& data) {
    auto ascii = [](const std::string& s) { return std::u32string(s.begin(), s.end()); };
    std::vector<DzFile> files = {
        {"Dzzg.txt", {}}, {"Dzfh.txt", {}}, {"Dzsb.txt", {}}, {"Dzyh.txt", {}}, {"Dznan.txt", {}}};
    for (const SharedRadicalSet& s : data.sharedRadical)
        files[0].lines.push_back(ascii(SharedRadicalPicture(s.radical)) + s.characters);
    for (std::size_t i = 0; i < data.splitSets.size(); ++i)
        files[1].lines.push_back(ascii(SplitSetPicture(i)) + data.splitSets[i]);
    for (const std::u32string& s : data.idSets) {
        const Split* first = data.splits.Find(s[0]);
        if (!first || !first->idCode) throw std::runtime_error("id_sets.txt: no identification code for a set");
        files[2].lines.push_back(std::u32string(1, static_cast<char32_t>(first->idCode - 'a' + 'A')) + s);
    }
    for (std::size_t i = 0; i < data.confusableSets.size(); ++i)
        files[3].lines.push_back(ascii(ConfusablePicture(i)) + data.confusableSets[i]);
    for (std::size_t i = 0; i < data.difficult.size(); ++i)
        files[4].lines.push_back(data.difficult.substr(i, 1) + ascii(DifficultPicture(i)));
    return files;
}

}  // namespace qm::dz
