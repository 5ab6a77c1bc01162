#include <gtest/gtest.h>

#include "platform/TextFiles.h"

using namespace qm;

namespace {
std::vector<std::u32string> ReadAll(ITextReader& r) {
    std::vector<std::u32string> lines;
    while (!r.AtEnd()) lines.push_back(r.ReadLine());
    return lines;
}
}  // namespace

TEST(TextFiles, LinesEndWithCrLfAndTheLastMayHaveNone) {
    struct Case {
        std::string bytes;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\n", {U"a"}},
        {"a\r\nb", {U"a", U"b"}},
        {"a\r\n\r\nb\r\n", {U"a", U"", U"b"}},
        {"a\nb\rc", {U"a", U"b", U"c"}},
        {"\xCE\xE5\r\n", {U"五"}},
    };
    for (const auto& c : cases) {
        auto r = MakeTextReader(c.bytes);
        EXPECT_EQ(ReadAll(*r), c.lines) << c.bytes;
    }
}

TEST(TextFiles, RewindReadsFromTheFirstByteAgain) {
    auto r = MakeTextReader("one\r\ntwo\r\n");
    EXPECT_EQ(r->ReadLine(), U"one");
    EXPECT_EQ(r->ReadLine(), U"two");
    EXPECT_TRUE(r->AtEnd());
    r->Rewind();
    EXPECT_FALSE(r->AtEnd());
    EXPECT_EQ(r->ReadLine(), U"one");
}

TEST(TextFiles, AFileThatIsNotThereCannotBeOpened) {
    AssetResolver assets("/nonexistent-qm-folder");
    DiskTextFiles files(assets);
    EXPECT_EQ(files.Open("/nonexistent-qm-folder\\source\\hz1500.txt"), nullptr);
}
