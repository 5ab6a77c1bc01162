#include "PracticeTexts.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <map>
#include <random>
#include <stdexcept>
#include <unordered_map>

#include "frame/CodeEntry.h"
#include "platform/Encoding.h"

namespace qm::dict {

namespace {

// How many of a lookup's candidates a screen lets the learner hand in: those
// its hint lists and its digits choose. A word the word screen cannot offer
// so, or a line the vocabulary screen cannot, would stay red however it is
// typed.
constexpr std::size_t Offered(const CodeEntryRules& screen) {
    return static_cast<std::size_t>(std::min(screen.shown, screen.choosingDigits));
}
constexpr std::size_t kWordScreenOffers = Offered(kWordEntry);
constexpr std::size_t kVocabularyScreenOffers = Offered(kVocabularyEntry);

// The 3500 most frequent characters stand for "common" (the size of the
// mainland list of commonly used characters).
constexpr std::size_t kCommonChars = 3500;
constexpr std::size_t kFrequentChars = 1500;

struct CharInfo {
    char32_t ch = 0;
    double frequency = 0;
    std::size_t firstLine = 0;
    std::vector<std::string> codes;

    bool HasCodeOfLength(std::size_t n) const {
        return std::any_of(codes.begin(), codes.end(), [n](const std::string& c) { return c.size() == n; });
    }
    bool HasLevel12() const { return HasCodeOfLength(1) || HasCodeOfLength(2); }
    // A three-letter code that begins the character's four-letter code is a
    // short code; a three-letter code alone is the character's full code.
    bool HasShort3() const {
        for (const auto& a : codes)
            if (a.size() == 3)
                for (const auto& b : codes)
                    if (b.size() == 4 && b.compare(0, 3, a) == 0) return true;
        return false;
    }
};

bool IsHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

bool AllHan(std::u32string_view s) { return std::all_of(s.begin(), s.end(), IsHan); }

// Characters by how often they occur in text, most frequent first.
std::vector<CharInfo> RankChars(const Table& chars) {
    std::unordered_map<char32_t, CharInfo> by;
    for (const Entry& e : chars.Rows()) {
        CharInfo& info = by[e.text[0]];
        if (info.codes.empty()) {
            info.ch = e.text[0];
            info.firstLine = e.line;
        }
        info.frequency = std::max(info.frequency, e.frequency);
        info.firstLine = std::min(info.firstLine, e.line);
        info.codes.push_back(e.code);
    }
    std::vector<CharInfo> ranked;
    ranked.reserve(by.size());
    for (auto& [ch, info] : by) ranked.push_back(std::move(info));
    std::sort(ranked.begin(), ranked.end(), [](const CharInfo& a, const CharInfo& b) {
        if (a.frequency != b.frequency) return a.frequency > b.frequency;
        return a.firstLine < b.firstLine;
    });
    return ranked;
}

// Lines of exactly `per` items; a short last line is filled up from the start
// of the list, so every line is complete and the commonest items recur.
std::vector<std::u32string> Chunk(const std::vector<std::u32string>& items, std::size_t per, bool fillLast) {
    std::vector<std::u32string> lines;
    for (std::size_t i = 0; i < items.size(); i += per) {
        std::u32string line;
        std::size_t k = 0;
        for (; k < per && i + k < items.size(); ++k) line += items[i + k];
        if (k < per) {
            if (!fillLast) break;
            for (std::size_t f = 0; k < per; ++k, ++f) line += items[f % items.size()];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::u32string> Require(std::vector<std::u32string> items, std::size_t atLeast, const char* what) {
    if (items.size() < atLeast)
        throw std::runtime_error(std::string("too few entries for ") + what + ": " + std::to_string(items.size()));
    return items;
}

// The 25 first-level characters, each line a different order and each
// leaving out a different one (a line holds 24).
std::vector<std::u32string> Level1Lines(const std::vector<std::u32string>& level1) {
    std::mt19937 gen(86);  // fixed seed: the same file on every build
    std::vector<std::u32string> lines;
    for (std::size_t skip = 0; skip < level1.size(); ++skip) {
        std::vector<std::u32string> line;
        for (std::size_t k = 0; k < level1.size(); ++k)
            if (k != skip) line.push_back(level1[k]);
        // Fisher–Yates written out: std::shuffle differs between libraries.
        for (std::size_t i = line.size() - 1; i > 0; --i) std::swap(line[i], line[gen() % (i + 1)]);
        std::u32string text;
        for (std::size_t k = 0; k < kCharsPerLine && k < line.size(); ++k) text += line[k];
        lines.push_back(std::move(text));
    }
    return lines;
}

// The most frequent words of one length that the everyday list knows (the
// Rime table also lists phrases such as 我的 or 也是, which that list splits),
// leaving out the words of `leaveOut`, each one the word screen can hand in.
std::vector<std::u32string> Words(const Table& words, std::size_t length, std::size_t count,
                                  const Curated& curated) {
    const std::set<std::u32string>& leaveOut = curated.leaveOut;
    std::map<std::u32string, std::pair<double, std::size_t>> best;  // frequency, first line
    for (const Entry& e : words.Rows()) {
        if (e.text.size() != length || !e.everyday || !AllHan(e.text) || leaveOut.count(e.text)) continue;
        auto [it, added] = best.try_emplace(e.text, e.frequency, e.line);
        if (!added) it->second.second = std::min(it->second.second, e.line);
    }
    std::vector<std::pair<std::u32string, std::pair<double, std::size_t>>> ranked(best.begin(), best.end());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.second.first != b.second.first) return a.second.first > b.second.first;
        return a.second.second < b.second.second;
    });
    // The first lines take everyday words only; after them the words held
    // back come in again at their rank.
    const std::size_t everydayFirst = kEverydayLines * kWordsPerLine;
    std::vector<std::u32string> out, heldBack;
    std::size_t taken = 0;  // reachable words in rank order, held back or not
    for (std::size_t i = 0; i < ranked.size() && taken < count; ++i) {
        const std::u32string& text = ranked[i].first;
        if (!words.Reachable(text, kWordScreenOffers)) continue;
        ++taken;
        if (out.size() < everydayFirst && curated.later.count(text)) {
            heldBack.push_back(text);
        } else {
            if (out.size() == everydayFirst) {
                out.insert(out.end(), heldBack.begin(), heldBack.end());
                heldBack.clear();
            }
            out.push_back(text);
        }
    }
    out.insert(out.end(), heldBack.begin(), heldBack.end());
    out.resize(std::min(out.size(), count));
    return out;
}

}  // namespace

std::vector<std::u32string> RankedCharacters(const Table& chars) {
    std::vector<std::u32string> ranked;
    for (const CharInfo& c : RankChars(chars)) {
        const std::u32string text(1, c.ch);
        if (IsHan(c.ch) && chars.Reachable(text, kCharCandidates)) ranked.push_back(text);
    }
    return ranked;
}

std::vector<std::u32string> ReadCuratedList(std::istream& in, bool splitSpaces) {
    std::vector<std::u32string> items;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::u32string text = Utf8ToU32(line);
        if (!splitSpaces) {
            items.push_back(text);
            continue;
        }
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t j = text.find(U' ', i);
            if (j == std::u32string::npos) j = text.size();
            if (j > i) items.push_back(text.substr(i, j - i));
            i = j + 1;
        }
    }
    return items;
}

std::vector<PracticeFile> MakePracticeTexts(const WubiTable& table, const Curated& curated) {
    const std::vector<CharInfo> ranked = RankChars(table.chars);

    std::vector<std::u32string> level1, level2, level3, noShort;
    // First level in key order a, b, c … as the keyboard teaches them.
    for (const Entry& e : table.chars.Rows())
        if (e.code.size() == 1) level1.push_back(e.text);

    std::size_t common = 0;
    for (const CharInfo& c : ranked) {
        const std::u32string text(1, c.ch);
        if (c.HasCodeOfLength(2)) level2.push_back(text);
        if (!IsHan(c.ch) || !table.chars.Reachable(text, kCharCandidates)) continue;
        if (common++ >= kCommonChars) continue;
        if (c.HasShort3() && !c.HasLevel12()) level3.push_back(text);
        if (!c.HasShort3() && !c.HasLevel12()) noShort.push_back(text);
    }

    if (level1.size() != 25) throw std::runtime_error("expected 25 first-level short codes");
    for (const auto& ch : level2)
        if (!table.chars.Reachable(ch, kCharCandidates))
            throw std::runtime_error("a second-level character cannot be typed: " + U32ToUtf8(ch));

    std::vector<PracticeFile> files;
    files.push_back({"jianma1.txt", Level1Lines(level1)});
    files.push_back({"jianma2.txt", Chunk(Require(level2, 500, "jianma2"), kCharsPerLine, true)});
    files.push_back({"jianma3.txt", Chunk(Require(level3, 500, "jianma3"), kCharsPerLine, true)});
    files.push_back({"nojianma.txt", Chunk(Require(noShort, 500, "nojianma"), kCharsPerLine, true)});
    std::vector<std::u32string> frequent = RankedCharacters(table.chars);
    if (frequent.size() > kFrequentChars) frequent.resize(kFrequentChars);
    files.push_back({"hz1500.txt", Chunk(Require(frequent, kFrequentChars, "hz1500"), kCharsPerLine, true)});

    // Line counts: enough that a learner rarely sees a line twice in a sitting.
    const std::pair<const char*, std::pair<std::size_t, std::size_t>> wordFiles[] = {
        {"Ci2.txt", {2, 150}}, {"Ci3.txt", {3, 60}}, {"Ci4.txt", {4, 60}}};
    for (const auto& [name, shape] : wordFiles) {
        auto words = Words(table.words, shape.first, shape.second * kWordsPerLine, curated);
        files.push_back({name, Chunk(Require(words, shape.second * kWordsPerLine, name), kWordsPerLine, false)});
    }

    std::vector<std::u32string> vocabulary;
    for (const auto& line : curated.vocabulary) {
        if (table.words.CodesOf(line).empty())
            throw std::runtime_error("vocabulary line not in the word table: " + U32ToUtf8(line));
        if (!table.words.Reachable(line, kVocabularyScreenOffers))
            throw std::runtime_error("vocabulary line cannot be handed in: " + U32ToUtf8(line));
        vocabulary.push_back(line);
    }
    files.push_back({"Cimore.txt", Require(vocabulary, 8, "Cimore")});
    return files;
}

}  // namespace qm::dict
