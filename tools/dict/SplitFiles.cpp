#include "SplitFiles.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/Encoding.h"

namespace qm::dict {

namespace {

std::string Utf8(char32_t c) { return U32ToUtf8(std::u32string(1, c)); }
std::string Utf8(std::u32string_view s) { return U32ToUtf8(s); }

std::string Numbers(const std::vector<int>& radicals) {
    std::string out;
    for (int n : radicals) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

}  // namespace

std::vector<std::string> CheckDzData(const dz::DzData& data, const RadicalTable& radicals,
                                     const CharacterCodes& dictionary, const SetMinimums& minimums) {
    std::vector<std::string> faults;
    // The characters that are radicals themselves, drawn as that character.
    std::map<char32_t, const Radical*> radicalCharacters;
    for (const Radical& r : radicals.radicals)
        if (!r.code.empty() && r.draw.size() == 1) radicalCharacters.emplace(r.draw[0], &r);

    std::set<char32_t> seen;
    for (const dz::Split& s : data.splits.entries) {
        const std::string where = "splits.tsv line " + std::to_string(s.line) + " " + Utf8(s.character) + ": ";
        if (!seen.insert(s.character).second) {
            faults.push_back(where + "split twice");
            continue;
        }
        const std::u32string text(1, s.character);
        const std::vector<std::string> codes = dictionary.codesOf(text);
        if (codes.empty()) {
            faults.push_back(where + "not a character of the code dictionary");
            continue;
        }
        if (const auto it = radicalCharacters.find(s.character);
            it != radicalCharacters.end() && s.radicals != std::vector<int>{it->second->number}) {
            faults.push_back(where + "is radical " + std::to_string(it->second->number) + " itself, not " +
                             Numbers(s.radicals));
            continue;
        }
        if (s.radicals.size() == 1) {
            const Radical* r = radicals.Find(s.radicals[0]);
            if (r && r->draw != text) {
                faults.push_back(where + "one radical, " + std::to_string(r->number) + ", that is not this character");
                continue;
            }
        }
        std::string why;
        const std::string spelled = dz::SpellCode(s, radicals, &why);
        if (spelled.empty()) {
            faults.push_back(where + why);
            continue;
        }
        std::size_t longest = 0;
        for (const std::string& c : codes) longest = std::max(longest, c.size());
        std::string full;
        for (const std::string& c : codes)
            if (c.size() == longest) full += (full.empty() ? "" : " or ") + c;
        const bool listed = std::find(codes.begin(), codes.end(), spelled) != codes.end();
        if (!listed || spelled.size() != longest)
            faults.push_back(where + Numbers(s.radicals) + (s.idCode ? std::string(" + ") + s.idCode : "") +
                             " spells " + spelled + ", but its full code in 86dz is " + full);
        else if (!dictionary.reachable(text))
            faults.push_back(where + "no prefix of its code offers it among the drill's candidates");
    }

    auto inSet = [&](const char* file, std::size_t index, const std::u32string& set) {
        const std::string where = std::string(file) + " set " + std::to_string(index + 1) + " " + Utf8(set) + ": ";
        std::set<char32_t> once;
        bool ok = true;
        for (char32_t c : set) {
            if (!data.splits.Find(c)) faults.push_back(where + Utf8(c) + " has no split"), ok = false;
            if (!once.insert(c).second) faults.push_back(where + Utf8(c) + " twice"), ok = false;
        }
        return ok;
    };
    for (std::size_t i = 0; i < data.sharedRadical.size(); ++i) {
        const dz::SharedRadicalSet& s = data.sharedRadical[i];
        if (!inSet("shared_radical.tsv", i, s.characters)) continue;
        if (!radicals.Find(s.radical)) {
            faults.push_back("shared_radical.tsv set " + std::to_string(i + 1) + ": no radical " +
                             std::to_string(s.radical));
            continue;
        }
        for (char32_t c : s.characters) {
            const auto& parts = data.splits.Find(c)->radicals;
            if (std::find(parts.begin(), parts.end(), s.radical) == parts.end())
                faults.push_back("shared_radical.tsv set " + std::to_string(i + 1) + ": " + Utf8(c) +
                                 " does not hold radical " + std::to_string(s.radical));
        }
    }
    for (std::size_t i = 0; i < data.splitSets.size(); ++i) inSet("split_sets.txt", i, data.splitSets[i]);
    for (std::size_t i = 0; i < data.confusableSets.size(); ++i)
        inSet("confusable_sets.txt", i, data.confusableSets[i]);
    for (std::size_t i = 0; i < data.idSets.size(); ++i) {
        if (!inSet("id_sets.txt", i, data.idSets[i])) continue;
        const char letter = data.splits.Find(data.idSets[i][0])->idCode;
        for (char32_t c : data.idSets[i])
            if (const char id = data.splits.Find(c)->idCode; !id || id != letter)
                faults.push_back(
                    "id_sets.txt set " + std::to_string(i + 1) + ": " + Utf8(c) +
                    (id ? std::string(" has identification code ") + id : " needs no identification code") +
                    (letter ? std::string(", the set's is ") + letter : std::string()));
    }
    {
        std::set<char32_t> once;
        for (char32_t c : data.difficult) {
            if (!data.splits.Find(c)) faults.push_back("difficult.txt: " + Utf8(c) + " has no split");
            if (!once.insert(c).second) faults.push_back("difficult.txt: " + Utf8(c) + " twice");
        }
    }
    auto enough = [&](const char* what, std::size_t have, std::size_t wanted) {
        if (have < wanted)
            faults.push_back(std::string(what) + ": " + std::to_string(have) + ", at least " + std::to_string(wanted) +
                             " wanted");
    };
    enough("shared_radical.tsv sets", data.sharedRadical.size(), minimums.sharedRadical);
    enough("split_sets.txt sets", data.splitSets.size(), minimums.split);
    enough("id_sets.txt sets", data.idSets.size(), minimums.id);
    enough("confusable_sets.txt sets", data.confusableSets.size(), minimums.confusable);
    enough("difficult.txt characters", data.difficult.size(), minimums.difficult);
    return faults;
}

}  // namespace qm::dict
