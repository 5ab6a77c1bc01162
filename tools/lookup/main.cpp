// Builds lib/lookup.txt, what the lookup window needs beyond the code
// dictionary and the split data:
//   p <tab> syllable <tab> character <tab> weight   a reading of a character
//   w <tab> character <tab> word <tab> code          a word that starts with it
// Readings come from the simplified pinyin table of the Rime data (no tones;
// ü written v), kept to the dictionary's character set and weighted by how
// often the character occurs in everyday text. Words are the dictionary's,
// the most frequent first, at most kWordsPerCharacter a character.
//
//   qm_lookupgen <wubi86.dict.yaml> <word list> <added_characters.txt> <pinyin_simp.dict.yaml> <output>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>

#include "Frequencies.h"
#include "TextFile.h"
#include "WubiTable.h"
#include "platform/Encoding.h"

namespace fs = std::filesystem;
using namespace qm::dict;

namespace {

constexpr std::size_t kWordsPerCharacter = 8;

bool IsSyllable(const std::string& s) {
    return !s.empty() && s.size() <= 6 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <wubi86.dict.yaml> <word list> <added characters> <pinyin table> <output>\n",
                     argv[0]);
        return 2;
    }
    try {
        Cp936 cp936;
        const Frequencies frequencies = ReadFrequencies(argv[2]);
        CharacterSet set = CharacterSet::Gb2312(cp936);
        {
            auto in = OpenInput(argv[3]);
            for (char32_t c : ReadCharacterList(in)) set.Add(c);
        }
        RankedEntries ranked;
        {
            ParseReport report;
            auto in = OpenInput(argv[1]);
            ranked = ReadRankedEntries(in, cp936, set, frequencies, report);
        }
        std::unordered_map<char32_t, double> charWeight;
        for (const Entry& e : ranked.chars)
            if (e.text.size() == 1) charWeight[e.text[0]] = std::max(charWeight[e.text[0]], e.frequency);

        // Readings: each character and syllable once.
        std::map<std::string, std::vector<std::pair<char32_t, long long>>> readings;
        std::set<std::pair<std::string, char32_t>> seen;
        std::size_t readingCount = 0;
        {
            auto in = OpenInput(argv[4]);
            std::string line;
            bool body = false;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!body) {
                    body = line == "...";
                    continue;
                }
                if (line.empty() || line[0] == '#') continue;
                std::istringstream fields(line);
                std::string text, syllable;
                if (!std::getline(fields, text, '\t') || !std::getline(fields, syllable, '\t')) continue;
                const std::u32string hz = qm::Utf8ToU32(text);
                if (hz.size() != 1 || !IsSyllable(syllable)) continue;  // words and odd readings stay out
                const auto w = charWeight.find(hz[0]);
                if (w == charWeight.end()) continue;  // outside the dictionary's set
                if (!seen.insert({syllable, hz[0]}).second) continue;
                readings[syllable].push_back({hz[0], std::llround(w->second * 1000)});
                ++readingCount;
            }
        }
        if (readingCount < 6000) throw std::runtime_error(std::string("too few readings in ") + argv[4]);

        // Words by their first character, most frequent first, each once.
        std::map<char32_t, std::vector<const Entry*>> words;
        std::set<std::u32string> wordSeen;
        std::vector<const Entry*> byFrequency;
        for (const Entry& e : ranked.words) byFrequency.push_back(&e);
        std::stable_sort(byFrequency.begin(), byFrequency.end(), [](const Entry* a, const Entry* b) {
            if (a->frequency != b->frequency) return a->frequency > b->frequency;
            return a->code.size() > b->code.size();  // a word's full code before a shorter one
        });
        for (const Entry* e : byFrequency) {
            if (e->text.size() < 2 || !wordSeen.insert(e->text).second) continue;
            auto& list = words[e->text[0]];
            if (list.size() < kWordsPerCharacter) list.push_back(e);
        }

        const fs::path out = argv[5];
        fs::create_directories(out.parent_path());
        std::ofstream file(out, std::ios::binary);
        file << "# Readings (p) and the most typed words (w) of each character of the dictionary.\n";
        for (auto& [syllable, list] : readings) {
            std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.second > b.second; });
            for (auto& [c, weight] : list)
                file << "p\t" << syllable << '\t' << qm::U32ToUtf8(std::u32string(1, c)) << '\t' << weight << '\n';
        }
        for (auto& [c, list] : words)
            for (const Entry* e : list)
                file << "w\t" << qm::U32ToUtf8(std::u32string(1, c)) << '\t' << qm::U32ToUtf8(e->text) << '\t'
                     << e->code << '\n';
        if (!file) throw std::runtime_error("cannot write " + out.string());
        std::printf("lib/lookup.txt: %zu readings over %zu syllables, words for %zu characters\n", readingCount,
                    readings.size(), words.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_lookupgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
