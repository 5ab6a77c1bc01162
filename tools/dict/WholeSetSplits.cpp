#include "WholeSetSplits.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/Encoding.h"

namespace qm::dict {

namespace {

constexpr int kEmTop = 900;  // the stroke data's y of the em square's top

std::string Utf8(char32_t c) { return U32ToUtf8(std::u32string(1, c)); }

std::vector<std::string> FullCodes(const std::vector<std::string>& codes) {
    std::size_t longest = 0;
    for (const std::string& c : codes) longest = std::max(longest, c.size());
    std::vector<std::string> out;
    for (const std::string& c : codes)
        if (c.size() == longest && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

// Reads the integers of a nested JSON array from `text` at `at` ('[').
bool ReadMedians(std::string_view text, std::size_t at, std::vector<std::vector<StrokePoint>>& out) {
    int depth = 0;
    std::vector<int> numbers;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[') {
            ++depth;
            if (depth == 2) out.emplace_back();
            if (depth == 3) numbers.clear();
        } else if (c == ']') {
            if (depth == 3) {
                if (numbers.size() != 2 || out.empty()) return false;
                const int x = std::clamp(numbers[0], 0, kStrokeEm - 1);
                const int y = std::clamp(kEmTop - numbers[1], 0, kStrokeEm - 1);
                out.back().push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
            }
            if (--depth == 0) return true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            if (depth != 3) return false;
            const bool negative = c == '-';
            int v = 0;
            std::size_t j = negative ? i + 1 : i;
            for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) v = v * 10 + (text[j] - '0');
            if (j < text.size() && text[j] == '.')  // a fraction: the em square's units are enough
                for (++j; j < text.size() && text[j] >= '0' && text[j] <= '9';) ++j;
            numbers.push_back(negative ? -v : v);
            i = j - 1;
        } else if (c != ',' && c != ' ') {
            return false;
        }
    }
    return false;
}

// The code of a radical that is a character of the set but has none in the
// radical table (阝, drawn as the left ear ⻖), spelled as every such radical
// is: its key, then its first, second and last strokes (阝 = bnh, as 了 = bnh);
// empty for a radical of fewer than two strokes or unknown.
std::string RadicalCharacterCode(int number, const SplitSources& sources) {
    static constexpr char kStrokeKeys[] = "ghtyn";  // 横 竖 撇 点 折
    const Radical* r = sources.radicals.Find(number);
    const std::string_view strokes = sources.strokes.Of(number);
    if (!r || strokes.size() < 2) return {};
    auto key = [&](char stroke) { return kStrokeKeys[stroke - '1']; };
    std::string code{r->key, key(strokes[0]), key(strokes[1])};
    if (strokes.size() > 2) code += key(strokes.back());
    return code;
}

}  // namespace

std::optional<StrokeRecord> ParseStrokeRecord(std::string_view json) {
    const std::size_t key = json.find("\"medians\"");
    const std::size_t strokesKey = json.find("\"strokes\"");
    if (key == std::string_view::npos || strokesKey == std::string_view::npos) return std::nullopt;
    const std::size_t open = json.find('[', key);
    StrokeRecord r;
    if (open == std::string_view::npos || !ReadMedians(json, open, r.medians) || r.medians.empty()) return std::nullopt;
    for (const auto& m : r.medians)
        if (m.size() < 2) return std::nullopt;
    // Each outline starts with a move: their count is the stroke count.
    const std::size_t strokesEnd = json.find(']', strokesKey);
    std::size_t outlines = 0;
    for (std::size_t at = json.find("\"M", strokesKey); at < strokesEnd; at = json.find("\"M", at + 1)) ++outlines;
    if (outlines != r.medians.size()) return std::nullopt;
    return r;
}

std::vector<std::string> ProveSplit(const dz::Split& split, const SplitSources& sources) {
    std::vector<std::string> faults;
    const std::vector<std::string> full = FullCodes(sources.codesOf(split.character));
    if (full.empty()) return {"not a character of the code dictionary"};
    std::string why;
    std::string spelled = dz::SpellCode(split, sources.radicals, &why);
    if (spelled.empty() && split.radicals.size() == 1) spelled = RadicalCharacterCode(split.radicals[0], sources);
    if (spelled.empty()) return {why};
    if (std::find(full.begin(), full.end(), spelled) == full.end()) {
        std::string codes;
        for (const auto& c : full) codes += (codes.empty() ? "" : " or ") + c;
        faults.push_back("spells " + spelled + ", but its full code is " + codes);
    }
    dz::CharacterFacts facts;
    if (const StrokeRecord* r = sources.strokesOf(split.character))
        facts.strokeCount = static_cast<int>(r->medians.size());
    facts.shape = split.shape ? split.shape : sources.decompositions.ShapeOf(split.character);
    // A radical that is a character is its own code and shape.
    if (split.radicals.size() == 1) facts.shape.reset();
    for (std::string& f : dz::ProveStrokes(split, sources.strokes, facts)) faults.push_back(std::move(f));
    if (!split.strokeOwners.empty() && facts.strokeCount &&
        static_cast<int>(split.strokeOwners.size()) != facts.strokeCount)
        faults.push_back("its stroke order names " + std::to_string(split.strokeOwners.size()) +
                         " strokes, the character has " + std::to_string(facts.strokeCount));
    // Each radical owns as many strokes as one way of writing it has, and a
    // loose dot's taker (丿 in 臧) may own that dot as well.
    const std::vector<std::size_t> takers = dz::LooseDotTakers(split.radicals);
    for (std::size_t i = 0; i < split.radicals.size() && !split.strokeOwners.empty(); ++i) {
        const auto owned = std::count(split.strokeOwners.begin(), split.strokeOwners.end(), static_cast<int>(i));
        const auto& ways = sources.strokes.Ways(split.radicals[i]);
        const bool takesDot = std::find(takers.begin(), takers.end(), i) != takers.end();
        if (std::none_of(ways.begin(), ways.end(), [&](const std::string& w) {
                const auto n = static_cast<std::ptrdiff_t>(w.size());
                return n == owned || (takesDot && n + 1 == owned);
            }))
            faults.push_back("its stroke order gives radical " + std::to_string(split.radicals[i]) + " " +
                             std::to_string(owned) + " strokes");
    }
    return faults;
}

namespace {

// The stroke orders of hand splits whose radicals are not written one after
// the other, by their radicals: a character holding one of them as a run
// writes that run's strokes in the same order (官 in 馆, 母 in 每).
using StrokeOrders = std::map<std::vector<int>, std::vector<int>>;

// Reorders `owners` where a run of the radicals is a known stroke order's
// and its strokes are the ones that order names.
void FollowStrokeOrders(const std::vector<int>& radicals, std::vector<int>& owners, const StrokeOrders& orders) {
    for (const auto& [run, order] : orders)
        for (std::size_t at = 0; at + run.size() <= radicals.size(); ++at) {
            if (!std::equal(run.begin(), run.end(), radicals.begin() + static_cast<std::ptrdiff_t>(at))) continue;
            const auto first = std::find(owners.begin(), owners.end(), static_cast<int>(at));
            const auto end = std::find_if(first, owners.end(), [&](int o) { return o >= static_cast<int>(at + run.size()); });
            if (end - first != static_cast<std::ptrdiff_t>(order.size())) continue;
            std::vector<int> sorted(order);
            std::sort(sorted.begin(), sorted.end());
            if (!std::equal(sorted.begin(), sorted.end(), first,
                            [&](int o, int owner) { return o + static_cast<int>(at) == owner; }))
                continue;  // the run is written with other ways here
            for (std::size_t k = 0; k < order.size(); ++k) *(first + static_cast<std::ptrdiff_t>(k)) = order[k] + static_cast<int>(at);
        }
}

CharacterSplit WithStrokes(const dz::Split& s, const SplitSources& sources, const StrokeOrders& orders) {
    CharacterSplit out{s.character, s.radicals, s.idCode, {}};
    const StrokeRecord* r = sources.strokesOf(s.character);
    if (!r) return out;
    if (!s.strokeOwners.empty()) {  // proven to have one owner a stroke
        for (std::size_t i = 0; i < s.strokeOwners.size(); ++i) out.strokes.push_back({s.strokeOwners[i], r->medians[i]});
        return out;
    }
    // Each radical with its full strokes, then the shorter ways where the full
    // ones are too many.
    std::vector<int> counts;
    int sum = 0;
    for (int radical : s.radicals) sum += counts.emplace_back(static_cast<int>(sources.strokes.Of(radical).size()));
    for (std::size_t i = 0; i < s.radicals.size() && sum > static_cast<int>(r->medians.size()); ++i)
        for (const std::string& w : sources.strokes.Ways(s.radicals[i]))
            if (static_cast<int>(w.size()) < counts[i] && sum - counts[i] + static_cast<int>(w.size()) >=
                                                            static_cast<int>(r->medians.size())) {
                sum -= counts[i] - static_cast<int>(w.size());
                counts[i] = static_cast<int>(w.size());
            }
    // A radical written with more strokes in some characters (乛 as the コ of 快 官).
    for (std::size_t i = 0; i < s.radicals.size() && sum < static_cast<int>(r->medians.size()); ++i)
        for (const std::string& w : sources.strokes.Ways(s.radicals[i]))
            if (static_cast<int>(w.size()) > counts[i] && sum - counts[i] + static_cast<int>(w.size()) <=
                                                            static_cast<int>(r->medians.size())) {
                sum += static_cast<int>(w.size()) - counts[i];
                counts[i] = static_cast<int>(w.size());
            }
    // A dot left to no radical (戈's where its hook and sweep are 乙 and 丿,
    // 尤's and 龙's) is drawn with the radical before it.
    for (std::size_t i : dz::LooseDotTakers(s.radicals))
        if (sum < static_cast<int>(r->medians.size())) {
            ++counts[i];
            ++sum;
        }
    std::vector<int> owners = StrokeOwners(s.radicals, counts, static_cast<int>(r->medians.size()));
    if (owners.empty()) return out;
    FollowStrokeOrders(s.radicals, owners, orders);
    for (std::size_t i = 0; i < owners.size(); ++i) out.strokes.push_back({owners[i], r->medians[i]});
    return out;
}

}  // namespace

WholeSet BuildWholeSet(const std::vector<char32_t>& characters, const dz::SplitTable& handWritten,
                       const SplitSources& given, std::vector<std::string>& faults) {
    WholeSet set;
    std::set<char32_t> done;
    // The reason the split data gives, where it gives one, before the build's.
    auto unprovenLine = [&](char32_t c, const std::string& why) {
        const auto note = handWritten.unprovenWhy.find(c);
        return Utf8(c) + "\t" +
               (note == handWritten.unprovenWhy.end() ? why : note->second + " (the build: " + why + ")");
    };
    // A character proven here stands for its split where it is a component of
    // another (鸟 in 鸣), so characters are taken with the fewest strokes first.
    dz::ComponentRadicals components = given.components;
    const SplitSources sources{given.radicals, given.strokes, given.decompositions, components, given.codesOf,
                               given.strokesOf};
    auto strokeCount = [&](char32_t c) {
        const StrokeRecord* r = sources.strokesOf(c);
        return r ? r->medians.size() : std::size_t(1000);
    };
    std::vector<char32_t> order = characters;
    std::stable_sort(order.begin(), order.end(),
                     [&](char32_t a, char32_t b) { return strokeCount(a) < strokeCount(b); });
    StrokeOrders orders;
    for (const dz::Split& s : handWritten.entries)
        if (!s.strokeOwners.empty() && ProveSplit(s, sources).empty()) orders.emplace(s.radicals, s.strokeOwners);
    for (const dz::Split& s : handWritten.entries) {
        const auto found = ProveSplit(s, sources);
        for (const auto& f : found)
            faults.push_back("splits.tsv line " + std::to_string(s.line) + " " + Utf8(s.character) + ": " + f);
        if (!found.empty()) {
            set.unproven.push_back(unprovenLine(
                s.character, "the hand-written split (line " + std::to_string(s.line) + ") fails: " + found.front()));
            done.insert(s.character);
        } else if (done.insert(s.character).second) {
            set.splits.push_back(WithStrokes(s, sources, orders));
            components.Add(Utf8(s.character), s.radicals);
            ++set.handWritten;
        }
    }
    const std::size_t generatedFrom = set.splits.size();
    for (char32_t c : order) {
        if (done.count(c)) continue;
        const std::vector<std::string> full = FullCodes(sources.codesOf(c));
        const StrokeRecord* record = sources.strokesOf(c);
        std::string why;
        if (full.empty())
            why = "no code in the dictionary";
        else if (!record)
            why = "no stroke data";
        else if (!sources.decompositions.Find(Utf8(c)) && !sources.components.Find(Utf8(c)))
            why = "the structure data does not take it apart";
        bool taken = false;
        std::string firstFault;
        for (const std::string& code : full) {
            if (!why.empty() || taken) break;
            const auto runs = dz::CandidateRuns(c, code, static_cast<int>(record->medians.size()),
                                                sources.decompositions, sources.components, sources.radicals,
                                                sources.strokes);
            for (const auto& run : runs) {
                dz::Split s{c, run, 0, 0, std::nullopt, {}};
                if (run.size() >= 2 && run.size() <= 3) {
                    if (code.size() != run.size() + 1) continue;
                    s.idCode = code.back();
                }
                const auto f = ProveSplit(s, sources);
                if (f.empty()) {
                    set.splits.push_back(WithStrokes(s, sources, orders));
                    components.Add(Utf8(c), run);
                    ++set.generated;
                    taken = true;
                    break;
                }
                if (firstFault.empty()) firstFault = f.front();
            }
        }
        if (taken) continue;
        if (why.empty())
            why = firstFault.empty() ? "no way of taking it apart spells its code with its stroke count"
                                     : "the nearest candidate fails: " + firstFault;
        set.unproven.push_back(unprovenLine(c, why));
    }
    for (const auto& [c, why] : handWritten.unprovenWhy)
        if (std::none_of(set.unproven.begin(), set.unproven.end(),
                         [&](const std::string& u) { return u.substr(0, u.find('\t')) == Utf8(c); }))
            faults.push_back("splits.tsv: " + Utf8(c) +
                             " has a reason to be unproven, but it is proven or not in the set");
    std::sort(set.splits.begin() + static_cast<std::ptrdiff_t>(generatedFrom), set.splits.end(),
              [](const CharacterSplit& a, const CharacterSplit& b) { return a.character < b.character; });
    std::sort(set.unproven.begin(), set.unproven.end());
    return set;
}

}  // namespace qm::dict
