#include "SplitSearch.h"

#include <algorithm>
#include <set>

#include "platform/Encoding.h"
#include "platform/Strings.h"

namespace qm::dz {

namespace {

// How many times a repeating type writes its one part.
int Repeats(std::string_view type) {
    if (type == "ra" || type == "rd") return 2;
    if (type == "r3tr" || type == "r3a" || type == "r3d" || type == "r3gw") return 3;
    if (type == "r4sq" || type == "r4a" || type == "r4dia") return 4;
    if (type == "r5x") return 5;
    return 0;
}

struct Search {
    std::string_view code;
    int strokeCount;
    const Decompositions& decompositions;
    const ComponentRadicals& components;
    const RadicalTable& radicals;
    const RadicalStrokes& strokes;
    const SearchLimits& limits;
    int steps = 0;
    std::vector<std::vector<int>> found;
    std::set<std::vector<int>> seen;

    struct Pending {
        std::string node;
        int depth;
    };

    bool Fits(const std::vector<int>& run, int fewest) const {
        if (fewest > strokeCount) return false;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, run.size()); ++i) {
            const Radical* r = radicals.Find(run[i]);
            if (!r || i >= code.size() || r->key != code[i]) return false;
        }
        return true;
    }

    // `fewest` and `most`: the strokes of the run so far, each radical written
    // with its shortest and with its full strokes.
    void Walk(std::vector<int>& run, int fewest, int most, std::vector<Pending> pending) {
        if (++steps > limits.steps) return;
        if (pending.empty()) {
            if (fewest <= strokeCount && strokeCount <= most + LooseDots(run) && seen.insert(run).second)
                found.push_back(run);
            return;
        }
        const Pending head = pending.front();
        pending.erase(pending.begin());
        bool whole = false;
        if (const auto* ways = components.Find(head.node)) {
            for (const std::vector<int>& way : *ways) {
                whole = whole || way.size() == 1;
                // A radical may be written with fewer strokes than its full
                // ones (氺 in 求) or with more (乛 as the コ of 决, ⺼ in 舟).
                int least = 0, full = 0;
                for (int r : way) {
                    std::size_t shortest = strokes.Of(r).size(), longest = shortest;
                    for (const std::string& w : strokes.Ways(r)) {
                        shortest = std::min(shortest, w.size());
                        longest = std::max(longest, w.size());
                    }
                    least += static_cast<int>(shortest);
                    full += static_cast<int>(longest);
                }
                const std::size_t size = run.size();
                run.insert(run.end(), way.begin(), way.end());
                if (run.size() <= limits.radicals && Fits(run, fewest + least))
                    Walk(run, fewest + least, most + full, pending);
                run.resize(size);
            }
        }
        // A radical is never taken apart.
        if (whole || head.depth >= limits.depth) return;
        const Decomposition* d = decompositions.Find(head.node);
        if (!d || d->parts.empty()) return;
        std::vector<std::vector<std::string>> orders;
        if (const int n = Repeats(d->type)) {
            if (d->parts.size() != 1) return;
            orders.push_back(std::vector<std::string>(n, d->parts[0]));
        } else if (d->type.front() == 'r') {
            return;  // reflected or turned: no radical run follows from it
        } else {
            orders.push_back(d->parts);
            // 阝 side by side with another part: the left ear ⻖ first, the
            // right ear ⻏ last (队 邓).
            if (d->type == "a")
                for (std::size_t i = 0; i < orders[0].size(); ++i)
                    if (orders[0][i] == "阝") orders[0][i] = i == 0 ? "⻖" : "⻏";
            // Enclosing, crossing and overlapping parts: the data does not say
            // which is written first (内 is 冂 then 人, though its 人 stands above).
            const bool apart = (d->type == "a" || d->type == "d") && (d->joint.empty() || d->joint == "t");
            if (!apart && d->parts.size() > 1)
                orders.emplace_back(d->parts.rbegin(), d->parts.rend());
        }
        for (const auto& parts : orders) {
            if (run.size() + pending.size() + parts.size() > limits.radicals) continue;
            std::vector<Pending> next;
            for (const std::string& p : parts) next.push_back({p, head.depth + 1});
            next.insert(next.end(), pending.begin(), pending.end());
            Walk(run, fewest, most, std::move(next));
        }
    }
};

}  // namespace

Decompositions Decompositions::Parse(std::string_view text) {
    Decompositions out;
    for (std::string_view line : Fields(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The module's opening "module.exports = `" stands before the first line.
        if (const std::size_t quote = line.find('`'); quote != std::string_view::npos) line.remove_prefix(quote + 1);
        const std::size_t colon = line.find(':'), open = line.find('(');
        if (colon == std::string_view::npos || colon == 0 || open == std::string_view::npos || open < colon ||
            line.back() != ')')
            continue;
        Decomposition d;
        std::string_view type = line.substr(colon + 1, open - colon - 1);
        if (const std::size_t slash = type.find('/'); slash != std::string_view::npos) {
            d.joint = std::string(type.substr(slash + 1));
            type = type.substr(0, slash);
        }
        if (type.empty() || !std::all_of(type.begin(), type.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            }))
            continue;
        d.type = std::string(type);
        const std::string_view inside = line.substr(open + 1, line.size() - open - 2);
        if (!inside.empty())
            for (std::string_view p : Fields(inside, ',')) d.parts.emplace_back(p);
        out.map_.emplace(std::string(line.substr(0, colon)), std::move(d));
    }
    return out;
}

const Decomposition* Decompositions::Find(std::string_view component) const {
    const auto it = map_.find(std::string(component));
    return it == map_.end() ? nullptr : &it->second;
}

std::optional<Shape> Decompositions::ShapeOf(char32_t character) const {
    const Decomposition* d = Find(U32ToUtf8(std::u32string(1, character)));
    if (!d || d->parts.size() < 2) return std::nullopt;
    // Parts that cross make one whole; parts that only touch keep their places.
    if (d->type == "a" || d->type == "d") {
        if (d->joint == "m") return Shape::Mixed;
        // A single stroke that touches a radical makes one whole with it (千
        // 天), one that stands apart keeps its place (旦): the data does not
        // tell them apart.
        static const std::set<std::string> strokes = {"一", "丨", "丿", "丶", "乙", "亅", "乚", "乛", "㇀", "㇒", "㇏"};
        for (const std::string& p : d->parts)
            if (strokes.count(p)) return std::nullopt;
        if (!d->joint.empty() && d->joint != "t") return std::nullopt;
        return d->type == "a" ? Shape::LeftRight : Shape::TopBottom;
    }
    // Enclosing on three or four sides, and 辶 廴: the shape is 杂合. Whether
    // a part under 厂 or beside 勹's like stands apart the data does not say.
    static const std::set<std::string> enclosing = {"s", "sbl", "st", "sl", "sb", "str"};
    if (enclosing.count(d->type)) return Shape::Mixed;
    return std::nullopt;
}

std::optional<ComponentRadicals> ComponentRadicals::Make(const RadicalTable& radicals, std::string_view text,
                                                         std::string* error) {
    ComponentRadicals out;
    for (const Radical& r : radicals.radicals)
        if (r.draw.size() == 1) out.ways_[U32ToUtf8(r.draw)].push_back({r.number});
    for (const auto& [n, line] : DataLines(text)) {
        const auto f = Fields(line, '\t');
        auto fail = [&](const std::string& why) -> std::optional<ComponentRadicals> {
            if (error) *error = "components.tsv line " + std::to_string(n) + ": " + why;
            return std::nullopt;
        };
        if (f.size() != 2 || f[0].empty()) return fail("expected a component, a tab and its radicals");
        auto& ways = out.ways_[std::string(f[0])];
        for (std::string_view way : Fields(f[1], '|')) {
            std::vector<int> run;
            for (std::string_view number : Fields(way, ' ')) {
                int v = 0;
                for (char c : number) v = c >= '0' && c <= '9' ? v * 10 + (c - '0') : -1000000;
                if (v <= 0 || !radicals.Find(v)) return fail("\"" + std::string(number) + "\" is no radical's number");
                run.push_back(v);
            }
            if (std::find(ways.begin(), ways.end(), run) == ways.end()) ways.push_back(std::move(run));
        }
    }
    return out;
}

const std::vector<std::vector<int>>* ComponentRadicals::Find(std::string_view component) const {
    const auto it = ways_.find(std::string(component));
    return it == ways_.end() ? nullptr : &it->second;
}

void ComponentRadicals::Add(std::string_view component, const std::vector<int>& run) {
    auto& ways = ways_[std::string(component)];
    if (std::find(ways.begin(), ways.end(), run) == ways.end()) ways.push_back(run);
}

std::vector<std::vector<int>> CandidateRuns(char32_t character, std::string_view code, int strokeCount,
                                            const Decompositions& decompositions, const ComponentRadicals& components,
                                            const RadicalTable& radicals, const RadicalStrokes& strokes,
                                            const SearchLimits& limits) {
    Search s{code, strokeCount, decompositions, components, radicals, strokes, limits, 0, {}, {}};
    std::vector<int> run;
    s.Walk(run, 0, 0, {{U32ToUtf8(std::u32string(1, character)), 0}});
    std::stable_sort(s.found.begin(), s.found.end(),
                     [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() < b.size(); });
    return s.found;
}

}  // namespace qm::dz
