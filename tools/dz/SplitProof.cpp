/*
 * Reads the radical stroke table and checks a split against facts about its character: the stroke
 * count and the structure's shape. ParseRadicalStrokes builds the table that ProveStrokes
 * consults. ProveStrokes collects every possible stroke total of the split's radicals and widens
 * it by the loose dots that LooseDotTakers finds. It then compares the identification code's
 * stroke and shape with the last radical and the facts. Faults are gathered as messages, but a
 * radical missing from the table ends the proof at once.
 */
#include "SplitProof.h"

#include "platform/Encoding.h"

namespace qm::dz {

namespace {

constexpr int kWalk = 10163, kLongWalk = 10164;  // 辶 廴
constexpr int kBend = 10168, kSweep = 10079;      // 乙 丿
constexpr int kLeftTop = 10021, kHaveTop = 10022;  // 左字头 𠂇
constexpr int kHook = 10171, kSpoon = 10216;       // 乚 匕
constexpr int kAgain = 10204;                      // 又

// Index 0 is empty so a stroke digit 1..5 indexes its name directly; kShapeNames follows the Shape
// enum's order LeftRight, TopBottom, Mixed.
const char* const kStrokeNames[6] = {"", "横", "竖", "撇", "点", "折"};
const char* const kShapeNames[3] = {"左右", "上下", "杂合"};

}  // namespace

// The first way is the full one; a radical the table lacks gives an empty view.
std::string_view RadicalStrokes::Of(int radical) const {
    const auto it = strokes.find(radical);
    return it == strokes.end() ? std::string_view() : std::string_view(it->second.front());
}

const std::vector<std::string>& RadicalStrokes::Ways(int radical) const {
    // A static empty vector lets a missing radical still return a reference.
    static const std::vector<std::string> none;
    const auto it = strokes.find(radical);
    return it == strokes.end() ? none : it->second;
}

std::optional<RadicalStrokes> ParseRadicalStrokes(std::string_view text, std::string* error) {
    RadicalStrokes out;
    for (const auto& [n, line] : DataLines(text)) {
        // The first tab ends the number and the last tab starts the strokes, so tab1 != tab2
        // demands at least two tabs.
        const std::size_t tab1 = line.find('\t'), tab2 = line.rfind('\t');
        int number = 0;
        const std::string_view digits = tab2 == std::string_view::npos ? "" : line.substr(tab2 + 1);
        bool ok = tab1 != std::string_view::npos && tab1 != tab2 && tab1 > 0 && !digits.empty();
        // The number must be all digits and stay above zero, so "0" and any leading zero such as
        // "07" fail.
        for (char c : line.substr(0, tab1)) ok = ok && c >= '0' && c <= '9' && (number = number * 10 + (c - '0')) > 0;
        // Each '|' starts another way, so "121|12" gives {"121", "12"}; an empty way, as in
        // "1||2", is rejected below.
        std::vector<std::string> ways(1);
        for (char c : digits) {
            if (c == '|')
                ways.emplace_back();
            else
                ways.back() += c;
            ok = ok && ((c >= '1' && c <= '5') || c == '|');
        }
        for (const auto& w : ways) ok = ok && !w.empty();
        // A repeated radical number fails here because emplace keeps the first entry.
        if (!ok || !out.strokes.emplace(number, std::move(ways)).second) {
            if (error) *error = "line " + std::to_string(n) + ": expected a radical's number once, a tab, the radical, a tab and its strokes 1-5";
            return std::nullopt;
        }
    }
    return out;
}

std::vector<std::size_t> LooseDotTakers(const std::vector<int>& radicals) {
    std::vector<std::size_t> takers;
    // Each adjacent pair is checked; the second index is recorded. A pair of 𠂇 then 又 counts only
    // when 又 ends the split, e.g. index 1 of a two-radical split.
    for (std::size_t i = 0; i + 1 < radicals.size(); ++i) {
        const int a = radicals[i], b = radicals[i + 1];
        const bool leftTop = a == kLeftTop || a == kHaveTop;
        if ((a == kBend && b == kSweep) || (leftTop && (b == kHook || b == kSpoon)) ||
            (leftTop && b == kAgain && i + 2 == radicals.size()))
            takers.push_back(i + 1);
    }
    return takers;
}

int LooseDots(const std::vector<int>& radicals) { return static_cast<int>(LooseDotTakers(radicals).size()); }

std::vector<std::string> ProveStrokes(const Split& split, const RadicalStrokes& strokes, const CharacterFacts& facts) {
    std::vector<std::string> faults;
    // This holds every total the split's strokes can reach. Ways of 4 and 3 strokes followed by a
    // 2-stroke radical go {0}→{3,4}→{5,6}.
    std::set<int> sums = {0};
    for (int r : split.radicals) {
        if (strokes.Ways(r).empty()) {
            faults.push_back("radical " + std::to_string(r) + " has no strokes in the table");
            return faults;
        }
        std::set<int> next;
        for (int sum : sums)
            for (const std::string& w : strokes.Ways(r)) next.insert(sum + static_cast<int>(w.size()));
        sums = std::move(next);
    }
    // Each loose dot may or may not be drawn, so the old totals are kept: one dot turns {5,6} into
    // {5,6,7}.
    for (int i = 0; i < LooseDots(split.radicals); ++i) {
        std::set<int> next;
        for (int sum : sums) next.insert(sum + 1);
        sums.insert(next.begin(), next.end());
    }
    // A stroke count of 0 skips the check; the message reports the largest total.
    if (facts.strokeCount && !sums.count(facts.strokeCount))
        faults.push_back("its radicals have " + std::to_string(*sums.rbegin()) + " strokes, the character " +
                         std::to_string(facts.strokeCount));
    if (!split.idCode || split.radicals.empty()) return faults;
    std::size_t last = split.radicals.size() - 1;
    // 辶 and 廴 around the whole character (这 = ypi) are written last but hand
    // the last stroke to the radical before them; inside one part of a
    // character side by side or one above the other (涟 = ilpy, 莲 = alpu)
    // their own last stroke is the character's.
    if (last > 0 && (split.radicals[last] == kWalk || split.radicals[last] == kLongWalk) &&
        ShapeKindOf(split.idCode) == Shape::Mixed)
        --last;
    // The full way gives the stroke for the message only; the check accepts any way's last stroke.
    const int lastStroke = strokes.Of(split.radicals[last]).back() - '0';
    const int named = LastStrokeNumberOf(split.idCode);
    bool anyWay = false;
    for (const std::string& w : strokes.Ways(split.radicals[last])) anyWay = anyWay || w.back() - '0' == named;
    if (!anyWay)
        faults.push_back(std::string("the identification code ") + split.idCode + " names " + kStrokeNames[named] +
                         ", but radical " + std::to_string(split.radicals[last]) + " ends with " +
                         kStrokeNames[lastStroke]);
    if (facts.shape && *facts.shape != ShapeKindOf(split.idCode))
        faults.push_back(std::string("the identification code ") + split.idCode + " names " +
                         kShapeNames[static_cast<int>(ShapeKindOf(split.idCode))] + ", but the character is " +
                         kShapeNames[static_cast<int>(*facts.shape)]);
    return faults;
}

}  // namespace qm::dz
