#pragma once
// The Wubi-86 code table as read from the Rime dictionary file
// (text \t code \t weight [\t stem] after the "..." line).
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm::dict {

struct Entry {
    std::u32string text;
    std::string code;         // letters a–y
    std::int64_t weight = 0;  // frequency, larger = more common
    std::size_t line = 0;     // line number in the source, breaks ties
};

// Conversion to code page 936, and a test for the GB2312 subset.
class Cp936 {
public:
    // False when some character has no code page 936 form.
    bool Encode(std::u32string_view text, std::string& out);
    bool Encodable(std::u32string_view text);
    // GB2312: the simplified characters of the mainland standard.
    bool InGb2312(std::u32string_view text);
};

struct ParseReport {
    std::size_t comments = 0;    // disabled entries ("#text\tcode")
    std::size_t badCodes = 0;    // codes with letters outside a–y
    std::size_t notCp936 = 0;    // texts code page 936 cannot write
    std::size_t duplicates = 0;  // the same text and code twice
    std::size_t malformed = 0;   // lines without text, code and weight
};

// A table sorted the way the dictionary stores it: by code, then by weight
// (most frequent first), then by source line.
class Table {
public:
    Table() = default;
    explicit Table(std::vector<Entry> entries);
    const std::vector<Entry>& Rows() const { return rows_; }
    // The first `limit` rows whose code begins with `prefix`, in stored order.
    std::vector<const Entry*> Prefix(std::string_view prefix, std::size_t limit) const;
    // Whether `text` can be handed in: some prefix of one of its codes lists
    // it among the first `candidates` rows.
    bool Reachable(std::u32string_view text, std::size_t candidates) const;
    // All codes of a text (empty when the table lacks it).
    std::vector<std::string> CodesOf(std::u32string_view text) const;

private:
    std::vector<Entry> rows_;
    std::unordered_map<std::u32string, std::vector<std::string>> codes_;
};

struct WubiTable {
    Table chars;  // single characters, every code they have
    Table words;  // two or more characters
    Table all;    // both
};

// Reads the dictionary. Only the text, code and weight columns are used: the
// fourth column is the stem used to build word codes, not a code to type.
WubiTable ParseWubiDict(std::istream& in, Cp936& cp936, ParseReport* report = nullptr);

}  // namespace qm::dict
