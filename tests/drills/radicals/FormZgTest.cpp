/*
 * Tests the radical drill screen headlessly, with each set's radical file written into memory as
 * one picture path per line. A set button reads its file into the sixteen ImageZg slots, starts
 * the clock and shows that set's key chart. Sets 1, 3 and 4 collect four keys per radical and
 * judge the code on the fourth key. Set 5 judges a single key. Each verdict replaces the radical's
 * picture with a numbered wrong or right picture, moves the pointer to the next slot and updates
 * the count, error and percent captions. The sixteenth answer refills the page from the next lines
 * of the same file. All fixture tests share one rig with a fixed clock and random source, and the
 * zg reference is bound to that rig.
 */
#include "drills/radicals/FormZg.h"

#include <gtest/gtest.h>

#include "drills/radicals/FormZgge.h"
#include "drills/shortcodes/Formjm.h"
#include "platform/headless/Headless.h"
#include "platform/record/PracticeRecord.h"
#include "support/AppRig.h"
#include "support/DrillTest.h"

using namespace qm;
using namespace qm::headless;
using qm::testing::AppRig;

namespace {

// Judged pictures are the plain path with the number shifted: Wrong(10004) names 20004.GIF and
// Right(10004) names 30004.GIF, so a test reads the verdict straight from the slot's picture.
std::string Plain(int number) { return "\\picture\\other\\" + std::to_string(number) + ".GIF"; }
std::string Wrong(int number) { return Plain(number + 10000); }
std::string Right(int number) { return Plain(number + 20000); }

// Class members are initialised in declaration order, so rig must stay declared before zg, whose
// initialiser asks the rig for the screen.
class FormZgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests that check StartMinute or elapsed seconds count from this 9:30:00 start.
        rig.clock.Set(9, 30, 0);
        rig.random.fallback = 0.5;  // d = 6: every line is taken, in file order
    }
    // A set's file: one radical picture a line, as the build writes them.
    void PutRadicals(const char* file, std::initializer_list<int> numbers) {
        // Each line is later read by fixed character positions (see NumberOf at the end), so a
        // number must stay in exactly the path form that Plain builds.
        std::string bytes;
        for (int n : numbers) bytes += Plain(n) + "\r\n";
        rig.memoryFiles.Put(file, bytes);
    }
    void Open() {
        // Clearing the media after the screen is shown means later checks see only the sounds that
        // the test itself caused.
        rig.windows.Show(zg);
        rig.media.Clear();
    }
    void ChooseSet(const char* button) {
        // The set button's click sound is dropped here for the same reason, so judged answers
        // start with an empty sound list.
        Click(zg, zg.Nav(button));
        rig.media.Clear();
    }
    // This is -1 before any set is chosen, and otherwise the slot index of the radical waiting for
    // an answer.
    int PointerAt() { return qm::testing::PointerAt(zg.ImagePointer); }
    std::vector<std::u32string> Figures() { return qm::testing::Figures(zg); }

    AppRig rig;
    FormZg& zg = rig.Screen<FormZg>(ScreenId::FormZg);
};

TEST_F(FormZgTest, BeforeAnySetIsChosenTheScreenOpensEmptyAndIgnoresKeys) {
    PutRadicals("\\source\\zg01.txt", {10004});
    Open();
    EXPECT_EQ(zg.picture, "\\picture\\form\\formzg.bmp");
    EXPECT_FALSE(zg.TimerGetTime.enabled);
    EXPECT_FALSE(zg.ImageCheck.enabled);
    EXPECT_EQ(zg.ImageCheck.picture, "\\picture\\other\\check.GIF");
    EXPECT_EQ(zg.ImageKey.picture, "");
    EXPECT_EQ(PointerAt(), -1);
    // With no set chosen, typed keys are neither judged nor kept, and the slot pictures stay
    // empty.
    Type(zg, "ggllg");
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(zg.ImageZg[0].picture, "");
    // The timed test cannot be switched on here.
    Click(zg, zg.ImageCheck);
    EXPECT_EQ(zg.st.TimedTest, TimedTest::Off);
    EXPECT_TRUE(rig.media.sounds.empty());
    // No radical file is opened until a set button is clicked.
    EXPECT_TRUE(rig.memoryFiles.opened.empty());
}

TEST_F(FormZgTest, ASetButtonStartsItsDrill) {
    PutRadicals("\\source\\zg01.txt", {10004, 10041});
    PutRadicals("\\source\\zg02.txt", {10001, 10006});
    PutRadicals("\\source\\zg03.txt", {10003, 10005});
    PutRadicals("\\source\\zg04.txt", {10093, 10217});
    // Button numbers and file numbers differ by one from ImageZg3 on: ImageZg3 reads zg02.txt,
    // ImageZg4 reads zg03.txt and ImageZg5 reads zg04.txt. ImageZg2 is no set on this screen; it
    // leads to the verse screen.
    struct Case {
        const char* button;
        std::int16_t set;
        const char* chart;
        const char* highlight;
        int first, second;
    } cases[] = {
        {"ImageZg1", 1, "\\picture\\key\\keyzg1.GIF", "\\picture\\001\\Select_003.GIF", 10004, 10041},
        {"ImageZg3", 3, "\\picture\\key\\keyzg3.GIF", "\\picture\\001\\Select_005.GIF", 10001, 10006},
        {"ImageZg4", 4, "\\picture\\key\\keyzg4.GIF", "\\picture\\001\\Select_006.GIF", 10003, 10005},
        {"ImageZg5", 5, "\\picture\\key\\keyzg5.GIF", "\\picture\\001\\Select_007.GIF", 10093, 10217},
    };
    Open();
    for (const Case& c : cases) {
        // Each pass leaves behind a counted item, five elapsed seconds, a moved line position and
        // a "1" caption, so the checks below prove that the set button resets all of them.
        rig.program.texts.DrillLinePos = 0;
        rig.program.stats.ElapsedSeconds = 5;
        CountItem(rig.program, {{}, {}, {}, true});
        zg.LabelCount.caption = rig.program.stats.CountText;  // "1", to be blanked
        // A different minute for each set shows that the start minute is taken afresh on every
        // click.
        rig.clock.Set(9, 40 + c.set, 0);
        Click(zg, zg.Nav(c.button));
        EXPECT_EQ(rig.program.handover.RadicalSet, c.set);
        EXPECT_EQ(zg.ImageZg[0].picture, Plain(c.first)) << c.button;
        EXPECT_EQ(zg.ImageZg[1].picture, Plain(c.second)) << c.button;
        // With two lines the sixteen slots alternate between them, so odd slot 15 holds the second
        // line again.
        EXPECT_EQ(zg.ImageZg[15].picture, Plain(c.second)) << "the file is read again from its start";
        EXPECT_EQ(PointerAt(), 0);
        EXPECT_EQ(zg.st.ItemIndex, 0);
        EXPECT_EQ(zg.ImageKey.picture, c.chart);
        EXPECT_TRUE(zg.TimerGetTime.enabled);
        EXPECT_EQ(zg.st.StartMinute, 40 + c.set);
        EXPECT_EQ(rig.program.stats.figures.Total, 0);
        EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"", U"", U""}));
        EXPECT_EQ(zg.Nav(c.button).picture, c.highlight);
    }
    // That is one click sound for each of the four set buttons, since Open cleared the sounds of
    // loading.
    EXPECT_EQ(rig.media.sounds.size(), 4u);
    // The stored path joins the rig's folder with the last set's file in backslash form.
    EXPECT_EQ(zg.RadicalFile, "/qm-test\\source\\zg04.txt");
}

// Sets 1, 3 and 4: three keys collect, the fourth judges against the set's
// code table, which comes from the radical table.
TEST_F(FormZgTest, AFourKeyCodeIsJudgedOnTheFourthKey) {
    struct Case {
        const char* button;
        const char* file;
        int radical;
        std::string keys;
        bool right;
        const char* why;
    } cases[] = {
        {"ImageZg1", "\\source\\zg01.txt", 10004, "ggll", true, "the stroke's code"},
        {"ImageZg1", "\\source\\zg01.txt", 10004, "GGLL", false, "capitals are other keys"},
        {"ImageZg1", "\\source\\zg01.txt", 10004, "hhll", false, "the code of another stroke"},
        {"ImageZg1", "\\source\\zg01.txt", 10168, "nnll", true, "the last stroke"},
        {"ImageZg3", "\\source\\zg02.txt", 10006, "ffff", true, "the key's letter four times"},
        {"ImageZg3", "\\source\\zg02.txt", 10006, "gggg", false, "the key-name code of another key"},
        {"ImageZg3", "\\source\\zg02.txt", 10210, "xxxx", true, "the last key"},
        {"ImageZg4", "\\source\\zg03.txt", 10003, "gggt", true, "a character radical's code"},
        {"ImageZg4", "\\source\\zg03.txt", 10003, "gghg", false, "the code of 10005"},
        {"ImageZg4", "\\source\\zg03.txt", 10215, "xngn", true, "the last character radical"},
        {"ImageZg4", "\\source\\zg03.txt", 10003, "gggg", false, "a code of another set"},
        {"ImageZg4", "\\source\\zg03.txt", 10003, "abcd", false, "a code not in any table"},
        {"ImageZg4", "\\source\\zg03.txt", 10003, "ggh\bgt", true, "backspace takes back the last key"},
        {"ImageZg4", "\\source\\zg03.txt", 10003, "\bgggt", true, "backspace with no key typed does nothing"},
        {"ImageZg1", "\\source\\zg01.txt", 10004, "ggx\b\blll", false, "two taken back: the fourth key still judges"},
        {"ImageZg4", "\\source\\zg03.txt", 10001, "gggg", false, "a radical the set does not drill"},
    };
    Open();
    for (const Case& c : cases) {
        // Each case uses a one-line file, so after the answer slot 1 shows the same radical again.
        // Choosing the set also zeroes the figures left by the previous case.
        PutRadicals(c.file, {c.radical});
        ChooseSet(c.button);
        // The first three keys only collect: the radical keeps its plain picture, the pointer
        // stays put and nothing is counted.
        Type(zg, c.keys.substr(0, 3));
        EXPECT_EQ(zg.ImageZg[0].picture, Plain(c.radical)) << c.why;
        EXPECT_EQ(PointerAt(), 0) << c.why;
        EXPECT_EQ(rig.program.stats.figures.Total, 0) << c.why;
        Type(zg, c.keys.substr(3));
        EXPECT_EQ(zg.ImageZg[0].picture, c.right ? Right(c.radical) : Wrong(c.radical)) << c.why;
        // The captions are count, errors and percent; a single answer gives either 0 errors and
        // 100% or 1 error and 0%.
        EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"1", c.right ? U"0" : U"1", c.right ? U"100%" : U"0%"}))
            << c.why;
        EXPECT_EQ(PointerAt(), 1) << c.why;
        EXPECT_EQ(zg.st.ItemIndex, 1) << c.why;
        EXPECT_EQ(zg.ImageZg[1].picture, Plain(c.radical)) << c.why;
    }
}

// The keys typed for a radical show under it; a wrong answer shows the right
// code under the radical missed until the next key.
TEST_F(FormZgTest, TheKeysTypedEchoAndAMissShowsTheRightCode) {
    PutRadicals("\\source\\zg03.txt", {10003, 10005});
    Open();
    ChooseSet("ImageZg4");
    struct Step {
        const char* keys;
        std::u32string shown;
        int under;  // the radical it is shown under
        Color ink;
    } steps[] = {
        {"gg", U"gg", 0, Color::ButtonText()},
        {"\b", U"g", 0, Color::ButtonText()},
        {"ghg", U"应为 gggt", 0, kWrong},  // gghg is the code of 10005
        {"g", U"g", 1, Color::ButtonText()},
    };
    // Every key moves the echo; on the miss it shows the right code in red under slot 0, and the
    // next key moves it under slot 1.
    for (const Step& s : steps) {
        Type(zg, s.keys);
        EXPECT_EQ(zg.LabelTyped.caption, s.shown) << s.keys;
        // The echo sits 150 units left of the radical it belongs to.
        EXPECT_EQ(zg.LabelTyped.left, zg.ImageZg[s.under].left - 150) << s.keys;
        EXPECT_EQ(zg.LabelTyped.foreColor, s.ink) << s.keys;
    }
    Type(zg, "ghg");  // 10005 right
    EXPECT_EQ(zg.LabelTyped.caption, U"") << "a right answer shows no code";
}

// Every answer reaches the record with its set and the keys typed for it; a
// radical is a picture, so there is no text to type.
TEST_F(FormZgTest, EveryAnswerIsRecordedWithItsSetAndKeys) {
    // This record lives on the test's stack; it is swapped back for the null record at the end so
    // the program never keeps a pointer to it.
    qm::testing::ListedRecord record;
    rig.program.record = &record;
    PutRadicals("\\source\\zg03.txt", {10003, 10005});
    PutRadicals("\\source\\zg04.txt", {10001});
    Open();
    ChooseSet("ImageZg4");
    // Typed as one run, the keys split every fourth key: abcd misses 10003, then gghg answers
    // 10005.
    Type(zg, "abcdgghg");
    ChooseSet("ImageZg5");
    // The record keeps set 5's key in lower case even when it is typed as a capital.
    KeyPress(zg, 'G');
    struct Expected {
        const char* drill;
        const char* letters;
        bool right;
    } expected[] = {{"zg03.txt", "abcd", false}, {"zg03.txt", "gghg", true}, {"zg04.txt", "g", true}};
    ASSERT_EQ(record.items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record.items[i].screen, "FormZg");
        EXPECT_EQ(record.items[i].drill, expected[i].drill);
        EXPECT_EQ(record.items[i].letters, expected[i].letters);
        EXPECT_EQ(record.items[i].right, expected[i].right);
        EXPECT_EQ(record.items[i].target, U"");
    }
    rig.program.record = &NullPracticeRecord::Instance();
}

TEST_F(FormZgTest, AWrongCodeDoesNotSpoilTheNextAnswer) {
    // Nor does a judged picture that is not in the folder: the code is
    // cleared after every fourth key.
    PutRadicals("\\source\\zg03.txt", {10003, 10005, 10007});
    Open();
    ChooseSet("ImageZg4");
    // These are three codes in one run: abcd is wrong for 10003, gghg is right for 10005 and fghg
    // is right for 10007.
    Type(zg, "abcdgghgfghg");
    EXPECT_EQ(zg.ImageZg[0].picture, Wrong(10003));
    EXPECT_EQ(zg.ImageZg[1].picture, Right(10005));
    EXPECT_EQ(zg.ImageZg[2].picture, Right(10007));
    // Two right out of three shows 66%, so the percent is cut down rather than rounded (66.7
    // becomes 66).
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"3", U"1", U"66%"}));
    // Typed(4) is the code kept for set 4; it is empty again once the fourth key is judged.
    EXPECT_EQ(zg.Typed(4).TypedKeys, 0);
    EXPECT_EQ(zg.Typed(4).TypedCode, U"");
}

TEST_F(FormZgTest, EachFourKeySetKeepsItsTypedCodeAcrossSetChanges) {
    PutRadicals("\\source\\zg01.txt", {10004});
    PutRadicals("\\source\\zg02.txt", {10006});
    PutRadicals("\\source\\zg03.txt", {10003});
    Open();
    // Each four-key set keeps its own partial code. Switching sets neither judges nor clears what
    // was typed, so later keys complete it.
    ChooseSet("ImageZg1");
    Type(zg, "gg");
    ChooseSet("ImageZg3");
    EXPECT_EQ(zg.Typed(1).TypedCode, U"gg");
    EXPECT_EQ(zg.Typed(1).TypedKeys, 2);
    Type(zg, "fff");
    ChooseSet("ImageZg5");  // a key set in between changes nothing
    ChooseSet("ImageZg4");
    Type(zg, "ggg");
    EXPECT_EQ((std::vector<std::u32string>{zg.Typed(1).TypedCode, zg.Typed(3).TypedCode, zg.Typed(4).TypedCode}),
              (std::vector<std::u32string>{U"gg", U"fff", U"ggg"}));

    ChooseSet("ImageZg1");
    Type(zg, "ll");  // completes "ggll"
    EXPECT_EQ(zg.ImageZg[0].picture, Right(10004));
    EXPECT_EQ(zg.Typed(1).TypedCode, U"");
    ChooseSet("ImageZg3");
    Type(zg, "f");  // completes "ffff"
    EXPECT_EQ(zg.ImageZg[0].picture, Right(10006));
    ChooseSet("ImageZg4");
    Type(zg, "t");  // completes "gggt"
    EXPECT_EQ(zg.ImageZg[0].picture, Right(10003));

    // Nor does leaving the screen clear them.
    Type(zg, "gg");
    // ImageZg2 leaves for the verse screen. After the screen is shown again, the gg typed before
    // leaving still counts toward gggt.
    Click(zg, zg.Nav("ImageZg2"));
    rig.windows.Show(zg);
    Type(zg, "gt");
    EXPECT_EQ(zg.ImageZg[0].picture, Right(10003));
}

TEST_F(FormZgTest, TheSixteenthAnswerTurnsThePageInTheSameSet) {
    // 18 lines: the second page starts with the 17th and 18th, then wraps.
    PutRadicals("\\source\\zg03.txt", {10003, 10003, 10003, 10003, 10003, 10003, 10003, 10003, 10003, 10003, 10003,
                                       10003, 10003, 10003, 10003, 10003, 10005, 10007});
    Open();
    ChooseSet("ImageZg4");
    // Fifteen right answers fill slots 0 to 14 and leave the pointer on the last slot.
    for (int i = 0; i < 15; ++i) Type(zg, "gggt");
    EXPECT_EQ(PointerAt(), 15);
    rig.clock.Set(9, 31, 0);
    Type(zg, "gghgx");  // wrong for 10003; then one key of the next code
    EXPECT_EQ(zg.ImageZg[0].picture, Plain(10005));
    EXPECT_EQ(zg.ImageZg[1].picture, Plain(10007));
    EXPECT_EQ(zg.ImageZg[2].picture, Plain(10003));
    EXPECT_EQ(zg.ImageZg[15].picture, Plain(10003));
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(zg.st.ItemIndex, 0);
    // Fifteen right out of sixteen is 93.75%, shown as 93%.
    EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"16", U"1", U"93%"})) << "the figures run on";
    EXPECT_EQ(zg.st.StartMinute, 30) << "the clock runs on";
    EXPECT_EQ(rig.program.handover.RadicalSet, 4);
    EXPECT_EQ(zg.ImageKey.picture, "\\picture\\key\\keyzg4.GIF");
    // Together with the x typed above, this makes xxxx.
    Type(zg, "xxx");  // "xxxx" is no code of set 4
    EXPECT_EQ(zg.ImageZg[0].picture, Wrong(10005));
    Type(zg, "fghggggt");
    EXPECT_EQ(zg.ImageZg[1].picture, Right(10007)) << "judged with set 4's table again";
    EXPECT_EQ(zg.ImageZg[2].picture, Right(10003));
}

TEST_F(FormZgTest, SetFiveJudgesTheKeyTheRadicalLiesOn) {
    struct Case {
        int radical;
        char key;
        bool right;
        const char* keyPicture;
    } cases[] = {
        {10001, 'g', true, "0011"},  {10005, 'G', true, "0011"},  {10006, 'g', false, "0011"},
        {10006, 'F', true, "0012"},  {10093, 'e', true, "0033"},  {10105, 'E', true, "0033"},
        {10106, 'e', false, "0033"}, {10166, 'n', true, "0051"},  {10187, 'N', true, "0051"},
        {10210, 'x', true, "0055"},  {10217, 'X', true, "0055"},  {10217, 'c', false, "0054"},
        {10029, 'a', true, "0015"},  {10038, 'y', false, "0041"}, {0, 'g', false, "0011"},
        // Radicals added after the first numbering lie on their own keys, not on
        // the key of the numbers around them, and the keys before them keep theirs.
        {10218, 'b', true, "0052"},  {10218, 'x', false, "0055"}, {10219, 'S', true, "0014"},
        {10210, 'b', false, "0052"}, {10027, 's', true, "0014"},  {10220, 't', true, "0031"},
        {10220, 'r', false, "0032"}, {10089, 'r', true, "0032"},  {10221, 'm', true, "0025"},
        {10221, 'l', false, "0024"}, {10222, 'W', true, "0034"},  {10222, 'e', false, "0033"},
        {10223, 'f', true, "0012"},  {10223, 'a', false, "0015"},
    };
    Open();
    for (const Case& c : cases) {
        PutRadicals("\\source\\zg04.txt", {c.radical});
        ChooseSet("ImageZg5");
        KeyPress(zg, c.key);
        EXPECT_EQ(zg.ImageZg[0].picture, c.right ? Right(c.radical) : Wrong(c.radical)) << c.radical << c.key;
        EXPECT_EQ(zg.ImageKey.picture, std::string("\\picture\\key\\") + c.keyPicture + ".GIF") << c.key;
        EXPECT_EQ(Figures(), (std::vector<std::u32string>{U"1", c.right ? U"0" : U"1", c.right ? U"100%" : U"0%"}));
        EXPECT_EQ(PointerAt(), 1);
    }
}

TEST_F(FormZgTest, SetFiveIgnoresOtherKeysExceptAtTheLastRadical) {
    PutRadicals("\\source\\zg04.txt", {10001, 10006, 10014, 10026, 10029, 10039, 10049, 10058, 10061, 10071, 10077,
                                       10084, 10093, 10106, 10111, 10123, 10133, 10144});
    Open();
    ChooseSet("ImageZg5");
    // z, a digit, space, backspace and Enter are no keys of set 5. They leave the figures, the
    // pointer, the picture and the chart as they were.
    Type(zg, "z1 \b");
    KeyPress(zg, kKeyEnter);
    EXPECT_EQ(rig.program.stats.figures.Total, 0);
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(zg.ImageZg[0].picture, Plain(10001));
    EXPECT_EQ(zg.ImageKey.picture, "\\picture\\key\\keyzg5.GIF");

    // One right key for each of the first fifteen radicals, in file order.
    Type(zg, "gfdsahjklmtrewq");  // all right
    EXPECT_EQ(PointerAt(), 15);
    // On the last slot, a key that is not in the set refills the page but does not judge. The
    // pointer stays on slot 15 instead of returning to 0, so the next key judges the new slot 15.
    KeyPress(zg, 'z');  // at the last radical: a new page, nothing judged
    EXPECT_EQ(rig.program.stats.figures.Total, 15);
    EXPECT_EQ(PointerAt(), 15);
    EXPECT_EQ(zg.st.ItemIndex, 15);
    EXPECT_EQ(zg.ImageZg[0].picture, Plain(10133)) << "lines 17, 18, then the file again";
    EXPECT_EQ(zg.ImageZg[2].picture, Plain(10001));
    EXPECT_EQ(zg.ImageZg[14].picture, Plain(10093)) << "the judged pictures are gone";
    EXPECT_EQ(zg.ImageZg[15].picture, Plain(10106));

    KeyPress(zg, 'w');  // the sixteenth of the new page: judged, then yet another page
    EXPECT_EQ(rig.program.stats.figures.Right, 16);
    EXPECT_EQ(PointerAt(), 0);
    EXPECT_EQ(zg.ImageZg[0].picture, Plain(10111));
    EXPECT_EQ(zg.ImageKey.picture, "\\picture\\key\\0034.GIF");
}

// The on-screen keyboard follows the letter keys held down, in every set and
// with none chosen; other keys leave it alone.
TEST_F(FormZgTest, TheOnScreenKeyboardFollowsTheLetterKeys) {
    Open();
    struct Case {
        int keyCode;
        int index;  // -1: no key of the keyboard changes
    } cases[] = {{'A', 0}, {'E', 4}, {'Y', 24}, {'Z', -1}, {'0', -1}, {96, -1}, {112, -1}, {kKeySpace, -1}, {16, -1}};
    for (const Case& c : cases) {
        // Every picture is cleared first, so any change that follows comes from this key alone.
        for (Image& key : zg.Imageanj) key.Clear();
        zg.DispatchKeyDown(c.keyCode, 0);
        // Codes A to Y map to slots 0 to 24. Z and the non-letter codes have no slot. A held key
        // shows its picture with @ before the extension, and releasing it drops the @.
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(zg.Imageanj[i].picture,
                      i == c.index ? "/picture/zg/zg-" + std::to_string(i + 1) + "@.GIF" : std::string())
                << c.keyCode;
        zg.DispatchKeyUp(c.keyCode, 0);
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(zg.Imageanj[i].picture,
                      i == c.index ? "/picture/zg/zg-" + std::to_string(i + 1) + ".GIF" : std::string())
                << c.keyCode;
    }
    // Two keys held together, in a running set.
    PutRadicals("\\source\\zg04.txt", {10001});
    ChooseSet("ImageZg5");
    // A second key held down leaves the first key's pressed picture alone, and each key-up
    // restores only its own key's picture.
    zg.DispatchKeyDown('G', 1);
    zg.DispatchKeyDown('F', 0);
    EXPECT_EQ(zg.Imageanj[6].picture, "/picture/zg/zg-7@.GIF");
    EXPECT_EQ(zg.Imageanj[5].picture, "/picture/zg/zg-6@.GIF");
    zg.DispatchKeyUp('F', 0);
    EXPECT_EQ(zg.Imageanj[6].picture, "/picture/zg/zg-7@.GIF");
    EXPECT_EQ(zg.Imageanj[5].picture, "/picture/zg/zg-6.GIF");

    // A click on a keyboard picture gives one sound.
    Click(zg, zg.Imageanj[3]);
    EXPECT_EQ(rig.media.sounds.size(), 1u);
    EXPECT_EQ(rig.program.stats.figures.Total, 0) << "a click is no answer";
}

TEST_F(FormZgTest, RadicalSetIsHandedOverBothWays) {
    PutRadicals("\\source\\zg01.txt", {10004});
    PutRadicals("\\source\\zg03.txt", {10003});
    rig.memoryFiles.Put("\\source\\zg05.txt", "g\xcd\xf5\r\n");  // g王
    // Both other screens are fetched up front so their Loaded state can be checked as control
    // passes between the three screens.
    auto& ge = rig.Screen<FormZgge>(ScreenId::FormZgge);
    auto& jm = rig.Screen<Formjm>(ScreenId::Formjm);

    // The verse screen's set buttons set it and leave for the radical drill, which starts it.
    rig.windows.Show(ge);
    // The verse screen's button sets the shared RadicalSet. Loading the radical drill then starts
    // that set at once, with its file, chart, highlight and clock.
    Click(ge, ge.Nav("ImageZg4"));
    EXPECT_EQ(rig.program.handover.RadicalSet, 4);
    EXPECT_TRUE(zg.Loaded());
    EXPECT_FALSE(ge.Loaded());
    EXPECT_EQ(zg.ImageZg[0].picture, Plain(10003));
    EXPECT_EQ(zg.ImageKey.picture, "\\picture\\key\\keyzg4.GIF");
    EXPECT_EQ(zg.Nav("ImageZg4").picture, "\\picture\\001\\Select_006.GIF");
    EXPECT_TRUE(zg.TimerGetTime.enabled);

    // The radical drill's verse button leaves it as it is.
    Click(zg, zg.Nav("ImageZg2"));
    EXPECT_TRUE(ge.Loaded());
    EXPECT_FALSE(zg.Loaded());
    EXPECT_EQ(rig.program.handover.RadicalSet, 4);

    // Choosing another set on the verse screen replaces the shared value, and the radical drill
    // starts on set 1's file.
    Click(ge, ge.Nav("ImageZg1"));
    EXPECT_EQ(rig.program.handover.RadicalSet, 1);
    EXPECT_EQ(zg.ImageZg[0].picture, Plain(10004));
    EXPECT_EQ(zg.Nav("ImageZg1").picture, "\\picture\\001\\Select_003.GIF");

    // Another screen's radical button resumes the set chosen last.
    Click(zg, zg.Nav("ImageZg4"));
    // Going out through the short-code screen and back by its radical button starts set 4 again
    // from the shared value.
    Click(zg, zg.Nav("ImageJm"));
    EXPECT_TRUE(jm.Loaded());
    Click(jm, jm.Nav("ImageZg"));
    EXPECT_EQ(rig.program.handover.RadicalSet, 4);
    EXPECT_EQ(zg.ImageKey.picture, "\\picture\\key\\keyzg4.GIF");
    EXPECT_EQ(zg.Nav("ImageZg4").picture, "\\picture\\001\\Select_006.GIF");
    EXPECT_FALSE(rig.program.dict.CodeDb.IsOpen()) << "the radical screens hold no dictionary";
}

TEST_F(FormZgTest, TheTickShowsTheEndDialogButNeverResetsTheDrill) {
    PutRadicals("\\source\\zg01.txt", {10004});
    Open();
    ChooseSet("ImageZg1");
    Type(zg, "ggll");
    // Thirty seconds after the 9:30:00 start, the elapsed seconds read 30.
    rig.clock.Set(9, 30, 30);
    ASSERT_TRUE(Tick(zg, zg.TimerGetTime));
    EXPECT_EQ(zg.LabelTime.caption, U"60/m") << "the speed of the last answer";
    EXPECT_EQ(rig.program.stats.ElapsedSeconds, 30);

    // Even with a timed test running and the end dialog confirmed, the tick
    // shows the dialog at the limit but never resets the drill.
    zg.st.TimedTest = TimedTest::On;
    rig.program.opts.TimeLimitChoice = 0;
    rig.program.opts.EndAcknowledged = 1;
    // At 9:33:00 the drill has run 180 seconds, which reaches the limit of the timed test.
    rig.clock.Set(9, 33, 0);
    Tick(zg, zg.TimerGetTime);
    EXPECT_EQ(rig.backend.log.back(), "show formend");
    EXPECT_EQ(rig.program.opts.EndAcknowledged, 1);
    EXPECT_TRUE(zg.TimerGetTime.enabled);
    EXPECT_EQ(zg.LabelCount.caption, U"1");
    // The count and the judged picture prove that nothing was reset.
    EXPECT_EQ(zg.ImageZg[0].picture, Right(10004));
}

TEST(FormZgNumbers, TheNumberIsReadFromCharacters16To20) {
    struct Case {
        std::u32string line;
        int number;
    } cases[] = {
        {U"\\picture\\other\\10004.GIF", 10004},
        {U"\\picture\\other\\10217.GIF", 10217},
        {U"\\picture\\OTHER\\10093.gif", 10093},
        {U"\\picture\\other\\1009", 1009},  // shorter than twenty characters
        {U"\\picture\\other\\", 0},
        {U"\\picture\\other\\x0001.GIF", 0},
        {U"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FormZg::NumberOf(c.line), c.number);
}

}  // namespace
