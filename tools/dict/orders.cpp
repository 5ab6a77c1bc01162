// Measures the orders a prefix's rows could be offered in, on the real
// tables, to show why the dictionary offers exact codes first:
//
//   qm_dictorders <wubi86.dict.yaml> <word list> <folder of curated lists>
//
// For each table and order it prints
// - short codes first: of the codes shorter than their text's full code (the
//   short codes a learner is taught to type and finish with the space), how
//   many offer their text as the first candidate;
// - exact codes first: the same for every code of the table (codes shared by
//   several texts can offer only one of them first);
// - keys an entry: the keys needed to hand an entry in (the letters typed
//   until it is offered, plus the space or digit; a fourth letter that leaves
//   one candidate hands it in by itself), averaged over everyday text, each
//   entry weighted by its frequency;
// - not offered: texts no prefix of any of their codes offers at all.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <stdexcept>

#include "Frequencies.h"
#include "TextFile.h"
#include "WubiTable.h"
#include "platform/Encoding.h"

namespace fs = std::filesystem;
using namespace qm::dict;

namespace {

struct Figures {
    std::size_t shortFirst = 0, shortCodes = 0;
    std::size_t exactFirst = 0, exactCodes = 0;
    double keys = 0;
    std::size_t notOffered = 0;
};

bool OfferedFirst(const Table& t, const Entry& e) {
    auto first = t.Prefix(e.code, 1);
    return !first.empty() && first[0]->text == e.text;
}

Figures Measure(const Table& t) {
    Figures f;
    std::map<std::u32string, std::pair<std::size_t, double>> texts;  // longest code, frequency
    for (const Entry& e : t.Rows()) {
        auto& [longest, frequency] = texts[e.text];
        longest = std::max(longest, e.code.size());
        frequency = std::max(frequency, e.frequency);
    }
    for (const Entry& e : t.Rows()) {
        const bool first = OfferedFirst(t, e);
        ++f.exactCodes;
        f.exactFirst += first;
        if (e.code.size() < texts[e.text].first) {
            ++f.shortCodes;
            f.shortFirst += first;
        }
    }
    double weighted = 0, total = 0;
    for (const auto& [text, info] : texts) {
        std::size_t best = std::numeric_limits<std::size_t>::max();
        for (const std::string& code : t.CodesOf(text))
            for (std::size_t len = 1; len <= code.size(); ++len) {
                auto offered = t.Prefix(std::string_view(code).substr(0, len), t.Candidates());
                bool found = false;
                for (const Entry* e : offered) found = found || e->text == text;
                if (!found) continue;
                best = std::min(best, len == kLongestCode && offered.size() == 1 ? len : len + 1);
                break;
            }
        if (best == std::numeric_limits<std::size_t>::max()) {
            ++f.notOffered;
            continue;
        }
        weighted += info.second * static_cast<double>(best);
        total += info.second;
    }
    f.keys = total > 0 ? weighted / total : 0;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <wubi86.dict.yaml> <word list> <curated lists folder>\n", argv[0]);
        return 2;
    }
    try {
        Cp936 cp936;
        const Frequencies frequencies = ReadFrequencies(argv[2]);
        CharacterSet set = CharacterSet::Gb2312(cp936);
        {
            auto in = OpenInput(fs::path(argv[3]) / "added_characters.txt");
            for (char32_t c : ReadCharacterList(in)) set.Add(c);
        }
        ParseReport report;
        RankedEntries entries;
        {
            auto in = OpenInput(argv[1]);
            entries = ReadRankedEntries(in, cp936, set, frequencies, report);
        }
        const struct {
            const char* name;
            const std::vector<Entry>* rows;
            std::size_t candidates;
        } tables[] = {{"86dz", &entries.chars, kCharCandidates},
                      {"86cz", &entries.words, kWordCandidates},
                      {"86zk", &entries.all, kAllCandidates}};
        const struct {
            const char* name;
            OfferOrder order;
        } orders[] = {{"exact codes, then frequency", OfferOrder::ExactThenFrequency},
                      {"frequency alone", OfferOrder::Frequency},
                      {"code, then frequency", OfferOrder::Code}};
        std::printf("%-6s %-28s %-22s %-22s %-14s %s\n", "table", "order", "short codes first", "exact codes first",
                    "keys an entry", "not offered");
        for (const auto& table : tables)
            for (const auto& order : orders) {
                const Figures f = Measure(Table(*table.rows, table.candidates, order.order));
                char shortText[32], exactText[32];
                std::snprintf(shortText, sizeof shortText, "%zu of %zu", f.shortFirst, f.shortCodes);
                std::snprintf(exactText, sizeof exactText, "%zu of %zu", f.exactFirst, f.exactCodes);
                std::printf("%-6s %-28s %-22s %-22s %-14.3f %zu\n", table.name, order.name, shortText, exactText,
                            f.keys, f.notOffered);
            }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_dictorders: %s\n", e.what());
        return 1;
    }
}
