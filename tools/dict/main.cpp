// Builds the program folder's code dictionary (lib/qm86.mdb) and the practice
// texts of the short-code, word and vocabulary drills (source/*.txt) from the
// Rime Wubi-86 table, ranked by an everyday word list with counts, and the
// radical drills' files from the radical table once it agrees with the layout
// and the dictionary, and the single-character drills' files once every split
// spells its character's code.
//
// Last it proves the hand-written splits against the stroke data and
// generates a proven split for every other character it can, writing
// lib/splits.txt and the list of characters still without one.
//
//   qm_dictgen <wubi86.dict.yaml> <word list> <program folder> <folder of curated lists> <radical data folder>
//              <decompositions (cjk-decomp.txt.js)> <stroke data folder> <list of unproven characters>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "DictFile.h"
#include "Frequencies.h"
#include "PracticeTexts.h"
#include "RadicalFiles.h"
#include "SplitFiles.h"
#include "TextFile.h"
#include "WholeSetSplits.h"
#include "WubiTable.h"
#include "platform/Encoding.h"

namespace fs = std::filesystem;
using namespace qm::dict;

namespace {

std::string Utf8(char32_t c) { return qm::U32ToUtf8(std::u32string(1, c)); }

// GB2312 and the characters added by hand, each of which must be new and
// have a code.
CharacterSet ReadCharacterSet(const fs::path& list, Cp936& cp936) {
    CharacterSet set = CharacterSet::Gb2312(cp936);
    auto in = OpenInput(list);
    for (char32_t c : ReadCharacterList(in)) {
        if (set.Contains(c)) throw std::runtime_error(list.string() + ": in GB2312 or listed twice: " + Utf8(c));
        set.Add(c);
    }
    return set;
}

std::string ReadWhole(const fs::path& file) {
    auto in = OpenInput(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every character of the set, in code point order.
std::vector<char32_t> Characters(const CharacterSet& set) {
    std::vector<char32_t> out;
    for (char32_t c = 0x4E00; c <= 0x9FA5; ++c)
        if (set.InGb2312(c)) out.push_back(c);
    for (char32_t c : set.Added()) out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr,
                     "usage: %s <wubi86.dict.yaml> <word list> <program folder> <curated lists folder> "
                     "<radical data folder> <decompositions> <stroke data folder> <unproven list>\n",
                     argv[0]);
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const fs::path yaml = argv[1], wordList = argv[2], folder = argv[3], data = argv[4], shared = argv[5];
        Cp936 cp936;
        const Frequencies frequencies = ReadFrequencies(wordList);
        if (frequencies.Size() < 10000) throw std::runtime_error("too few words with counts in " + wordList.string());
        const CharacterSet set = ReadCharacterSet(data / "added_characters.txt", cp936);
        ParseReport report;
        WubiTable table;
        {
            auto in = OpenInput(yaml);
            table = ParseWubiDict(in, cp936, set, frequencies, &report);
        }
        for (char32_t c : set.Added())
            if (table.chars.CodesOf(std::u32string(1, c)).empty())
                throw std::runtime_error("added_characters.txt: no code in the table for " + Utf8(c));
        Curated curated;
        {
            auto in = OpenInput(data / "vocabulary.txt");
            curated.vocabulary = ReadCuratedList(in, false);
        }
        {
            auto in = OpenInput(data / "leave_out.txt");
            for (auto& w : ReadCuratedList(in, true)) curated.leaveOut.insert(std::move(w));
        }
        {
            // Proper names by the word list's parts of speech, and the
            // political and historical terms kept by hand.
            for (const Entry& e : table.words.Rows())
                if (const std::string tag = frequencies.Tag(e.text).substr(0, 2);
                    tag == "nr" || tag == "ns" || tag == "nt" || tag == "nz")  // nrt, nrfg …: names too
                    curated.later.insert(e.text);
            auto in = OpenInput(data / "later.txt");
            for (auto& w : ReadCuratedList(in, true)) curated.later.insert(std::move(w));
        }

        auto files = MakePracticeTexts(table, curated);
        WholeSet wholeSet;
        long long splitMs = 0;
        {
            // The build stops on a radical table that disagrees with the layout
            // or the dictionary, naming every fault.
            std::string error;
            std::string text;
            {
                auto in = OpenInput(shared / "radicals.tsv");
                text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            const auto radicals = qm::ParseRadicalTable(text, &error);
            if (!radicals) throw std::runtime_error("radicals.tsv " + error);
            std::vector<KeyVerse> verses;
            {
                auto in = OpenInput(shared / "key_verses.tsv");
                verses = ReadKeyVerses(in);
            }
            auto faults = CheckRadicalTable(*radicals, [&](std::u32string_view hz, std::string_view code) {
                const auto codes = table.chars.CodesOf(hz);
                return std::find(codes.begin(), codes.end(), code) != codes.end();
            });
            for (auto& f : CheckKeyVerses(verses)) faults.push_back("key_verses.tsv: " + f);
            if (!faults.empty()) {
                for (const auto& f : faults) std::fprintf(stderr, "radicals.tsv: %s\n", f.c_str());
                throw std::runtime_error("the radical table disagrees with the Wubi-86 layout or the dictionary");
            }
            for (auto& f : MakeRadicalTexts(*radicals, verses)) files.push_back(std::move(f));

            // The single-character drills: every split must spell its
            // character's full code, or the build stops naming each one.
            const qm::dz::DzData& dz = qm::dz::BuiltInDzData();
            const auto splitFaults =
                CheckDzData(dz, *radicals,
                            {[&](std::u32string_view hz) { return table.chars.CodesOf(hz); },
                             [&](std::u32string_view hz) { return table.chars.Reachable(hz, kCharCandidates); }});
            if (!splitFaults.empty()) {
                for (const auto& f : splitFaults) std::fprintf(stderr, "data/dz: %s\n", f.c_str());
                throw std::runtime_error("the split data disagrees with the code dictionary");
            }
            for (auto& f : qm::dz::MakeDzFiles(dz)) files.push_back({std::move(f.name), std::move(f.lines)});

            // Every character: the hand-written splits proven against the
            // stroke data, the others generated and proven the same way.
            const auto splitStart = std::chrono::steady_clock::now();
            const auto strokes = qm::dz::ParseRadicalStrokes(ReadWhole(shared / "dz" / "radical_strokes.tsv"), &error);
            if (!strokes) throw std::runtime_error("radical_strokes.tsv " + error);
            for (const qm::Radical& r : radicals->radicals)
                if (strokes->Of(r.number).empty())
                    throw std::runtime_error("radical_strokes.tsv: no strokes for radical " + std::to_string(r.number));
            const auto components =
                qm::dz::ComponentRadicals::Make(*radicals, ReadWhole(shared / "dz" / "components.tsv"), &error);
            if (!components) throw std::runtime_error(error);
            const auto decompositions = qm::dz::Decompositions::Parse(ReadWhole(argv[6]));
            if (decompositions.Size() < 10000) throw std::runtime_error(std::string("too few decompositions in ") + argv[6]);
            const std::vector<char32_t> characters = Characters(set);
            std::map<char32_t, StrokeRecord> records;
            for (char32_t c : characters) {
                const fs::path file = fs::path(argv[7]) / (Utf8(c) + ".json");
                if (!fs::exists(file)) continue;
                if (auto r = ParseStrokeRecord(ReadWhole(file))) records.emplace(c, std::move(*r));
                else throw std::runtime_error("cannot read the strokes in " + file.string());
            }
            const SplitSources sources{*radicals, *strokes, decompositions, *components,
                                       [&](char32_t c) { return table.chars.CodesOf(std::u32string(1, c)); },
                                       [&](char32_t c) -> const StrokeRecord* {
                                           const auto it = records.find(c);
                                           return it == records.end() ? nullptr : &it->second;
                                       }};
            std::vector<std::string> proofFaults;
            wholeSet = BuildWholeSet(characters, dz.splits, sources, proofFaults);
            // A hand-written split the stroke data disproves stays out of
            // lib/splits.txt; the drills that show it keep their own check.
            for (const auto& f : proofFaults) std::printf("data/dz: %s\n", f.c_str());
            splitMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            splitStart).count();
        }
        WriteDictionary(table, folder / "lib" / "qm86.mdb", RankedCharacters(table.chars));
        {
            std::ofstream out(folder / "lib" / "splits.txt", std::ios::binary);
            // The licence of the strokes asks every changed file to say how and when it was changed.
            const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
            const std::chrono::year_month_day date{today};
            char day[16];
            std::snprintf(day, sizeof day, "%04d-%02u-%02u", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
            out << "# The strokes (last column) are the centre lines of the characters of the npm package\n"
                   "# hanzi-writer-data, which derive from Arphic Technology's fonts under the Arphic Public\n"
                   "# License (ARPHICPL.TXT beside this file). Changed on "
                << day
                << " by this program's build: moved onto a\n"
                   "# 1024-unit square with y downwards, rounded to whole units, written in base 64 and each\n"
                   "# stroke marked with the radical it belongs to. The rest of each line is this program's own.\n";
            for (const auto& s : wholeSet.splits) out << qm::SplitLine(s) << '\n';
            if (!out) throw std::runtime_error("cannot write lib/splits.txt");
            std::ofstream list(argv[8], std::ios::binary);
            list << "# Characters of the set without a proven split, and why.\n";
            for (const auto& u : wholeSet.unproven) list << u << '\n';
            // The strokes come from the stroke data, under its licence.
            fs::copy_file(fs::path(argv[7]) / "ARPHICPL.TXT", folder / "lib" / "ARPHICPL.TXT",
                          fs::copy_options::overwrite_existing);
        }
        fs::create_directories(folder / "source");
        for (const auto& f : files) WriteCp936Lines(folder / "source" / f.name, f.lines, cp936);

        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        std::printf("qm86.mdb: 86dz %zu rows, 86cz %zu rows, 86zk %zu rows, %ju bytes\n", table.chars.Rows().size(),
                    table.words.Rows().size(), table.all.Rows().size(),
                    static_cast<std::uintmax_t>(fs::file_size(folder / "lib" / "qm86.mdb")));
        std::printf("prefixes offering rows: 86dz %zu, 86cz %zu, 86zk %zu\n", table.chars.Offers().size(),
                    table.words.Offers().size(), table.all.Offers().size());
        std::printf(
            "left out: %zu disabled, %zu codes outside a-y, %zu not code page 936, %zu outside the character set, "
            "%zu duplicates, %zu malformed\n",
            report.comments, report.badCodes, report.notCp936, report.outsideSet, report.duplicates, report.malformed);
        for (const auto& f : files) std::printf("source/%s: %zu lines\n", f.name.c_str(), f.lines.size());
        std::printf("splits: %zu hand-written, %zu generated, %zu unproven (listed in %s), %ju bytes, %lld ms\n",
                    wholeSet.handWritten, wholeSet.generated, wholeSet.unproven.size(), argv[8],
                    static_cast<std::uintmax_t>(fs::file_size(folder / "lib" / "splits.txt")), splitMs);
        std::printf("built in %lld ms\n", static_cast<long long>(ms));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_dictgen: %s\n", e.what());
        return 1;
    }
}
