#pragma once
// What the own-text window does with a text once it has its characters (a
// file decoded or a paste), checked step by step: cleaning, the report of
// untypeable characters, dropping them, the row layout and the title.
#include <iconv.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "FuzzInput.h"
#include "core/OwnText.h"
#include "platform/Encoding.h"

namespace qm::fuzz {

inline bool OwnBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

inline bool AValidCharacter(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// The bytes as GB18030 by the C library's converter; nothing unless all of
// them decode.
inline std::optional<std::u32string> Gb18030ByIconv(const std::string& bytes) {
    static const iconv_t cd = iconv_open("UTF-32LE", "GB18030");
    Require(cd != reinterpret_cast<iconv_t>(-1), "no GB18030 converter");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string in = bytes, out(bytes.size() * 4 + 16, '\0');
    char* inp = in.data();
    char* outp = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    std::u32string text;
    for (const char* p = out.data(); p + 4 <= outp; p += 4) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        text += static_cast<char32_t>(u[0] | u[1] << 8 | u[2] << 16 | static_cast<char32_t>(u[3]) << 24);
    }
    return text;
}

// A few characters of the dictionary: enough for typeable and untypeable ones.
inline const std::unordered_set<char32_t>& SomeDictionaryCharacters() {
    static const std::unordered_set<char32_t> chars = {U'一', U'地', U'在', U'要', U'工', U'上', U'是', U'中',
                                                       U'国', U'同', U'和', U'的', U'有', U'人', U'我', U'主'};
    return chars;
}

// The rows the layout should give for a text: each line without the blanks at
// its ends, cut every kOwnRowCells characters (a row inside a line may begin
// or end with a blank), blank lines left out.
inline std::vector<std::u32string> ExpectedRows(const std::u32string& text) {
    std::vector<std::u32string> rows;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find(U'\n', start);
        std::u32string line = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        while (!line.empty() && OwnBlank(line.front())) line.erase(line.begin());
        while (!line.empty() && OwnBlank(line.back())) line.pop_back();
        for (std::size_t at = 0; at < line.size(); at += kOwnRowCells) rows.push_back(line.substr(at, kOwnRowCells));
        if (nl == std::u32string::npos) return rows;
        start = nl + 1;
    }
}

inline void CheckLayout(const std::u32string& text) {
    CleanNotes notes;
    const std::vector<std::u32string> rows = LayOutRows(text, notes);
    std::vector<std::u32string> expected = ExpectedRows(text);
    const bool longer = expected.size() > kOwnMostRows;
    if (longer) expected.resize(kOwnMostRows);
    Require(notes.cut == longer, "the layout's cut mark");
    Require(rows == expected, "a row laid out other than its line");
    for (const std::u32string& r : rows)
        Require(!r.empty() && r.size() <= static_cast<std::size_t>(kOwnRowCells) && r.find(U'\n') == std::u32string::npos,
                "a row's shape", U32ToUtf8(r));
}

// Checks a text from any source the way the window prepares it; returns the
// cleaned text.
inline std::u32string CheckOwnTextSteps(const std::u32string& raw, const std::u32string& fileName) {
    CleanNotes notes;
    const std::u32string text = CleanOwnText(raw, notes);
    std::size_t crlf = 0;
    for (std::size_t i = 0; i + 1 < raw.size(); ++i) crlf += raw[i] == U'\r' && raw[i + 1] == U'\n';
    Require(text.size() + notes.controls + crlf == raw.size(), "a character lost or made in cleaning");
    for (char32_t c : text) {
        Require(c >= 0x20 || c == U'\n', "a control character left in");
        Require(!(c >= 0x7F && c < 0xA0) && c != 0xFFFD && c != 0xFEFF && !(c >= 0x200B && c <= 0x200F) &&
                    !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069) && c != 0x2028 && c != 0x2029,
                "a mark or stand-in left in", std::to_string(static_cast<unsigned long>(c)));
    }

    const OwnTextReport report = CheckOwnText(text, SomeDictionaryCharacters());
    Require(report.untypeable <= report.characters, "more untypeable characters than characters");
    Require(report.distinct.size() <= report.untypeable, "more kinds than untypeable characters");
    for (std::size_t i = 0; i < report.distinct.size(); ++i) {
        const char32_t c = report.distinct[i];
        Require(!TypedDirectly(c) && SomeDictionaryCharacters().count(c) == 0 && !OwnBlank(c) && c != U'\n',
                "a typeable character reported");
        Require(report.distinct.find(c, i + 1) == std::u32string::npos, "an untypeable character listed twice");
    }
    const std::u32string dropped = DropCharacters(text, report.distinct);
    const OwnTextReport after = CheckOwnText(dropped, SomeDictionaryCharacters());
    Require(after.untypeable == 0 && after.characters == report.characters - report.untypeable,
            "dropping the untypeable characters");

    CheckLayout(text);
    CheckLayout(dropped);

    const std::u32string title = TitleOf(text, fileName);
    Require(!title.empty() && title.size() <= 20 && title.find(U'\n') == std::u32string::npos, "a title's shape",
            U32ToUtf8(title));
    return text;
}

}  // namespace qm::fuzz
