// Builds the article files of the program folder (source/humor01–06.txt,
// my01–06.txt, poem01–06.txt, ci01–05.txt) and refuses to write any of them
// unless every one can be typed on the article screen.
//
//   qm_articlegen <fortunes folder> <drafts folder> <program folder>
//
// The program folder must already hold the dictionary, lib/qm86.mdb.
//
// The humor, my and ci files come from the drafts folder (UTF-8, one
// paragraph a line); a poem draft lists, under its title and author, the
// first clause of each poem to take from the fortunes file tang300.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "ArticleText.h"
#include "TextFile.h"
#include "core/CodeDictionary.h"
#include "core/Program.h"
#include "platform/Encoding.h"
#include "platform/FileReports.h"
#include "platform/headless/FakeMixer.h"
#include "platform/headless/Headless.h"

namespace fs = std::filesystem;
using namespace qm;
using namespace qm::articles;

namespace {

constexpr std::size_t kMinContentLines = 9;

std::ifstream OpenInput(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return in;
}

Draft LoadDraft(const fs::path& path) {
    auto in = OpenInput(path);
    return ReadDraft(in);
}

std::string Name(const char* prefix, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d.txt", prefix, n);
    return buf;
}

Article FromDraft(const std::string& name, const Draft& d, bool verse) {
    Article a{name, kRowCells, {d.title, d.author}};
    for (const auto& p : d.paragraphs) {
        auto rows = verse ? WrapVerse(p, kRowCells) : WrapProse(p, kRowCells);
        a.lines.insert(a.lines.end(), rows.begin(), rows.end());
    }
    return a;
}

Article PoemArticle(const std::string& name, const Draft& d, const std::vector<Poem>& tang) {
    Article a{name, kPoemCells, {d.title, d.author}};
    std::set<std::u32string> headings;
    for (const auto& entry : d.paragraphs) {
        // "first clause" or "first clause title": the title learners know,
        // where the fortune file gives another or one shared within the set.
        const std::size_t blank = entry.find(U' ');
        const std::u32string first = entry.substr(0, blank);
        const Poem* found = nullptr;
        for (const Poem& p : tang)
            if (p.author == d.author && !p.lines.empty() && p.lines[0].compare(0, first.size(), first) == 0) found = &p;
        if (!found)
            throw std::runtime_error(name + ": tang300 has no poem of " + U32ToUtf8(d.author) + " beginning " +
                                     U32ToUtf8(first));
        auto rows = PoemRows(*found);
        if (rows.empty())
            throw std::runtime_error(name + ": " + U32ToUtf8(found->title) + " is not a 五言 or 七言 poem");
        Poem titled = *found;
        if (blank != std::u32string::npos) titled.title = entry.substr(blank + 1);
        const std::u32string heading = PoemHeading(titled);
        if (!headings.insert(heading).second)
            throw std::runtime_error(name + ": two poems titled " + U32ToUtf8(heading) +
                                     "; give one the title learners know it by");
        a.lines.push_back(heading);
        a.lines.insert(a.lines.end(), rows.begin(), rows.end());
    }
    return a;
}

// The program's own dictionary lookup of the article screen, on the built
// program folder, so that the check sees the candidates the learner will see.
class ScreenLookup {
public:
    explicit ScreenLookup(const fs::path& folder)
        : assets_(folder),
          files_(assets_, reports_),
          windows_(backend_),
          reports_(assets_, system_),
          program_(Services{clock_, random_, system_, media_, files_, windows_, assets_, reports_, mixer_, cursor_},
                   folder.string()) {
        OpenCodeDb(program_);
        if (!program_.dict.CodeDb.IsOpen())
            throw std::runtime_error("cannot open " + (folder / "lib" / "qm86.mdb").string());
    }
    ~ScreenLookup() { CloseCodeDb(program_); }
    ScreenLookup(const ScreenLookup&) = delete;
    ScreenLookup& operator=(const ScreenLookup&) = delete;

    std::vector<std::u32string> Offered(const std::string& code) {
        const Matches& found = LookupAll(program_, Utf8ToU32(code));
        return {found.MatchText.begin(), found.MatchText.begin() + found.MatchCount};
    }

private:
    AssetResolver assets_;
    headless::FakeClock clock_;
    headless::FakeRandom random_;
    headless::RecordingSystem system_;
    headless::RecordingMedia media_;
    headless::MemoryTextFiles files_;
    headless::HeadlessBackend backend_;
    WindowManager windows_;
    FileReports reports_;
    headless::FakeMixer mixer_;
    headless::FakeCursor cursor_;
    Program program_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <fortunes folder> <drafts folder> <program folder>\n", argv[0]);
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const fs::path fortunes = argv[1], drafts = argv[2], folder = argv[3];
        dict::Cp936 cp936;
        ScreenLookup lookup(folder);
        const Keyboard keys(ReadCharacterCodes(folder / "lib" / "qm86.mdb"),
                            [&lookup](const std::string& code) { return lookup.Offered(code); });
        std::vector<Poem> tang;
        {
            auto in = OpenInput(fortunes / "tang300");
            tang = ReadFortunes(in);
        }

        std::vector<Article> articles;
        for (int n = 1; n <= 6; ++n)
            articles.push_back(FromDraft(Name("humor", n), LoadDraft(drafts / Name("humor", n)), false));
        for (int n = 1; n <= 6; ++n)
            articles.push_back(FromDraft(Name("my", n), LoadDraft(drafts / Name("my", n)), false));
        for (int n = 1; n <= 6; ++n)
            articles.push_back(PoemArticle(Name("poem", n), LoadDraft(drafts / Name("poem", n)), tang));
        for (int n = 1; n <= 5; ++n)
            articles.push_back(FromDraft(Name("ci", n), LoadDraft(drafts / Name("ci", n)), true));

        std::size_t problems = 0, rows = 0, chars = 0;
        for (Article& a : articles) WidenBlanks(a);
        for (const Article& a : articles) {
            for (const Problem& p : CheckArticle(a, keys, cp936)) {
                std::fprintf(stderr, "source/%s line %zu: %s\n", a.name.c_str(), p.line, p.what.c_str());
                ++problems;
            }
            // Three pages at least: a file of 5 to 10 lines would also make the
            // reader take six lines for every page.
            if (a.lines.size() < 2 + kMinContentLines) {
                std::fprintf(stderr, "source/%s: %zu content lines, fewer than three pages\n", a.name.c_str(),
                             a.lines.size() - 2);
                ++problems;
            }
            rows += a.lines.size() - 2;
            for (std::size_t i = 2; i < a.lines.size(); ++i) chars += a.lines[i].size();
        }
        if (problems) {
            std::fprintf(stderr, "qm_articlegen: %zu problem%s; no article file written\n", problems,
                         problems == 1 ? "" : "s");
            return 1;
        }

        fs::create_directories(folder / "source");
        for (const Article& a : articles) {
            WriteCp936Lines(folder / "source" / a.name, a.lines, cp936);
            const std::size_t content = a.lines.size() - 2;
            std::printf("source/%s: %s / %s, %zu content lines of at most %zu, %zu pages\n", a.name.c_str(),
                        U32ToUtf8(a.lines[0]).c_str(), U32ToUtf8(a.lines[1]).c_str(), content, a.cellsPerRow,
                        (content + 3) / 4);
        }
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "checked %zu article files: %zu content lines, %zu characters, every one typeable; built in %lld ms\n",
            articles.size(), rows, chars, static_cast<long long>(ms));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_articlegen: %s\n", e.what());
        return 1;
    }
}
