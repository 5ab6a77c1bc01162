#pragma once
// The Wubi-86 code table as read from the Rime dictionary file
// (text \t code \t weight [\t stem] after the "..." line), kept to a set of
// simplified characters and ranked by everyday frequency.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm::dict {

class CharacterSet;
class Frequencies;

struct Entry {
    std::u32string text;
    std::string code;         // letters a–y
    std::int64_t weight = 0;  // the Rime table's weight (counted on web pages)
    std::size_t line = 0;     // line number in the source, breaks ties
    // How often the entry is meant in everyday text, on the scale of the
    // everyday list (see RankEntries); `everyday` when the list itself gave it.
    double frequency = 0;
    bool everyday = false;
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
    std::size_t outsideSet = 0;  // texts with a character outside the character set
    std::size_t duplicates = 0;  // the same text and code twice
    std::size_t malformed = 0;   // lines without text, code and weight
};

// Codes have at most four letters.
inline constexpr std::size_t kLongestCode = 4;

// How a prefix's rows are ordered. The dictionary uses ExactThenFrequency;
// the others are there to measure it against (qm_dictorders).
enum class OfferOrder {
    ExactThenFrequency,  // codes equal to the prefix first, then by frequency
    Frequency,           // by frequency alone
    Code,                // stored order: by code, then frequency, every row
};

// A table in the order the dictionary stores it (by code, then most frequent
// first, then source line), together with what a lookup offers for every
// prefix of zero to four letters.
//
// What a prefix offers: each text whose code begins with the prefix once,
// under the shortest such code (the fewest keys still to press); first the
// texts whose code is exactly the prefix, then the others; within each group
// the most frequent first (then shorter codes, then source line). At most
// `candidates` rows a prefix.
class Table {
public:
    Table() = default;
    Table(std::vector<Entry> entries, std::size_t candidates, OfferOrder order = OfferOrder::ExactThenFrequency);
    const std::vector<Entry>& Rows() const { return rows_; }
    std::size_t Candidates() const { return candidates_; }
    // The rows offered for `prefix`, at most `limit` of them.
    std::vector<const Entry*> Prefix(std::string_view prefix, std::size_t limit) const;
    // Every prefix that offers something with its rows (indexes into Rows()),
    // sorted by prefix.
    const std::vector<std::pair<std::string, std::vector<std::size_t>>>& Offers() const { return offers_; }
    // Whether `text` can be handed in: some prefix of one of its codes offers
    // it among the first `candidates` rows.
    bool Reachable(std::u32string_view text, std::size_t candidates) const;
    // All codes of a text in stored order (empty when the table lacks it).
    std::vector<std::string> CodesOf(std::u32string_view text) const;

private:
    std::vector<std::size_t> Offer(std::string_view prefix, std::size_t begin, std::size_t end) const;

    std::vector<Entry> rows_;
    std::size_t candidates_ = 0;
    OfferOrder order_ = OfferOrder::ExactThenFrequency;
    std::vector<std::pair<std::string, std::vector<std::size_t>>> offers_;
    std::unordered_map<std::u32string, std::vector<std::string>> codes_;
};

// Rows offered at most per prefix by the three lookups.
inline constexpr std::size_t kCharCandidates = 4;
inline constexpr std::size_t kWordCandidates = 3;
inline constexpr std::size_t kAllCandidates = 3;

struct WubiTable {
    Table chars;  // single characters, every code they have
    Table words;  // two or more characters
    Table all;    // both
};

// The entries of the Rime file: codes of letters a–y, texts code page 936
// can write, one row per text and code (a duplicate keeps the higher weight).
// Only the text, code and weight columns are used: the fourth column is the
// stem used to build word codes, not a code to type.
struct RimeEntries {
    std::vector<Entry> chars;
    std::vector<Entry> words;
};
RimeEntries ReadRimeDict(std::istream& in, Cp936& cp936, ParseReport& report);

// Sets `frequency` and `everyday` of every entry: the count `everyday(entry)`
// gives where it is above 0, otherwise the text's Rime weight (the largest of
// its rows) brought to the scale of those counts: times the median ratio of
// count to weight over the texts that have both, or 1 when none has.
void RankEntries(std::vector<Entry>& entries, const std::function<std::int64_t(const Entry&)>& everyday);

// The entries of the three tables from the Rime file: only texts whose every
// character is in `set`; characters ranked by how often they occur in text,
// words and the mixed table by how often the entry itself is written.
struct RankedEntries {
    std::vector<Entry> chars, words, all;
};
RankedEntries ReadRankedEntries(std::istream& in, Cp936& cp936, const CharacterSet& set, const Frequencies& frequencies,
                                ParseReport& report);

// The three tables of the dictionary from those entries.
WubiTable ParseWubiDict(std::istream& in, Cp936& cp936, const CharacterSet& set, const Frequencies& frequencies,
                        ParseReport* report = nullptr);

}  // namespace qm::dict
