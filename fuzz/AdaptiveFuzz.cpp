// The adaptive drill on any history of hand-ins: characters and words of a
// small ranking and texts outside it, any letters, codes or none, right or
// wrong, times that jump about. The learner model takes every hand-in, and
// the portion it plans fills at most its cells with characters the drill can
// offer: new ones never known before, weak keys that are keys, and a mix line
// that counts the picks.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/AdaptivePlan.h"
#include "core/LearnerModel.h"
#include "core/Lexicon.h"

using namespace qm;
using qm::fuzz::Require;

namespace {

struct Ranked {
    char32_t c;
    const char* code;
};
// The most frequent characters with their full codes.
constexpr Ranked kRanked[] = {{U'的', "rqyy"}, {U'一', "ggll"}, {U'是', "jghu"}, {U'了', "bnh"},  {U'不', "gii"},
                              {U'在', "dhfd"}, {U'有', "def"},  {U'人', "wwww"}, {U'这', "ypi"},  {U'中', "khk"},
                              {U'大', "dddd"}, {U'为', "ylyi"}, {U'上', "hhgg"}, {U'个', "whj"},  {U'国', "lgyi"},
                              {U'我', "trnt"}, {U'以', "nywy"}, {U'要', "svf"},  {U'他', "wbn"},  {U'时', "jfy"}};

Lexicon MakeLexicon() {
    Lexicon lexicon;
    for (const Ranked& r : kRanked) lexicon.AddRanked(r.c, {r.code});
    lexicon.AddCodes(U"中国", {"khlg"});
    lexicon.AddCodes(U"我们", {"trwu"});
    return lexicon;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Lexicon lexicon = MakeLexicon();
    static const std::u32string kOutside[] = {U"中国", U"我们", U"Ａ", U"，", U"龘", U""};
    qm::fuzz::Input in(data, size);
    LearnerModel model([](std::int64_t ms) { return ms / 86400000; });
    std::int64_t at = 1'700'000'000'000;
    while (!in.Empty()) {
        const std::uint8_t kind = in.Byte();
        const std::uint8_t pick = in.Byte();
        std::u32string target;
        std::string code;
        if (kind & 1) {
            const Ranked& r = kRanked[pick % std::size(kRanked)];
            target.assign(1, r.c);
            if (kind & 2) code = r.code;
        } else {
            target = kOutside[pick % std::size(kOutside)];
        }
        const std::string letters = in.Piece(6, ' ');
        // Times mostly moving on, now and then by days, or back.
        const std::uint8_t step = in.Byte();
        at += (kind & 4) ? -static_cast<std::int64_t>(step) * 1000 : static_cast<std::int64_t>(step) * 250;
        if (kind & 8) at += static_cast<std::int64_t>(step) * 86'400'000;
        const std::int64_t ms = (kind & 16) ? 0 : static_cast<std::int64_t>(in.Byte()) * 40;
        model.Learn({at, ms, target, letters, code, (kind & 32) != 0});
    }

    const int cells = 24;
    const PortionPlan plan = PlanPortion(model, lexicon, at, cells);
    const std::vector<std::u32string> shown = plan.Cells();
    Require(static_cast<int>(shown.size()) <= cells, "more characters than cells", std::to_string(shown.size()));
    for (const std::u32string& c : shown) Require(lexicon.RankOf(c[0]) >= 0, "a cell the drill cannot offer");
    for (const Pick& p : plan.picks) {
        Require(!p.text.empty(), "an empty pick");
        if (p.kind == PickKind::New) Require(model.Find(p.text) == nullptr, "a new pick that is known");
    }
    for (char k : plan.weakKeys) Require(k >= 'a' && k <= 'y', "a weak key that is no key");
    Require(plan.Count(PickKind::Review) + plan.Count(PickKind::New) + plan.Count(PickKind::Weak) ==
                static_cast<int>(plan.picks.size()),
            "the mix counts other picks");
    Require(plan.picks.empty() || !plan.MixLine().empty(), "picks without a mix line");
    Require(model.MasteredCommon() >= 0, "mastered fewer than none");
    return 0;
}
