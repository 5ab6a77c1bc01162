// The learner model and the choice of the adaptive drill's portions, driven
// by scripted histories of hand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AdaptivePlan.h"
#include "core/LearnerModel.h"
#include "core/Lexicon.h"
#include "platform/Encoding.h"

namespace qm {
namespace {

using learner::kDayMs;

// The 40 most frequent characters with their Wubi-86 codes, in the
// dictionary's order of frequency.
const std::vector<std::pair<char32_t, std::vector<std::string>>> kRanked = {
    {U'一', {"g", "ggl", "ggll"}},
    {U'是', {"j", "jgh", "jghu"}},
    {U'人', {"w", "wwww"}},
    {U'了', {"b", "bnh"}},
    {U'不', {"gi", "gii", "i"}},
    {U'在', {"d", "dhf", "dhfd"}},
    {U'有', {"def", "e"}},
    {U'大', {"dd", "dddd"}},
    {U'中', {"k", "kh", "khk"}},
    {U'国', {"l", "lgy", "lgyi"}},
    {U'和', {"t", "tkg"}},
    {U'为', {"o", "yl", "yly", "ylyi"}},
    {U'这', {"p", "yp", "ypi"}},
    {U'上', {"h", "hhg", "hhgg"}},
    {U'他', {"wb", "wbn"}},
    {U'个', {"wh", "whj"}},
    {U'地', {"f", "fb", "fbn"}},
    {U'年', {"rh", "rhfk"}},
    {U'来', {"go", "goi"}},
    {U'我', {"q", "trn", "trnt"}},
    {U'会', {"wf", "wfc", "wfcu"}},
    {U'以', {"c", "nyw", "nywy"}},
    {U'到', {"gc", "gcfj"}},
    {U'时', {"jf", "jfy"}},
    {U'要', {"s", "sv", "svf"}},
    {U'出', {"bm", "bmk"}},
    {U'的', {"r", "rqy", "rqyy"}},
    {U'生', {"tg", "tgd"}},
    {U'学', {"ip", "ipb", "ipbf"}},
    {U'说', {"yu", "yuk", "yukq"}},
    {U'道', {"uthp"}},
    {U'民', {"n", "na", "nav"}},
    {U'家', {"pe", "peu"}},
    {U'子', {"bb", "bbb", "bbbb"}},
    {U'也', {"bn", "bnhn"}},
    {U'成', {"dn", "dnn", "dnnt"}},
    {U'行', {"tf", "tfhh"}},
    {U'下', {"gh", "ghi"}},
    {U'们', {"wu", "wun"}},
    {U'于', {"gf", "gfk"}},
};

constexpr std::int64_t kStart = 1'700'000'000'000;  // a Tuesday, 22:13 UTC

std::u32string Ranked(std::size_t i) { return std::u32string(1, kRanked[i].first); }

// A learner typing, with a clock that moves on by each hand-in's time.
struct Learner {
    LearnerModel model{[](std::int64_t ms) { return ms / kDayMs; }};
    Lexicon lexicon;
    std::int64_t now = kStart;

    Learner() {
        for (const auto& [c, codes] : kRanked) lexicon.AddRanked(c, codes);
    }
    // Right with the full code, or wrong with the full code's last letter changed.
    void Type(const std::u32string& text, bool right, std::int64_t ms = 1200) {
        now += ms;
        const auto codes = lexicon.KnownCodesOf(text);
        std::string letters = codes.empty() ? std::string("aaaa") : codes.back();
        if (!right) letters.back() = letters.back() == 'a' ? 'b' : 'a';
        model.Learn({now, ms, text, letters, NearestCode(codes, letters), right});
    }
    void TypeFirst(std::size_t count, bool right = true, std::int64_t ms = 1200) {
        for (std::size_t i = 0; i < count; ++i) Type(Ranked(i), right, ms);
    }
    void Wait(double days) { now += static_cast<std::int64_t>(days * kDayMs); }
    PortionPlan Plan() { return PlanPortion(model, lexicon, now); }
};

bool Has(const PortionPlan& plan, std::u32string_view text, PickKind kind) {
    return std::any_of(plan.picks.begin(), plan.picks.end(),
                       [&](const Pick& p) { return p.text == text && p.kind == kind; });
}
bool Has(const PortionPlan& plan, std::u32string_view text) {
    return std::any_of(plan.picks.begin(), plan.picks.end(), [&](const Pick& p) { return p.text == text; });
}

TEST(AdaptivePlan, ALearnerWithNoRecordGetsTheMostFrequentCharactersFirst) {
    Learner l;
    const PortionPlan plan = l.Plan();
    ASSERT_EQ(plan.picks.size(), 24u);
    for (std::size_t i = 0; i < plan.picks.size(); ++i) {
        EXPECT_EQ(plan.picks[i].text, Ranked(i)) << i;
        EXPECT_EQ(plan.picks[i].kind, PickKind::New) << i;
    }
    EXPECT_EQ(U32ToUtf8(plan.MixLine()), "复习 0 · 新字 24");
}

// A step of a scripted history of one character, 的.
enum class Step { Miss, Slow, Hit, UnknownTime, DueNow, NotInPortion, OutOfReviews, Wait1, Wait2, Wait3 };

struct ReviewCase {
    const char* what;
    std::vector<Step> steps;
};

TEST(AdaptivePlan, ItemsMissedOrSlowComeBackAtTheNextPortionThenAtGrowingIntervals) {
    using enum Step;
    const ReviewCase cases[] = {
        {"a miss comes back at once, then after 1, 3 and 7 days, then leaves the reviews",
         {Miss, DueNow, Hit, NotInPortion, Wait1, DueNow, Hit, Wait2, NotInPortion, Wait1, DueNow, Hit, Wait3, Wait3,
          NotInPortion, Wait1, DueNow, Hit, OutOfReviews}},
        {"a slow hand-in counts as a miss", {Slow, DueNow, Hit, NotInPortion, Wait1, DueNow}},
        {"a miss between the reviews starts them over",
         {Miss, Hit, Wait1, DueNow, Hit, Miss, DueNow, Hit, NotInPortion, Wait1, DueNow}},
        {"a slow review starts them over", {Miss, Hit, Wait1, Slow, DueNow, Hit, NotInPortion}},
        {"typed again before it is due, it keeps its interval",
         {Miss, Hit, Hit, Hit, NotInPortion, Wait1, DueNow, Hit, Wait1, NotInPortion}},
        {"a right hand-in of unknown time moves it on like a fast one", {Miss, UnknownTime, Wait1, DueNow}},
    };
    const std::u32string de = U"的";
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        Learner l;
        l.TypeFirst(5);  // a few known characters beside it
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            switch (c.steps[i]) {
                case Miss: l.Type(de, false); break;
                case Slow: l.Type(de, true, 4000); break;
                case Hit: l.Type(de, true); break;
                case UnknownTime: l.Type(de, true, 0); break;
                case DueNow: EXPECT_TRUE(Has(l.Plan(), de, PickKind::Review)); break;
                case NotInPortion: EXPECT_FALSE(Has(l.Plan(), de)); break;
                case OutOfReviews: EXPECT_FALSE(l.model.Find(de)->InReview()); break;
                case Wait1: l.Wait(1.01); break;
                case Wait2: l.Wait(2); break;
                case Wait3: l.Wait(3); break;
            }
        }
    }
}

TEST(AdaptivePlan, NewCharactersComeOnlyWhileRecentAccuracyAndSpeedAreGood) {
    struct Case {
        const char* what;
        int wrongInFour;  // of every four hand-ins of known characters
        std::int64_t ms;
        int expectedNew;
    } cases[] = {
        {"right and fast", 0, 1200, adaptive::kNewPerPortion},
        {"one in four wrong", 1, 1200, 0},
        {"right but slow", 0, 2600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Learner l;
        l.TypeFirst(24);
        for (int round = 0; round < 2; ++round)
            for (std::size_t i = 0; i < 24; ++i) l.Type(Ranked(i), static_cast<int>(i % 4) >= c.wrongInFour, c.ms);
        const PortionPlan plan = l.Plan();
        EXPECT_EQ(plan.Count(PickKind::New), c.expectedNew);
        // New ones are the most frequent not met yet; the rest is known.
        for (int i = 0; i < c.expectedNew; ++i)
            EXPECT_TRUE(Has(plan, Ranked(24 + static_cast<std::size_t>(i)), PickKind::New));
        EXPECT_EQ(plan.Cells().size(), 24u);
    }
    // Too few hand-ins of known characters to judge by: new ones come.
    Learner beginner;
    beginner.TypeFirst(24, false);
    EXPECT_EQ(beginner.Plan().Count(PickKind::New), adaptive::kNewPerPortion);
}

TEST(AdaptivePlan, WeakKeysTakeMoreCellsTheMoreOftenTheyWereMissed) {
    // Typed over and over, now and then missed at the G of their code.
    const std::u32string missedAtG[] = {U"一", U"是", U"国"};
    int lastWeak = -1;
    for (int missEvery : {0, 10, 3}) {
        SCOPED_TRACE(missEvery);
        Learner l;
        l.TypeFirst(kRanked.size());
        for (int n = 0; n < 60; ++n) {
            const std::u32string& c = missedAtG[static_cast<std::size_t>(n) % std::size(missedAtG)];
            const bool miss = missEvery > 0 && n % missEvery == 0;
            const auto codes = l.lexicon.KnownCodesOf(c);
            std::string letters = codes.back();
            if (miss) letters[letters.find('g')] = 'h';
            l.now += 1200;
            l.model.Learn({l.now, 1200, c, letters, NearestCode(codes, letters), !miss});
        }
        const PortionPlan plan = l.Plan();
        const int weak = plan.Count(PickKind::Weak);
        if (missEvery == 0) {
            EXPECT_EQ(weak, 0);
            EXPECT_EQ(U32ToUtf8(plan.MixLine()).find("弱键"), std::string::npos);
        } else {
            EXPECT_GT(weak, lastWeak);
            EXPECT_LE(weak, adaptive::kMostWeakCells);
            EXPECT_EQ(plan.weakKeys, "g");
            EXPECT_NE(U32ToUtf8(plan.MixLine()).find(" · 弱键 G " + std::to_string(weak)), std::string::npos)
                << U32ToUtf8(plan.MixLine());
            for (const Pick& p : plan.picks)
                if (p.kind == PickKind::Weak) {
                    const auto codes = l.lexicon.KnownCodesOf(p.text);
                    EXPECT_TRUE(std::any_of(codes.begin(), codes.end(), [](const std::string& code) {
                        return code.find('g') != std::string::npos;
                    })) << U32ToUtf8(p.text);
                }
        }
        EXPECT_EQ(plan.Cells().size(), 24u);
        lastWeak = weak;
    }
}

TEST(LearnerModel, AMissIsChargedToTheKeyWhereTheLettersLeftTheCode) {
    struct Case {
        const char* what;
        std::vector<std::string> codes;
        std::string letters;
        char missed;  // 0: none
    } cases[] = {
        {"a wrong letter inside the code", {"l", "lgy", "lgyi"}, "lgyo", 'i'},
        {"letters past a short code were meant for the longer one", {"gi", "gii", "i"}, "gio", 'i'},
        {"a wrong first letter", {"f", "fb", "fbn"}, "v", 'f'},
        {"handed in short", {"r", "rqy", "rqyy"}, "rq", 'y'},
        {"the whole code with the wrong candidate", {"l", "lgy", "lgyi"}, "lgyi", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LearnerModel model;
        model.Learn({kStart, 1500, U"字", c.letters, NearestCode(c.codes, c.letters), false});
        int misses = 0;
        for (char k = 'a'; k <= 'y'; ++k) misses += model.Key(k).misses;
        EXPECT_EQ(misses, c.missed ? 1 : 0);
        if (c.missed) {
            EXPECT_EQ(model.Key(c.missed).misses, 1);
        }
    }
    LearnerModel model;
    model.Learn({kStart, 900, U"的", "rqyy", "", true});
    EXPECT_EQ(model.Key('r').uses, 1);
    EXPECT_EQ(model.Key('y').uses, 2);
    EXPECT_EQ(model.Key('y').misses, 0);
}

TEST(LearnerModel, CountsCommonCharactersRightThreeTimesInARowUnderTwoSecondsDayByDay) {
    Learner l;
    const std::u32string de = U"的";
    l.Type(de, true);
    l.Type(de, true, 1900);
    l.Type(de, true, 0);  // time unknown: no step towards mastery
    EXPECT_EQ(l.model.MasteredCommon(), 0);
    EXPECT_EQ(l.model.NearestToMastery(3), std::vector<std::u32string>{de});
    l.Type(de, true);
    EXPECT_EQ(l.model.MasteredCommon(), 1);
    l.Type(U"中国", true);  // words are not counted
    l.Type(U"中国", true);
    l.Type(U"中国", true);
    EXPECT_EQ(l.model.MasteredCommon(), 1);
    const std::int64_t firstDay = l.now / kDayMs;
    l.Wait(1);
    l.Type(de, true, 2100);  // slow: no longer mastered
    EXPECT_EQ(l.model.MasteredCommon(), 0);
    const std::vector<DayMastery> days = l.model.MasteryByDay();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].day, firstDay);
    EXPECT_EQ(days[0].mastered, 1);
    EXPECT_EQ(days[1].day, firstDay + 1);
    EXPECT_EQ(days[1].mastered, 0);

    // Nearest first: the longer streak, then the faster.
    l.Type(U"一", true, 1500);
    l.Type(U"一", true, 1500);
    l.Type(U"是", true, 1000);
    l.Type(U"人", true, 1800);
    EXPECT_EQ(l.model.NearestToMastery(2), (std::vector<std::u32string>{U"一", U"是"}));
}

TEST(Lexicon, GB2312LevelOneHoldsTheCommonCharacters) {
    const std::vector<char32_t>& level1 = Gb2312Level1();
    ASSERT_EQ(level1.size(), 3755u);
    EXPECT_EQ(level1.front(), U'啊');
    EXPECT_EQ(level1.back(), U'座');
    EXPECT_TRUE(InGb2312Level1(U'的'));
    EXPECT_FALSE(InGb2312Level1(U'亍'));  // the first of level 2
    EXPECT_FALSE(InGb2312Level1(U'a'));
}

}  // namespace
}  // namespace qm
