// The word files and the vocabulary file of the generated program folder,
// typed on their own screens with the generated dictionary: every word and
// every line can be handed in there and turns green. A learner types a prefix
// of one of the entry's codes and, unless a fourth letter leaves it alone,
// the number the hint shows it under.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "drills/words/FormCi.h"
#include "drills/words/FormCiMore.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/HandInKeys.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;
using qm::testing::Files;

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    const char* dir = std::getenv("QM_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(QM_BUILT_DIR);
}

// A practice file's lines, decoded.
std::vector<std::u32string> Lines(const std::string& name) {
    std::ifstream in(Folder() / "source" / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::u32string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(Cp936ToU32(bytes.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

class GeneratedWordFiles : public ::testing::Test {
protected:
    GeneratedWordFiles() : rig(Folder(), Files::Disk) {}
    void SetUp() override {
        ASSERT_FALSE(codes.empty()) << "no word table in " << Folder();
        rig.clock.Set(9, 0, 0);
        rig.random.fallback = 0.5;  // d = 6: every line wins its draw
        rig.windows.Show(ci);
    }

    // Types the entry at `cell` of `screen`; false (with a message) when it
    // is not judged right.
    template <class Screen>
    ::testing::AssertionResult HandIn(Screen& screen, int cell, int shown) {
        const std::u32string text = screen.LabelCi[cell].caption;
        const std::string keys = qm::testing::HandInKeys(rig.program, CodeTable::Words, text, codes[text], shown);
        if (keys.empty()) return ::testing::AssertionFailure() << U32ToUtf8(text) << ": not offered by any prefix";
        const int right = rig.program.stats.figures.Right;
        Type(screen, keys);
        if (rig.program.stats.figures.Right != right + 1)
            return ::testing::AssertionFailure() << U32ToUtf8(text) << ": typed " << keys << ", not judged right";
        return ::testing::AssertionSuccess();
    }

    std::map<std::u32string, std::vector<std::string>> codes =
        qm::testing::CodesByText(Folder() / "lib" / "qm86.mdb", "86cz");
    AppRig rig;
    FormCi& ci = rig.Screen<FormCi>(ScreenId::FormCi);
};

TEST_F(GeneratedWordFiles, EveryWordIsHandedInOnTheWordScreen) {
    for (const FormCi::WordFile& f : FormCi::kWordFiles) {
        const auto lines = Lines(std::string(f.file).substr(std::string_view("\\source\\").size()));
        ASSERT_FALSE(lines.empty()) << f.file;
        rig.program.texts.WordLinePos = 0;
        headless::Click(ci, ci.Nav(f.button));
        for (std::size_t line = 0; line < lines.size(); ++line) {
            std::u32string shown;
            for (int cell = 0; cell < 20; ++cell) shown += ci.LabelCi[cell].caption;
            ASSERT_EQ(shown, lines[line]) << f.file << " line " << line + 1;
            for (int cell = 0; cell < 20; ++cell) EXPECT_TRUE(HandIn(ci, cell, 3)) << f.file << " line " << line + 1;
        }
        EXPECT_EQ(rig.program.stats.figures.Wrong, 0) << f.file;
    }
}

TEST_F(GeneratedWordFiles, EveryVocabularyLineIsHandedInOnTheVocabularyScreen) {
    const auto lines = Lines("Cimore.txt");
    ASSERT_GE(lines.size(), 8u);
    auto& more = rig.Screen<FormCiMore>(ScreenId::FormCiMore);
    headless::Click(ci, ci.Nav("ImageCimore"));
    ASSERT_TRUE(more.Loaded());
    for (std::size_t first = 0; first < lines.size(); first += 8) {
        // The set that begins at line `first`: every line before it loses its draw.
        rig.random.values.assign(first, 0.0);
        headless::Click(more, more.Nav("ImageCimore"));
        for (std::size_t i = 0; i < 8 && first + i < lines.size(); ++i) {
            const int cell = static_cast<int>(i);
            ASSERT_EQ(more.LabelCi[cell].caption, lines[first + i]) << "line " << first + i + 1;
            EXPECT_TRUE(HandIn(more, cell, 2)) << "line " << first + i + 1;
        }
    }
    EXPECT_EQ(rig.program.stats.figures.Wrong, 0);
}

}  // namespace
