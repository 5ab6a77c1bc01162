/*
 * Reads the built-in radical table from tab-separated text and answers lookups over it.
 * ParseRadicalTable checks each line's six columns for form only and stops at the first bad line,
 * reporting its number. BuiltInRadicals parses the compiled-in text once on first use and keeps it
 * for the run. Find, WithRole and OnKey are linear scans over the file-ordered vector.
 */
#include "core/Radicals.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Encoding.h"

namespace qm {

// Generated from data/radicals.tsv (see CMakeLists.txt).
extern const char* const kRadicalTableText;

int RadicalKeyNumber(char32_t letter) {
    // Upper-case letters fold to lower case before the lookup.
    if (letter >= U'A' && letter <= U'Z') letter += U'a' - U'A';
    // Checked before the narrowing cast, so a wide character cannot wrap onto one of the key
    // letters.
    if (letter > 0x7F) return 0;
    const auto at = kRadicalKeyOrder.find(static_cast<char>(letter));
    if (at == std::string_view::npos) return 0;
    // The key's place in the order gives zone and position: 'g' at 0 gives 11, 'y' at 15 gives 41,
    // 'x' at 24 gives 55.
    return static_cast<int>(11 + at / 5 * 10 + at % 5);
}

const Radical* RadicalTable::Find(int number) const {
    // The first radical with the number wins; null when none has it.
    for (const Radical& r : radicals)
        if (r.number == number) return &r;
    return nullptr;
}

std::vector<const Radical*> RadicalTable::WithRole(RadicalRole role) const {
    std::vector<const Radical*> out;
    for (const Radical& r : radicals)
        if (r.role == role) out.push_back(&r);
    return out;
}

std::vector<const Radical*> RadicalTable::OnKey(char key) const {
    std::vector<const Radical*> out;
    for (const Radical& r : radicals)
        if (r.key == key) out.push_back(&r);
    // The table is in file order, so the radicals on a key are sorted by number here.
    std::sort(out.begin(), out.end(), [](const Radical* a, const Radical* b) { return a->number < b->number; });
    return out;
}

namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // Empty columns are kept, so "a\t\tb" gives three columns and a line with no tab gives
        // one.
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

bool IsCode(std::string_view s) {
    // A code is one to four of the letters 'a' to 'y'; 'z' and upper case are refused.
    return !s.empty() && s.size() <= 4 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'y'; });
}

}  // namespace

std::optional<RadicalTable> ParseRadicalTable(std::string_view text, std::string* error) {
    RadicalTable table;
    std::size_t lineNo = 0, start = 0;
    auto fail = [&](const std::string& why) {
        // lineNo counts skipped blank and '#' lines too, so the number reported matches the line
        // in the file.
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A last line without '\n' is still read, and a trailing '\n' adds no empty line because
        // the loop ends at the text's size.
        start = end + 1;
        ++lineNo;
        // Lines ending in "\r\n" are read like lines ending in '\n'.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const auto cols = SplitTabs(line);
        if (cols.size() != 6) return fail("expected 6 tab-separated columns, found " + std::to_string(cols.size()));
        Radical r;
        const std::string_view number = cols[0];
        if (number.size() != 5 ||
            !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail("number \"" + std::string(number) + "\" is not five digits");
        // Five digits have already been checked, so stoi cannot fail here; leading zeros are
        // simply dropped.
        r.number = std::stoi(std::string(number));
        if (cols[1].size() != 1 || kRadicalKeyOrder.find(cols[1][0]) == std::string_view::npos)
            return fail("key \"" + std::string(cols[1]) + "\" is not one of the 25 letter keys");
        r.key = cols[1][0];
        const std::string_view role = cols[2];
        if (role == "name")
            r.role = RadicalRole::Name;
        else if (role == "stroke")
            r.role = RadicalRole::Stroke;
        else if (role == "char")
            r.role = RadicalRole::Char;
        else if (role == "part")
            r.role = RadicalRole::Part;
        else
            return fail("role \"" + std::string(role) + "\" is not name, stroke, char or part");
        // A dash leaves code empty, meaning the radical is not a dictionary character.
        if (cols[3] != "-") {
            if (!IsCode(cols[3])) return fail("code \"" + std::string(cols[3]) + "\" is not 1 to 4 letters a-y");
            r.code = std::string(cols[3]);
        }
        r.draw = Utf8ToU32(cols[4]);
        r.name = Utf8ToU32(cols[5]);
        if (r.draw.empty()) return fail("nothing to draw");
        if (r.name.empty()) return fail("no name");
        table.radicals.push_back(std::move(r));
    }
    return table;
}

std::string_view BuiltInRadicalText() { return kRadicalTableText; }

const RadicalTable& BuiltInRadicals() {
    // A function-local static: parsed once on first call, with C++ guaranteeing one initialisation
    // even across threads.
    static const RadicalTable table = [] {
        std::string error;
        auto parsed = ParseRadicalTable(kRadicalTableText, &error);
        // The build checks the same text before it is built in.
        if (!parsed) throw std::logic_error("built-in radical table: " + error);
        return std::move(*parsed);
    }();
    return table;
}

}  // namespace qm
