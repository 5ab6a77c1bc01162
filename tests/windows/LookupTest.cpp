// The lookup window over the generated program folder: characters, words,
// pinyin and codes as a learner looks them up, and what it does with text
// the dictionary does not have.
#include <gtest/gtest.h>

#include "core/Lookup.h"
#include "platform/Color.h"
#include "platform/Encoding.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/InstalledFolder.h"
#include "windows/FormLookup.h"

using namespace qm;
using namespace qm::headless;

namespace {

struct LookupRig {
    qm::testing::AppRig rig{qm::testing::InstalledFolder(), qm::testing::Files::Disk};
    FormLookup& w = rig.Screen<FormLookup>(ScreenId::FormLookup);
    LookupRig() { rig.windows.Show(w); }

    std::u32string Line(int i) const { return w.LabelLine[i].caption; }
    std::vector<std::u32string> Picks() const {
        std::vector<std::u32string> out;
        for (const TextItem& it : w.items) out.push_back(it.text);
        return out;
    }
    void TypeKeys(std::string_view keys) {
        for (char c : keys) w.DispatchKeyPress(c);
    }
};

bool Contains(const std::u32string& text, const std::u32string& part) { return text.find(part) != std::u32string::npos; }

TEST(LookupWindow, ShowsACharactersFullAndShortCodesItsSplitAndWords) {
    struct Case {
        std::u32string text;
        std::u32string full;    // the full code line
        std::u32string shorts;  // the short-code line
        std::u32string id;      // the identification code line holds this
    };
    const Case cases[] = {
        // a level-1 short code and a full code of three letters
        {U"了", U"全码  BNH", U"简码  一级 B", U"识别码"},
        // all three short codes, an identification code
        {U"经", U"全码  XCAG", U"简码  一级 X   二级 XC   三级 XCA", U"识别码  G：末笔横·左右"},
        {U"中", U"全码  KHK", U"简码  一级 K   二级 KH", U"识别码  K：末笔竖·杂合"},
        // no short code
        {U"码", U"全码  DCG", U"简码  无，打全码", U"识别码  G：末笔横·左右"},
        {U"赢", U"全码  YNKY", U"简码  无，打全码", U"识别码  不用"},
    };
    LookupRig r;
    for (const Case& c : cases) {
        r.w.LookUp(c.text);
        EXPECT_EQ(r.w.LabelBig.caption, c.text);
        EXPECT_EQ(r.Line(0), c.full) << U32ToUtf8(c.text);
        EXPECT_EQ(r.Line(1), c.shorts) << U32ToUtf8(c.text);
        EXPECT_TRUE(Contains(r.Line(2), c.id)) << U32ToUtf8(r.Line(2));
        EXPECT_TRUE(r.w.ImageSplit.sketch) << U32ToUtf8(c.text) << ": the split diagram";
        EXPECT_TRUE(r.w.Note().empty()) << U32ToUtf8(r.w.Note());
    }
    r.w.LookUp(U"中");
    EXPECT_TRUE(Contains(r.w.LabelWords.caption, U"中国 KHLG")) << U32ToUtf8(r.w.LabelWords.caption);
    EXPECT_TRUE(Contains(r.Line(3), U"zhong")) << U32ToUtf8(r.Line(3));
}

TEST(LookupWindow, ShowsHowTheRuleForAWordsLengthBuildsItsCode) {
    struct Case {
        std::u32string word;
        std::u32string code;
        std::vector<std::u32string> parts;  // each character, the code it gives from, what it gives
    };
    const Case cases[] = {
        {U"中国", U"编码  KHLG", {U"中 khk→KH", U"国 lgyi→LG"}},
        {U"计算机", U"编码  YTSM", {U"计 yfh→Y", U"算 thaj→T", U"机 smn→SM"}},
        {U"共产党员", U"编码  AUIK", {U"共 awu→A", U"产 ute→U", U"党 ipkq→I", U"员 kmu→K"}},
        {U"马克思主义", U"编码  CDLY", {U"马 cnng→C", U"克 dqb→D", U"思 lnu→L", U"主 —", U"义 yqi→Y"}},
        {U"中华人民共和国",
         U"编码  KWWL",
         {U"中 khk→K", U"华 wxfj→W", U"人 wwww→W", U"民 —", U"共 —", U"和 —", U"国 lgyi→L"}},
    };
    LookupRig r;
    for (const Case& c : cases) {
        r.w.LookUp(c.word);
        ASSERT_EQ(r.Picks(), std::vector<std::u32string>{c.word}) << U32ToUtf8(c.word) << " is one word";
        EXPECT_EQ(r.Line(0), c.code) << U32ToUtf8(c.word);
        EXPECT_EQ(r.Line(1), WordRule(c.word.size()));
        for (std::size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(r.w.LabelPart[static_cast<int>(i)].caption, c.parts[i]) << U32ToUtf8(c.word) << " " << i;
    }
    // A click on a character of the word shows its split.
    Click(r.w, r.w.LabelPart[1]);
    EXPECT_EQ(r.w.shownCharacter, U'华');
    EXPECT_EQ(r.Line(0), U"全码  WXFJ");
    EXPECT_TRUE(r.w.ImageSplit.sketch);
}

TEST(LookupWindow, FindsByPinyinTheMostFrequentFirstAndByCodeAsTheDrillsOffer) {
    LookupRig r;
    // Letters typed on the window start a pinyin.
    r.TypeKeys("ying");
    EXPECT_EQ(r.w.mode, FormLookup::Mode::Pinyin);
    const auto ying = r.Picks();
    ASSERT_GE(ying.size(), 20u) << "a syllable with many characters";
    EXPECT_EQ(ying.front(), U"应");
    EXPECT_NE(std::find(ying.begin(), ying.end(), U"赢"), ying.end());
    for (const auto& c : ying) EXPECT_EQ(c.size(), 1u);
    // The first candidate is shown at once; a digit chooses another.
    EXPECT_EQ(r.w.LabelBig.caption, U"应");
    const int at = static_cast<int>(std::find(ying.begin(), ying.end(), U"赢") - ying.begin());
    r.w.Choose(at);
    EXPECT_EQ(r.Line(0), U"全码  YNKY");
    // A prefix: the exact syllable first, then the longer ones.
    r.TypeKeys("\b\b\b");
    EXPECT_EQ(r.w.query, U"y");
    EXPECT_EQ(r.Picks().front(), U"一");
    // ü is typed v.
    r.TypeKeys("\bnv");
    EXPECT_EQ(r.Picks().front(), U"女");

    // A code, letter by letter, as the drills offer it.
    r.w.KeyPress('\t');
    EXPECT_EQ(r.w.mode, FormLookup::Mode::Code);
    r.TypeKeys("yn");
    // The characters first, then the words, as the drills list them.
    EXPECT_EQ(r.Picks(), (std::vector<std::u32string>{U"记", U"望", U"房", U"户", U"记者", U"词条", U"忘了"}));
    r.TypeKeys("ky");
    EXPECT_EQ(r.Picks().front(), U"赢");
    EXPECT_EQ(r.w.LabelQuery.caption, U"YNKY");
    r.TypeKeys("g");  // a fifth letter is not a code
    EXPECT_EQ(r.w.query, U"ynky");
    r.TypeKeys("\b\b\b\bzz");  // z is no key of a code
    EXPECT_TRUE(r.w.query.empty());
}

TEST(LookupWindow, TheBottomLineShowsTheKeysOrANoteInTheirPlace) {
    // One line at the bottom: the keys the window takes, or the note on the
    // query written over the same place instead of on top of them.
    LookupRig r;
    const std::u32string keys = U"Tab 换查法 · 数字选字 · ← → 翻看 · Esc 关闭";
    EXPECT_EQ(r.w.LabelNote.caption, keys);
    EXPECT_TRUE(r.w.Note().empty());
    r.TypeKeys("hndn");  // no pinyin
    EXPECT_EQ(r.w.Note(), U"没有找到");
    EXPECT_EQ(r.w.LabelNote.caption, U"没有找到");
    EXPECT_EQ(r.w.LabelNote.foreColor, colors::kVermilion);
    r.TypeKeys("\b\b\b\bying");
    EXPECT_EQ(r.w.LabelBig.caption, U"应");
    EXPECT_EQ(r.w.LabelNote.caption, keys);
    EXPECT_EQ(r.w.LabelNote.foreColor, colors::kInkSoft);
    r.w.LookUp(U"國");
    EXPECT_EQ(r.w.LabelNote.caption, U"不在字库中：國");
}

TEST(LookupWindow, PastedTextIsShownItemByItemAndWhatTheDictionaryLacksIsSaid) {
    LookupRig r;
    r.w.DispatchTextInput(U"我们学习五笔。");
    EXPECT_EQ(r.w.mode, FormLookup::Mode::Text);
    EXPECT_EQ(r.Picks(), (std::vector<std::u32string>{U"我们", U"学习", U"五笔", U"。"}));
    EXPECT_EQ(r.w.LabelBig.caption, U"我们");
    r.w.Choose(2);
    EXPECT_EQ(r.Line(0), U"编码  GGTT");

    struct Bad {
        std::u32string text;
        std::u32string note;
    };
    const Bad bad[] = {
        {U"國語", U"不在字库中：國、語"},  // traditional characters
        {U"abc", U"不在字库中：a、b、c"},   // Latin letters pasted
        {U"好😀", U"不在字库中：😀"},       // an emoji
    };
    for (const Bad& b : bad) {
        r.w.LookUp(b.text);
        EXPECT_EQ(r.w.Note(), b.note) << U32ToUtf8(b.text);
    }
    // An item the dictionary lacks, when chosen, says so on its own line.
    r.w.LookUp(U"國");
    EXPECT_EQ(r.Line(0), U"不在字库中：國");

    // A very long paste is cut with a note, and the rest is still listed.
    std::u32string longText;
    for (int i = 0; i < 5000; ++i) longText += U"天地人";
    r.w.LookUp(longText);
    EXPECT_TRUE(Contains(r.w.Note(), U"只查前 200 字")) << U32ToUtf8(r.w.Note());
    std::size_t read = 0;
    for (const TextItem& it : r.w.items) read += it.text.size();
    EXPECT_EQ(read, FormLookup::kTextLimit);
    // Ten a row; the arrows turn the rows.
    EXPECT_EQ(r.w.LabelPick[9].caption.empty(), false);
    r.w.DispatchKeyDown(39, 0);
    EXPECT_EQ(r.w.row, 1);
    r.w.DispatchKeyDown(37, 0);
    EXPECT_EQ(r.w.row, 0);
}

TEST(LookupData, ReadsItsFileAndRefusesALineOutOfForm) {
    const auto data = LookupData::Parse("# c\np\tying\t赢\t5\np\tying\t应\t90\np\tyin\t因\t50\nw\t赢\t赢得\tynjq\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ByPinyin("ying2", 10), (std::vector<char32_t>{U'应', U'赢'}));  // a tone digit is left out
    EXPECT_EQ(data->ByPinyin("yin", 10), (std::vector<char32_t>{U'因', U'应', U'赢'}));
    EXPECT_EQ(data->ByPinyin("YI", 1), (std::vector<char32_t>{U'应'}));
    EXPECT_TRUE(data->ByPinyin("", 10).empty());
    EXPECT_EQ(data->WordsOf(U'赢'), (std::vector<WordRow>{{U"赢得", "ynjq"}}));
    for (const char* bad : {"p\tying\t赢\n", "p\tYing\t赢\t5\n", "p\tying\t赢赢\t5\n", "w\t赢\t应得\tynjq\n",
                            "x\ta\t赢\t1\n", "p\tying\t赢\t5x\n"}) {
        std::string error;
        EXPECT_FALSE(LookupData::Parse(bad, &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

}  // namespace
