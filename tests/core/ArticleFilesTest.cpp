// The article files of the built program folder, read page by page with the
// program's own readers as the article screen reads them, and checked against
// the built dictionary through the screen's own lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <algorithm>

#include "ArticleText.h"
#include "core/CodeDictionary.h"
#include "core/TextSources.h"
#include "platform/Encoding.h"
#include "support/InstalledFolder.h"
#include "support/Rig.h"

namespace qm::articles {
namespace {

namespace fs = std::filesystem;

fs::path Folder() { return qm::testing::InstalledFolder(); }

// The file's lines after checking its bytes: code page 936 that encodes back
// to the same bytes, every line ended by CR LF.
std::vector<std::u32string> FileLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) << path;
    std::vector<std::u32string> lines;
    for (std::size_t start = 0, end; start < bytes.size(); start = end + 2) {
        end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        const std::string raw = bytes.substr(start, end - start);
        std::u32string text = Cp936ToU32(raw);
        std::string back;
        EXPECT_TRUE(U32ToCp936(text, back) && back == raw) << path << " line " << lines.size() + 1;
        EXPECT_EQ(raw.find_first_of("\r\n"), std::string::npos) << path << " line " << lines.size() + 1;
        lines.push_back(std::move(text));
    }
    return lines;
}

TEST(ArticleFiles, EverySetPagesThroughTypeableArticlesOfSeveralPages) {
    qm::testing::Rig rig(Folder(), qm::testing::Files::Disk);
    OpenCodeDb(rig.program);
    ASSERT_TRUE(rig.program.dict.CodeDb.IsOpen());
    const Keyboard keys(ReadCharacterCodes(Folder() / "lib" / "qm86.mdb"), [&rig](const std::string& code) {
        const Matches& found = LookupAll(rig.program, Utf8ToU32(code));
        return std::vector<std::u32string>(found.MatchText.begin(), found.MatchText.begin() + found.MatchCount);
    });
    dict::Cp936 cp936;
    struct Set {
        const char* prefix;
        int files;
        std::size_t cells;
    } sets[] = {{"humor", 6, kRowCells}, {"my", 6, kRowCells}, {"poem", 6, kPoemCells}, {"ci", 5, kRowCells}};
    Texts& t = rig.program.texts;
    for (std::int16_t kind = 0; kind < 4; ++kind) {
        const Set& set = sets[kind];
        for (std::int16_t index = 0; index < set.files; ++index) {
            const std::string name = set.prefix + std::string("0") + std::to_string(index + 1) + ".txt";
            SCOPED_TRACE(name);
            Article a{name, set.cells, FileLines(Folder() / "source" / name)};
            for (const Problem& p : CheckArticle(a, keys, cp936)) ADD_FAILURE() << "line " << p.line << ": " << p.what;

            // As the screen opens an article: the first page carries title and
            // author and four content lines, every later page four more.
            t.DrillLinePos = 0;
            t.ArticlePageNo = 1;
            CountArticleLines(rig.program, kind, index);
            ASSERT_EQ(static_cast<std::size_t>(t.ArticleLineCount), a.lines.size() + 1);
            std::vector<std::u32string> read;
            int pages = 0;
            while (static_cast<std::size_t>(t.DrillLinePos) <= a.lines.size()) {
                LoadArticleText(rig.program, kind, index);
                ASSERT_GT(t.ArticleLinesRead, 0);
                ASSERT_LE(t.ArticleLinesRead, pages == 0 ? 6 : 4);
                read.insert(read.end(), t.ArticleLines.begin(), t.ArticleLines.begin() + t.ArticleLinesRead);
                ++pages;
                ++t.ArticlePageNo;
            }
            EXPECT_EQ(read, a.lines);
            EXPECT_GE(pages, 3) << "an article is several pages long";
        }
    }
}

// A poem's heading row is its title (a blank in it widened to U+3000): the
// one learners know it by, and never the same as another poem's of the set.
TEST(ArticleFiles, PoemsGoByTheTitlesLearnersKnowNoTwoAlikeInASet) {
    std::vector<std::u32string> all;
    for (int index = 1; index <= 6; ++index) {
        const std::string name = "poem0" + std::to_string(index) + ".txt";
        const auto lines = FileLines(Folder() / "source" / name);
        std::set<std::u32string> titles;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const std::u32string& row = lines[i];
            if (row.empty() || std::u32string_view(U"，。！？；：").find(row.back()) != std::u32string_view::npos)
                continue;
            EXPECT_TRUE(titles.insert(row).second) << name << ": two poems titled " << U32ToUtf8(row);
            all.push_back(row);
        }
    }
    for (const char32_t* known : {U"静夜思", U"送别", U"山中送别", U"赠别\u3000其一", U"赠别\u3000其二", U"无题\u3000相见时难", U"无题\u3000昨夜星辰"})
        EXPECT_NE(std::find(all.begin(), all.end(), known), all.end()) << U32ToUtf8(known);
    EXPECT_EQ(std::find(all.begin(), all.end(), U"夜思"), all.end());
}

}  // namespace
}  // namespace qm::articles
