/*
 * Builds the frame data for every practice screen once and answers lookups into it. Nav, Group and
 * Leaving make navigation button specs, and Header fills the per-screen fields. NavRules and
 * GroupRules then stamp press and release behaviour onto the non-group and group buttons. Later
 * per-button edits must come after those stamps, because the stamps overwrite them. MakeFrames
 * assembles eight frames, AllFrames keeps them in a function-local static built on first use, and
 * FrameOf finds one by screen id.
 */
#include "frame/FrameLayout.h"

#include <algorithm>
#include <stdexcept>

namespace qm {

namespace {

// Section names shared by screen headings and by the buttons of other screens that lead to those
// sections, so a heading and the button pointing at it always carry the same text.
const std::u32string kZg = U"字根练习", kDz = U"单字练习", kJm = U"五笔简码", kCi = U"五笔词汇", kWz = U"五笔文章",
                     kGame = U"打字游戏";

// With a target the button leaves for another screen on click; with std::nullopt the click runs
// the screen's own drill through GroupClick.
NavButtonSpec Nav(std::string name, std::u32string label, int top, int selectNo, std::optional<ScreenId> target) {
    NavButtonSpec b;
    b.name = std::move(name);
    b.label = std::move(label);
    b.top = top;
    b.selectNo = selectNo;
    b.target = target;
    return b;
}

// A group button has no target, so its click starts the drill named by `drill`, which is a file
// name or a kind word such as "adaptive" or "own".
NavButtonSpec Group(std::string name, std::u32string label, int top, int selectNo, std::string drill = {}) {
    NavButtonSpec b = Nav(std::move(name), std::move(label), top, selectNo, std::nullopt);
    b.group = true;
    b.drill = std::move(drill);
    return b;
}

// Turns an existing button into one that leaves for `target` and may set a hand-over value first.
// Every other field is kept, so a former group button still has group = true. GroupNames still
// lists it and GroupRules still stamp it, but WireNavButton checks `target` first, so its click
// now leaves instead of running its drill.
NavButtonSpec Leaving(NavButtonSpec b, ScreenId target, HandoverValue sets = HandoverValue::None,
                      std::int16_t value = 0) {
    b.target = target;
    b.sets = sets;
    b.value = value;
    return b;
}

// What sets a screen's frame apart, besides its buttons.
FrameSpec Header(ScreenId id, std::string formName, std::u32string caption, std::u32string title,
                 std::u32string listTitle, int titleTop, std::string background, bool holdsDictionary,
                 std::string selectFolder, std::string selectPrefix) {
    // Fields not set here keep their defaults (bottomWidth 1380, checkLeft 8520, checkEnabled
    // true, statsTop 390, idleTop 1650, no code or hint field). Callers fill nav and bottom
    // afterwards.
    FrameSpec f;
    f.id = id;
    f.formName = std::move(formName);
    f.caption = std::move(caption);
    f.title = std::move(title);
    f.listTitle = std::move(listTitle);
    f.titleTop = titleTop;
    f.background = std::move(background);
    f.holdsDictionary = holdsDictionary;
    f.selectFolder = std::move(selectFolder);
    f.selectPrefix = std::move(selectPrefix);
    return f;
}

// The names are returned in nav order. They serve as MouseDown's empty list, so pressing one
// button clears every group highlight on the screen.
std::vector<std::string> GroupNames(const FrameSpec& f) {
    std::vector<std::string> names;
    for (const auto& b : f.nav)
        if (b.group) names.push_back(b.name);
    return names;
}

// Navigation buttons: MouseDown empties `empties` and shows its own highlight, MouseUp as given.
void NavRules(FrameSpec& f, const std::vector<std::string>& empties, UpAction up) {
    // Group buttons are skipped. All three press and release fields are overwritten, so any
    // earlier per-button tweak is lost.
    for (auto& b : f.nav) {
        if (b.group) continue;
        b.downEmpties = empties;
        b.downShowsOwn = true;
        b.up = up;
    }
}

// The mirror of NavRules for group buttons only. It also overwrites all three fields, which is why
// single-button exceptions are written after it.
void GroupRules(FrameSpec& f, const std::vector<std::string>& empties, bool showOwn, UpAction up) {
    for (auto& b : f.nav) {
        if (!b.group) continue;
        b.downEmpties = empties;
        b.downShowsOwn = showOwn;
        b.up = up;
    }
}

// Returns a reference into f.nav, which stays valid only while f.nav is not resized. A misspelt
// name throws logic_error from MakeFrames, and so from the first AllFrames call.
NavButtonSpec& Button(FrameSpec& f, std::string_view name) {
    for (auto& b : f.nav)
        if (b.name == name) return b;
    throw std::logic_error("no button " + std::string(name) + " on " + f.formName);
}

// upPicture is read only when `up` is ShowOwn. Callers leave it empty otherwise.
BottomButtonSpec Bottom(std::string name, std::string rest, std::optional<std::string> down, UpAction up,
                        std::string upPicture = {}) {
    return BottomButtonSpec{std::move(name), std::move(rest), std::move(down), up, std::move(upPicture)};
}

// Rest pictures are shown by LoadFrame. The pressed variants are passed per screen, and Formjm
// spells them with a lower-case "_down".
const std::string kSelect = "\\picture\\button\\Select.GIF", kHelp = "\\picture\\button\\Help.GIF",
                  kExit = "\\picture\\button\\Exit.GIF";

// Bottom buttons whose MouseDown shows the pressed picture and MouseUp empties it.
std::vector<BottomButtonSpec> BottomEmptyingUp(const std::string& exitName) {
    return {Bottom("ImageOption", kSelect, "\\picture\\button\\Select_Down.GIF", UpAction::EmptyOwn),
            Bottom("ImageHelp", kHelp, "\\picture\\button\\Help_Down.GIF", UpAction::EmptyOwn),
            Bottom(exitName, kExit, "\\picture\\button\\Exit_Down.GIF", UpAction::EmptyOwn)};
}

// Shared by FormZg and FormZgge, which differ only in which group buttons leave. The narrower
// bottom buttons and the disabled check box set these two screens apart from the others.
FrameSpec MakeZg(ScreenId id, std::string formName) {
    FrameSpec f = Header(id, std::move(formName), U"字根练习", kZg, U"字根", 1530, "\\picture\\form\\formzg.bmp", false,
                         "\\picture\\001\\", "Select_0");
    f.nav = {
        Group("ImageZg1", U"单笔画", 1875, 3, "zg01.txt"),   Group("ImageZg2", U"字根口诀", 2220, 4, "zg05.txt"),
        Group("ImageZg3", U"键名字根", 2565, 5, "zg02.txt"), Group("ImageZg4", U"成字字根", 2910, 6, "zg03.txt"),
        Group("ImageZg5", U"字根键位", 3270, 7, "zg04.txt"), Nav("ImageDz", kDz, 3615, 8, ScreenId::FormDz),
        Nav("ImageJm", kJm, 3960, 9, ScreenId::Formjm),      Nav("ImageCi", kCi, 4305, 10, ScreenId::FormCi),
        Nav("ImageWz", kWz, 4650, 11, ScreenId::Formwz),     Nav("ImageGame", kGame, 4995, 12, ScreenId::FormGame)};
    f.bottomWidth = 1335;
    f.checkEnabled = false;
    return f;
}

// Each block builds one frame. FrameOf searches by id, so the order of the vector carries no
// meaning.
std::vector<FrameSpec> MakeFrames() {
    std::vector<FrameSpec> all;

    {
        FrameSpec f = MakeZg(ScreenId::FormZg, "FormZg");
        // ImageZg2 keeps its drill file and group flag, but its click now leaves for FormZgge.
        Button(f, "ImageZg2") = Leaving(Button(f, "ImageZg2"), ScreenId::FormZgge);
        auto group = GroupNames(f);
        // Every press empties all five group highlights. Navigation buttons show their own
        // highlight on press; group buttons show theirs only on release.
        NavRules(f, group, UpAction::ShowOwn);
        GroupRules(f, group, false, UpAction::ShowOwn);
        // Option and Exit restore their rest picture on release, while Help clears its picture
        // instead.
        f.bottom = {Bottom("ImageOption", kSelect, "\\picture\\button\\Select_Down.GIF", UpAction::ShowOwn, kSelect),
                    Bottom("ImageHelp", kHelp, "\\picture\\button\\Help_Down.GIF", UpAction::EmptyOwn),
                    Bottom("ImageExit", kExit, "\\picture\\button\\Exit_Down.GIF", UpAction::ShowOwn, kExit)};
        all.push_back(std::move(f));
    }
    {
        FrameSpec f = MakeZg(ScreenId::FormZgge, "FormZgge");
        // The roles here are swapped: the other four group buttons return to FormZg and hand over
        // the button's number as RadicalSet. For example, ImageZg4 sets handover.RadicalSet = 4
        // before FormZg loads; 2 is skipped because ImageZg2 is this screen's own drill.
        for (auto [name, set] : {std::pair{"ImageZg1", 1}, {"ImageZg3", 3}, {"ImageZg4", 4}, {"ImageZg5", 5}}) {
            NavButtonSpec& b = Button(f, name);
            b = Leaving(b, ScreenId::FormZg, HandoverValue::RadicalSet, static_cast<std::int16_t>(set));
        }
        // ImageZg2 is the only highlighted group button here, so it is the only one pressing needs
        // to empty.
        NavRules(f, {"ImageZg2"}, UpAction::ShowOwn);
        GroupRules(f, {"ImageZg2"}, true, UpAction::ShowOwn);
        // GroupRules just set showOwn to true for all group buttons. This must follow it so that
        // ImageZg2 alone shows nothing on press.
        Button(f, "ImageZg2").downShowsOwn = false;
        // With no pressed picture and no release action, these buttons keep their rest pictures
        // throughout a click.
        f.bottom = {Bottom("ImageOption", kSelect, std::nullopt, UpAction::Nothing),
                    Bottom("ImageHelp", kHelp, std::nullopt, UpAction::Nothing),
                    Bottom("ImageExit", kExit, std::nullopt, UpAction::Nothing)};
        all.push_back(std::move(f));
    }
    // Shared by FormDz and FormDznan. The code and hint fields make PracticeScreen declare
    // Labelbm, Labeljm and LabelAnswer.
    auto makeDz = [](ScreenId id, std::string formName, std::u32string listTitle) {
        FrameSpec f = Header(id, std::move(formName), U"单字练习", kDz, std::move(listTitle), 1875,
                             "\\picture\\form\\formdz.bmp", true, "\\picture\\002\\", "Select_0");
        f.nav = {
            Nav("ImageZg", kZg, 1530, 2, ScreenId::FormZg),      Group("ImageDz1", U"字根提示", 2220, 4, "Dzzg.txt"),
            Group("ImageDz2", U"拆分提示", 2565, 5, "Dzfh.txt"), Group("ImageDz3", U"识别码", 2910, 6, "Dzsb.txt"),
            Group("ImageDz4", U"易混字", 3270, 7, "Dzyh.txt"),   Group("ImageDz5", U"难拆字", 3615, 8, "Dznan.txt"),
            Nav("ImageJm", kJm, 3960, 9, ScreenId::Formjm),      Nav("ImageCi", kCi, 4305, 10, ScreenId::FormCi),
            Nav("ImageWz", kWz, 4650, 11, ScreenId::Formwz),     Nav("ImageGame", kGame, 4995, 12, ScreenId::FormGame)};
        f.bottom = BottomEmptyingUp("ImageExit");
        f.codeField = FieldSpec{3180, 5970, 1095, 345};
        f.hintField = FieldSpec{5250, 6030, 3795, 315};
        return f;
    };
    {
        FrameSpec f = makeDz(ScreenId::FormDz, "FormDz", U"单字");
        // ImageDz5 keeps its drill but leaves for FormDznan.
        Button(f, "ImageDz5") = Leaving(Button(f, "ImageDz5"), ScreenId::FormDznan);
        auto group = GroupNames(f);
        // Unlike on the radical screens, a navigation button here clears its highlight on release.
        NavRules(f, group, UpAction::EmptyOwn);
        GroupRules(f, group, false, UpAction::ShowOwn);
        all.push_back(std::move(f));
    }
    {
        FrameSpec f = makeDz(ScreenId::FormDznan, "FormDznan", U"难字");
        // A little left of and below the single-character screen's, inside
        // the field the shared background draws.
        f.codeField->left = 3090;
        f.codeField->top = 6000;
        // Buttons 1 to 4 go back to FormDz with their number as DzKind. For example, ImageDz3 sets
        // handover.DzKind = 3.
        for (std::int16_t k = 1; k <= 4; ++k) {
            NavButtonSpec& b = Button(f, "ImageDz" + std::to_string(k));
            b = Leaving(b, ScreenId::FormDz, HandoverValue::DzKind, k);
        }
        // ImageDz5 is this screen's own drill, the only highlight that a press empties.
        NavRules(f, {"ImageDz5"}, UpAction::EmptyOwn);
        GroupRules(f, {"ImageDz5"}, true, UpAction::EmptyOwn);
        // These two lines must follow GroupRules, which set showOwn true and up EmptyOwn for every
        // group button. ImageDz5 alone now shows nothing on press and its highlight on release.
        Button(f, "ImageDz5").downShowsOwn = false;
        Button(f, "ImageDz5").up = UpAction::ShowOwn;
        all.push_back(std::move(f));
    }
    {
        // This screen uses the lower-case prefix "select_0". HighlightOf gives
        // "\picture\003\select_005.GIF" for ImageJm1 (selectNo 5). selectNo skips 4, the slot of
        // the heading at titleTop 2190.
        FrameSpec f = Header(ScreenId::Formjm, "Formjm", U"五笔简码", kJm, U"简码", 2190, "\\picture\\form\\formjm.bmp",
                             true, "\\picture\\003\\", "select_0");
        f.nav = {Nav("ImageZg", kZg, 1500, 2, ScreenId::FormZg),
                 Nav("ImageDz", kDz, 1845, 3, ScreenId::FormDz),
                 Group("ImageJm1", U"一级简码", 2535, 5, "jianma1.txt"),
                 Group("ImageJm2", U"二级简码", 2880, 6, "jianma2.txt"),
                 Group("ImageJm3", U"三级简码", 3240, 7, "jianma3.txt"),
                 Group("ImageNoJm", U"无简码", 3585, 8, "nojianma.txt"),
                 Group("ImageHz1500", U"常用1500字", 3930, 9, "hz1500.txt"),
                 Group("ImageZn", U"智能练习", 4275, 10, "adaptive"),
                 Nav("ImageCi", kCi, 4620, 11, ScreenId::FormCi),
                 Nav("ImageWz", kWz, 4965, 12, ScreenId::Formwz),
                 Nav("ImageGame", kGame, 5310, 13, ScreenId::FormGame)};
        auto group = GroupNames(f);
        NavRules(f, group, UpAction::ShowOwn);
        // Must follow NavRules, which set downShowsOwn to true for every navigation button.
        Button(f, "ImageWz").downShowsOwn = false;
        GroupRules(f, group, false, UpAction::ShowOwn);
        f.bottom = {Bottom("ImageOption", kSelect, "\\picture\\button\\Select_down.GIF", UpAction::ShowOwn, kSelect),
                    Bottom("ImageHelp", kHelp, "\\picture\\button\\Help_down.GIF", UpAction::ShowOwn, kHelp),
                    Bottom("ImageEsc", kExit, "\\picture\\button\\Exit_down.GIF", UpAction::ShowOwn, kExit)};
        f.codeField = FieldSpec{3240, 6000, 915, 375};
        f.hintField = FieldSpec{5220, 6030, 3795, 375};
        all.push_back(std::move(f));
    }
    // Shared by FormCi and FormCiMore. Navigation buttons empty all four word-group highlights on
    // press and do nothing on release. The group-button rules are set per screen afterwards.
    auto makeCi = [](ScreenId id, std::string formName, std::u32string caption, std::u32string listTitle) {
        FrameSpec f = Header(id, std::move(formName), std::move(caption), kCi, std::move(listTitle), 2565,
                             "\\picture\\form\\formci.bmp", true, "\\picture\\004\\", "Select_0");
        f.nav = {Nav("ImageZg", kZg, 1530, 2, ScreenId::FormZg),
                 Nav("ImageDz", kDz, 1875, 3, ScreenId::FormDz),
                 Nav("ImageJm", kJm, 2220, 4, ScreenId::Formjm),
                 Group("ImageCi2", U"二字词组", 2910, 6, "Ci2.txt"),
                 Group("ImageCi3", U"三字词组", 3270, 7, "Ci3.txt"),
                 Group("ImageCi4", U"四字词组", 3622, 8, "Ci4.txt"),
                 Group("ImageCimore", U"多字词汇", 3960, 9, "Cimore.txt"),
                 Nav("ImageWz", kWz, 4305, 10, ScreenId::Formwz),
                 Nav("ImageGame", kGame, 4650, 11, ScreenId::FormGame)};
        f.checkLeft = 8580;
        f.statsTop = 389;
        f.bottom = BottomEmptyingUp("ImageEsc");
        f.codeField = FieldSpec{3240, 5988, 915, 374};
        // The hint line is low: a smaller size keeps whole lines of candidates inside it.
        f.hintField = FieldSpec{5250, 6017, 3795, 285, 9.75};
        NavRules(f, {"ImageCi2", "ImageCi3", "ImageCi4", "ImageCimore"}, UpAction::Nothing);
        return f;
    };
    {
        FrameSpec f = makeCi(ScreenId::FormCi, "FormCi", U"", U"词组");
        // ImageCimore keeps its drill but leaves for FormCiMore.
        Button(f, "ImageCimore") = Leaving(Button(f, "ImageCimore"), ScreenId::FormCiMore);
        // Only the three short-word buttons are emptied on a group press, because ImageCimore
        // leaves this screen rather than staying highlighted on it.
        GroupRules(f, {"ImageCi2", "ImageCi3", "ImageCi4"}, false, UpAction::ShowOwn);
        // bottom[0] is ImageOption. Overriding BottomEmptyingUp's EmptyOwn means releasing it
        // leaves whatever its press showed.
        f.bottom[0].up = UpAction::Nothing;
        all.push_back(std::move(f));
    }
    {
        FrameSpec f = makeCi(ScreenId::FormCiMore, "FormCiMore", U"五笔词汇", U"多字词");
        // Each short-word button returns to FormCi with its word length. For example, ImageCi3
        // sets handover.WordStartLength = 3.
        for (std::int16_t n = 2; n <= 4; ++n) {
            NavButtonSpec& b = Button(f, "ImageCi" + std::to_string(n));
            b = Leaving(b, ScreenId::FormCi, HandoverValue::WordStartLength, n);
        }
        // ImageCimore is this screen's own drill, so a group press empties it and clears the
        // pressed button on release. The following line makes ImageCimore itself show its
        // highlight on release instead.
        GroupRules(f, {"ImageCimore"}, false, UpAction::EmptyOwn);
        Button(f, "ImageCimore").up = UpAction::ShowOwn;
        all.push_back(std::move(f));
    }
    {
        FrameSpec f = Header(ScreenId::Formwz, "Formwz", U"五笔文章", kWz, U"文章", 2925, "\\picture\\form\\formwz.bmp",
                             true, "\\picture\\005\\", "Select_0");
        // HighlightOf follows selectNo, not list order, so ImageOwn (12) and ImageGame (11) use
        // pictures in the reverse of their top-to-bottom order.
        f.nav = {Nav("ImageZg", kZg, 1545, 2, ScreenId::FormZg),       Nav("ImageDz", kDz, 1890, 3, ScreenId::FormDz),
                 Nav("ImageJm", kJm, 2235, 4, ScreenId::Formjm),       Nav("ImageCi", kCi, 2580, 5, ScreenId::FormCi),
                 Group("ImageJoke", U"幽默小品", 3270, 7, "set0"),     Group("ImageMy", U"美文欣赏", 3622, 8, "set1"),
                 Group("ImageTs", U"唐诗", 3960, 9, "set2"),           Group("ImageSc", U"宋词", 4311, 10, "set3"),
                 Group("ImageOwn", U"自选文章", 4660, 12, "own"),      Nav("ImageGame", kGame, 5005, 11, ScreenId::FormGame)};
        auto group = GroupNames(f);
        NavRules(f, group, UpAction::ShowOwn);
        // Here group buttons also show their own highlight on press, right after the press has
        // emptied all of them.
        GroupRules(f, group, true, UpAction::ShowOwn);
        f.checkLeft = 8550;
        f.codeField = FieldSpec{3120, 5970, 1125, 375};
        f.hintField = FieldSpec{5220, 6030, 3825, 315};
        f.bottom = {Bottom("ImageOption", kSelect, "\\picture\\button\\Select_Down.GIF", UpAction::ShowOwn, kSelect),
                    Bottom("ImageHelp", kHelp, "\\picture\\button\\Help_Down.GIF", UpAction::EmptyOwn),
                    Bottom("ImageExit", kExit, "\\picture\\button\\Exit_Down.GIF", UpAction::EmptyOwn)};
        all.push_back(std::move(f));
    }
    return all;
}

}  // namespace

// Pads selectNo below 10 with a zero. With folder "\picture\001\" and prefix "Select_0", selectNo
// 3 gives "\picture\001\Select_003.GIF" and 12 gives "\picture\001\Select_012.GIF".
std::string FrameSpec::HighlightOf(const NavButtonSpec& b) const {
    std::string nn = (b.selectNo < 10 ? "0" : "") + std::to_string(b.selectNo);
    return selectFolder + selectPrefix + nn + ".GIF";
}

// Returns a pointer into nav, or nullptr when no button has that name.
const NavButtonSpec* FrameSpec::Find(std::string_view name) const {
    for (const auto& b : nav)
        if (b.name == name) return &b;
    return nullptr;
}

// Each key's slot is its letter minus 'A'. The three rows hold 10 + 9 + 6 = 25 letters and leave
// out Z, whose slot 25 would fall outside the array, so each slot is filled exactly once. For
// example, 'S' is slot 18, at left 5100 and top 6150; every key is 315 by 285.
std::array<ControlPlace, kRadicalKeys> RadicalKeyboard() {
    struct Row {
        int top;
        std::string_view letters;
        std::array<int, 10> lefts;
    };
    constexpr Row rows[] = {{5850, "QWERTYUIOP", {4590, 4920, 5280, 5640, 5970, 6330, 6690, 7050, 7410, 7740}},
                            {6150, "ASDFGHJKL", {4740, 5100, 5430, 5790, 6150, 6510, 6840, 7200, 7560}},
                            {6480, "XCVBNM", {5250, 5610, 5970, 6300, 6660, 7020}}};
    std::array<ControlPlace, kRadicalKeys> keys{};
    for (const Row& r : rows)
        for (std::size_t i = 0; i < r.letters.size(); ++i)
            keys[static_cast<std::size_t>(r.letters[i] - 'A')] = {r.lefts[i], r.top, 315, 285};
    return keys;
}

std::span<const FrameSpec> AllFrames() {
    // As a function-local static, MakeFrames runs on the first call only. The returned span points
    // into this vector and stays valid until the program ends.
    static const std::vector<FrameSpec> frames = MakeFrames();
    return frames;
}

// A linear search. Screens with no frame here, such as FormMain or FormGame, throw logic_error.
const FrameSpec& FrameOf(ScreenId id) {
    for (const auto& f : AllFrames())
        if (f.id == id) return f;
    throw std::logic_error("screen without a practice frame");
}

}  // namespace qm
