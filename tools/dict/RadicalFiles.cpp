#include "RadicalFiles.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/Encoding.h"

namespace qm::dict {

namespace {

// The Wubi-86 layout the radical drills judge by: how many radicals each key
// carries (in the numbering order), the codes of the single strokes and of the
// radicals that are characters drilled by four keys.
constexpr int kPerKey[25] = {5, 8, 12, 3, 10, 10, 9, 3, 10, 6, 7, 9, 13, 5, 12, 10, 11, 11, 5, 6, 22, 10, 6, 6, 8};
// Radicals added after the first numbering, in number order: their keys.
// New radicals go at the end so that no radical's number ever changes.
constexpr std::string_view kAddedKeys = "bstmwf";  // 10218 巜, 10219 覀, 10220 𠂉, 10221 骨字头, 10222 祭字头, 10223 革字底

const std::map<std::string, int>& StrokeCodes() {
    static const std::map<std::string, int> codes = {
        {"ggll", 10004}, {"hhll", 10041}, {"ttll", 10079}, {"yyll", 10132}, {"nnll", 10168}};
    return codes;
}

const std::map<std::string, int>& CharacterCodes() {
    static const std::map<std::string, int> codes = {
        {"gggt", 10003}, {"gghg", 10005}, {"fghg", 10007}, {"fggh", 10008}, {"dgty", 10015}, {"dghg", 10016},
        {"dgtg", 10017}, {"dggg", 10018}, {"sghg", 10028}, {"aghg", 10034}, {"agny", 10037}, {"agnt", 10038},
        {"hhgg", 10045}, {"hhhg", 10046}, {"jhng", 10050}, {"jhnh", 10052}, {"jhny", 10057}, {"kthh", 10060},
        {"lhnh", 10062}, {"lgnh", 10068}, {"mhng", 10072}, {"mhny", 10073}, {"ttgh", 10078}, {"rtgh", 10085},
        {"rtth", 10090}, {"etnh", 10096}, {"qtny", 10120}, {"yygy", 10125}, {"yygn", 10126}, {"yygt", 10131},
        {"uygy", 10134}, {"uygh", 10136}, {"uyhn", 10143}, {"ihty", 10151}, {"oyty", 10157}, {"nngn", 10167},
        {"nngt", 10181}, {"nyny", 10184}, {"nnyg", 10187}, {"bnhn", 10193}, {"bghg", 10194}, {"vngg", 10202},
        {"vthg", 10203}, {"cnhn", 10207}, {"cnng", 10209}, {"xngn", 10215}};
    return codes;
}

// The blocks a drawn character may come from: CJK Unified Ideographs and
// their extensions, CJK Radicals Supplement, CJK Strokes.
bool DrawableCharacter(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x323AF) ||
           (c >= 0x2E80 && c <= 0x2EFF) || (c >= 0x31C0 && c <= 0x31EF);
}

std::string Utf8(std::u32string_view s) { return U32ToUtf8(s); }

// Numbers in [0, 1] separated by commas; false on anything else.
bool Fractions(std::string_view text, std::vector<double>& out) {
    out.clear();
    std::string s(text);
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::size_t used = 0;
        double v = 0;
        try {
            v = std::stod(item, &used);
        } catch (const std::exception&) {
            return false;
        }
        if (used != item.size() || v < 0 || v > 1) return false;
        out.push_back(v);
    }
    return !out.empty();
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::stringstream in{std::string(s)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Why a draw column cannot be drawn, or empty.
std::string DrawProblem(const std::u32string& draw) {
    if (draw.size() == 1)
        return DrawableCharacter(draw[0]) ? "" : "character outside the CJK ideograph, radical and stroke blocks";
    const std::vector<std::string> w = Words(Utf8(draw));
    if (w.empty()) return "empty";
    std::vector<double> v;
    if (w[0] == "clip") {
        if (w.size() != 3) return "clip takes a character and its boxes";
        const std::u32string host = Utf8ToU32(w[1]);
        if (host.size() != 1 || !DrawableCharacter(host[0])) return "clip needs one CJK character";
        std::stringstream boxes(w[2]);
        std::string box;
        while (std::getline(boxes, box, '+')) {
            const bool ok =
                Fractions(box, v) && (v.size() == 4 ? v[0] < v[2] && v[1] < v[3] : v.size() >= 6 && v.size() % 2 == 0);
            if (!ok)
                return "clip box \"" + box +
                       "\" is neither x0,y0,x1,y1 (x0 < x1, y0 < y1) nor a polygon of three "
                       "or more points, all in [0, 1]";
        }
        return "";
    }
    if (w[0] == "strokes") {
        std::size_t points = 0;
        for (std::size_t i = 1; i <= w.size(); ++i) {
            if (i == w.size() || w[i] == "|") {
                if (points < 2) return "a stroke needs at least two points";
                points = 0;
                continue;
            }
            if (!Fractions(w[i], v) || v.size() != 2) return "point \"" + w[i] + "\" is not x,y in [0, 1]";
            ++points;
        }
        return "";
    }
    return "neither one character, clip nor strokes";
}

}  // namespace

std::vector<std::string> CheckRadicalTable(const RadicalTable& table, const CharacterLookup& inDictionary) {
    std::vector<std::string> faults;
    auto fault = [&](int number, const std::string& why) { faults.push_back(std::to_string(number) + ": " + why); };
    if (table.radicals.size() != static_cast<std::size_t>(kRadicalCount))
        faults.push_back("the table has " + std::to_string(table.radicals.size()) + " radicals, not " +
                         std::to_string(kRadicalCount));

    // Numbers in order, and the key each number belongs to.
    std::vector<char> keyOf;
    std::vector<bool> firstOfKey;
    for (int k = 0; k < 25; ++k)
        for (int i = 0; i < kPerKey[k]; ++i) {
            keyOf.push_back(kRadicalKeyOrder[static_cast<std::size_t>(k)]);
            firstOfKey.push_back(i == 0);
        }
    for (char key : kAddedKeys) {
        keyOf.push_back(key);
        firstOfKey.push_back(false);
    }
    std::map<std::string, int> strokesSeen, charsSeen;
    for (std::size_t i = 0; i < table.radicals.size(); ++i) {
        const Radical& r = table.radicals[i];
        const int expected = kFirstRadical + static_cast<int>(i);
        if (r.number != expected) {
            fault(r.number,
                  "out of order: line " + std::to_string(i + 1) + " of the table must be " + std::to_string(expected));
            continue;
        }
        if (i >= keyOf.size()) continue;
        const char key = keyOf[i];
        if (r.key != key)
            fault(r.number, std::string("lies on ") + static_cast<char>(key - 'a' + 'A') + ", not on " +
                                static_cast<char>(r.key - 'a' + 'A'));
        if (firstOfKey[i] != (r.role == RadicalRole::Name))
            fault(r.number, firstOfKey[i] ? "the first radical of a key is its key-name radical"
                                          : "only the first radical of a key is a key-name radical");
        if (r.role == RadicalRole::Name && r.code != std::string(4, key))
            fault(r.number, "a key-name radical's code is its key's letter four times");
        // A drill's code names one radical: a second one could never be answered right.
        if (r.role == RadicalRole::Stroke || r.role == RadicalRole::Char) {
            auto& seen = r.role == RadicalRole::Stroke ? strokesSeen : charsSeen;
            if (const auto [it, added] = seen.emplace(r.code, r.number); !added)
                fault(r.number, "drilled by " + r.code + " like radical " + std::to_string(it->second));
        }
        if ((r.role == RadicalRole::Stroke || r.role == RadicalRole::Char) && r.code.size() != 4)
            fault(r.number, "a radical drilled by its code needs four keys");
        if (!r.code.empty() && r.code[0] != r.key) fault(r.number, "its code does not begin with its key");

        if (const std::string why = DrawProblem(r.draw); !why.empty()) fault(r.number, "draw: " + why);
        if (!r.code.empty()) {
            if (r.draw.size() != 1)
                fault(r.number, "a radical that is a character is drawn as that character");
            else if (!inDictionary(r.draw, r.code))
                fault(r.number, Utf8(r.draw) + " " + r.code + " is not in the dictionary");
        }
    }
    auto compare = [&](const std::map<std::string, int>& seen, const std::map<std::string, int>& wanted,
                       const char* what) {
        for (const auto& [code, number] : wanted) {
            const auto it = seen.find(code);
            if (it == seen.end() || it->second != number)
                faults.push_back(std::string(what) + " " + code + " must be radical " + std::to_string(number));
        }
        for (const auto& [code, number] : seen)
            if (!wanted.count(code)) fault(number, std::string("is not one of the ") + what + "s");
    };
    compare(strokesSeen, StrokeCodes(), "stroke");
    compare(charsSeen, CharacterCodes(), "character radical");
    return faults;
}

std::vector<KeyVerse> ReadKeyVerses(std::istream& in) {
    std::vector<KeyVerse> out;
    std::string line;
    std::size_t n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.size() < 3 || line[1] != '\t')
            throw std::runtime_error("key_verses.tsv line " + std::to_string(n) + ": expected letter, tab, verse");
        out.push_back({line[0], Utf8ToU32(std::string_view(line).substr(2))});
    }
    return out;
}

std::vector<std::string> CheckKeyVerses(const std::vector<KeyVerse>& verses) {
    std::vector<std::string> faults;
    std::set<char> seen;
    for (const KeyVerse& v : verses) {
        if (RadicalKeyNumber(static_cast<unsigned char>(v.key)) == 0 || v.key < 'a' || v.key > 'y')
            faults.push_back(std::string("verse for \"") + v.key + "\", not a lower-case letter key");
        else if (!seen.insert(v.key).second)
            faults.push_back(std::string("two verses for ") + v.key);
        if (v.verse.empty()) faults.push_back(std::string("empty verse for ") + v.key);
        if (v.verse.size() > kVerseLineLength)
            faults.push_back(std::string("verse for ") + v.key +
                             " longer than its line: " + std::to_string(v.verse.size()) + " characters, " +
                             std::to_string(kVerseLineLength) + " fit");
    }
    for (char k : kRadicalKeyOrder)
        if (!seen.count(k)) faults.push_back(std::string("no verse for ") + k);
    return faults;
}

std::u32string RadicalLine(int number) {
    // 15 characters of folder, so that the number is characters 16 to 20.
    return U"\\picture\\other\\" + NumberText(number) + U".GIF";
}

namespace {

// The drills read on from where they stopped and skip lines at random; a
// fixed shuffle keeps one page from holding only the radicals of one key.
template <class T>
std::vector<T> Shuffled(std::vector<T> items) {
    std::mt19937 rng(86);
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[rng() % i]);
    return items;
}

}  // namespace

std::vector<PracticeFile> MakeRadicalTexts(const RadicalTable& table, const std::vector<KeyVerse>& verses) {
    auto lines = [](const std::vector<const Radical*>& items) {
        std::vector<std::u32string> out;
        for (const Radical* r : items) out.push_back(RadicalLine(r->number));
        return out;
    };
    std::vector<const Radical*> all;
    for (const Radical& r : table.radicals) all.push_back(&r);

    std::vector<PracticeFile> files = {
        {"zg01.txt", lines(table.WithRole(RadicalRole::Stroke))},
        {"zg02.txt", lines(Shuffled(table.WithRole(RadicalRole::Name)))},
        {"zg03.txt", lines(Shuffled(table.WithRole(RadicalRole::Char)))},
        {"zg04.txt", lines(Shuffled(all))},
        {"zg05.txt", {}},
    };
    for (const KeyVerse& v : Shuffled(verses))
        files.back().lines.push_back(std::u32string(1, static_cast<char32_t>(v.key)) + v.verse);
    return files;
}

}  // namespace qm::dict
