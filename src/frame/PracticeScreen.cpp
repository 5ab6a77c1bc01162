/*
 * Builds one practice screen's controls from its FrameSpec: navigation images, the three bottom
 * buttons, the seal, the check box, the statistics labels, the code, hint and answer labels where
 * the frame has those fields, the lookup and record tools, and a one-second timer. The mouse
 * handlers capture references to specs held by frame_, so those specs must outlive the images.
 * LoadFrame resets the pictures and opens the code database, StartDrill and StartClock begin
 * timing, and DrillTick advances the answer countdown, speed and timed test each second. Every
 * exit goes through LeaveFor, which ends the sitting, writes the record and closes the database
 * before switching windows.
 */
#include "frame/PracticeScreen.h"

#include <algorithm>
#include <stdexcept>

#include "core/Stats.h"
#include "frame/Sequences.h"
#include "frame/SplitDiagram.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

// The answer line sits this far above the hint line, in twips, between it and
// the practice area.
constexpr int kAnswerRise = 450;
constexpr int kAnswerHeight = 330;
constexpr Color kAnswerInk = Color::Hex(theme::kAnswer);
// The idle prompt: across the practice area, near its left edge.
constexpr int kIdleLeft = 2250, kIdleWidth = 6900, kIdleHeight = 420;

}  // namespace

// FrameOf throws for an id that has no frame, so only the screens listed in FrameLayout can be
// built.
PracticeScreen::PracticeScreen(Program& p, ScreenId id) : Form(FrameOf(id).formName), p_(p), frame_(FrameOf(id)) {
    caption = frame_.caption;
    width = 9600;
    height = 7200;
    icon = "\\picture\\login\\logo.ico";

    // Images are created in nav order and kept in nav_, so Nav(name) can find them when a press
    // must empty highlights.
    for (const NavButtonSpec& b : frame_.nav) {
        auto img = std::make_unique<Image>();
        DeclareImage(*img, b.name, kNavLeft, b.top, kNavWidth, kNavHeight);
        WireNavButton(*img, b);
        nav_.push_back(std::move(img));
    }
    // Bottom specs are matched by position (option, help, exit), and every frame in FrameLayout
    // supplies three. The control name comes from the spec, so on some screens the third button is
    // declared "ImageEsc".
    Image* bottom[3] = {&ImageOption, &ImageHelp, &ImageExit};
    for (int i = 0; i < 3; ++i) {
        const BottomButtonSpec& spec = frame_.bottom[static_cast<std::size_t>(i)];
        DeclareImage(*bottom[i], spec.name, kBottomLeft, kBottomTops[i], frame_.bottomWidth, kBottomHeight);
        WireBottomButton(*bottom[i], spec);
    }
    // WireBottomButton sets only MouseDown and MouseUp, so the clicks are wired here.
    ImageOption.Click = [this] { ShowOver(p_, ScreenId::FormOption); };
    ImageHelp.Click = [this] { ShowOver(p_, ScreenId::FormHelp); };
    ImageExit.Click = [this] { ExitSequence(p_, *this, frame_.holdsDictionary); };

    DeclareImage(ImageSeal, "ImageSeal", kSealLeft, kSealTop, kSealSize, kSealSize);
    ImageSeal.Click = [this] {
        // If the screen registry has no main menu, the click does nothing.
        if (Form* menu = p_.screens->Get(ScreenId::FormMain)) LeaveFor(*menu);
    };

    DeclareImage(ImageCheck, "ImageCheck", frame_.checkLeft, kCheckTop, kCheckSize, kCheckSize);
    ImageCheck.Click = [this] { SwitchTimedTest(); };

    Label* stats[4] = {&LabelTime, &LabelCount, &LabelErr, &LabelPercent};
    const char* names[4] = {"LabelTime", "LabelCount", "LabelErr", "LabelPercent"};
    for (int i = 0; i < 4; ++i) {
        Label& l = DeclareLabel(*stats[i], names[i], kStatLefts[i], frame_.statsTop, kStatWidth, kStatHeight);
        l.fontName = "MS Sans Serif";
        l.fontSize = 8.25;
        l.transparent = true;
    }
    // Labelbm and Labeljm are declared only where the frame defines their fields, which the
    // radical screens never do.
    const std::pair<Label*, const std::optional<FieldSpec>*> fields[2] = {{&Labelbm, &frame_.codeField},
                                                                          {&Labeljm, &frame_.hintField}};
    for (auto [label, field] : fields) {
        if (!*field) continue;
        const FieldSpec& f = **field;
        DeclareLabel(*label, label == &Labelbm ? "Labelbm" : "Labeljm", f.left, f.top, f.width, f.height);
        label->fontName = "MS Sans Serif";
        label->fontSize = f.fontSize;
        label->transparent = true;
    }
    if (frame_.hintField) {
        const FieldSpec& h = *frame_.hintField;
        // The answer sits kAnswerRise above the hint. On FormDz the hint top 6030 puts the answer
        // at 5580 to 5910. The split picture's bottom is aligned with that bottom and shifted left
        // of the hint.
        Label& a = DeclareLabel(LabelAnswer, "LabelAnswer", h.left, h.top - kAnswerRise, h.width, kAnswerHeight);
        a.fontName = "MS Sans Serif";
        a.fontSize = 10.5;
        a.foreColor = kAnswerInk;
        a.transparent = true;
        a.Click = [this] { OpenLookup(p_, answerItem_); };
        const int bottom = h.top - kAnswerRise + kAnswerHeight;
        DeclareImage(ImageAnswerSplit, "ImageAnswerSplit", h.left - kAnswerSplitShift, bottom - kAnswerSplitHeight,
                     kAnswerSplitWidth, kAnswerSplitHeight);
        ImageAnswerSplit.Click = [this] { OpenLookup(p_, answerItem_); };
    }
    DeclareImage(ImageLookup, "ImageLookup", kLookupLeft, kToolTop, kLookupWidth, kToolHeight);
    DeclareImage(ImageRecord, "ImageRecord", kRecordLeft, kToolTop, kRecordWidth, kToolHeight);
    // Both tool images show their pressed picture on press and clear it on release.
    for (auto [img, down] : {std::pair{&ImageLookup, kLookupDown}, std::pair{&ImageRecord, kRecordDown}}) {
        img->MouseDown = [img, down](int, int, int, int) { img->Show(down); };
        img->MouseUp = [img](int, int, int, int) { img->Clear(); };
    }
    // Opened from the button, the lookup starts empty rather than on the last judged item.
    ImageLookup.Click = [this] { OpenLookup(p_, {}); };
    ImageRecord.Click = [this] {
        if (Form* record = p_.screens->Get(ScreenId::FormRecord)) LeaveFor(*record);
    };
    // Just under the check box: 360 + 195 + 15 = 570 twips.
    Label& left = DeclareLabel(LabelLeft, "LabelLeft", frame_.checkLeft, kCheckTop + kCheckSize + 15, 1000, 225);
    left.fontName = "MS Sans Serif";
    left.fontSize = 8.25;
    left.foreColor = kAnswerInk;
    left.transparent = true;
    Label& idle = DeclareLabel(LabelIdle, "LabelIdle", kIdleLeft, frame_.idleTop, kIdleWidth, kIdleHeight);
    idle.fontSize = 14;
    idle.foreColor = colors::kInkSoft;
    idle.transparent = true;
    idle.enabled = false;  // a click goes through to what lies beneath
    // Ticks every 1000 ms and starts disabled; StartClock switches it on.
    DeclareTimer(TimerGetTime, "TimerGetTime", 1000, false);
    TimerGetTime.Tick = [this] { DrillTick(); };
}

// Throws invalid_argument for a name outside this frame's navigation buttons, such as a misspelt
// entry in a downEmpties list.
Image& PracticeScreen::Nav(std::string_view name) {
    for (auto& img : nav_)
        if (img->name == name) return *img;
    throw std::invalid_argument("no navigation button " + std::string(name));
}

// The highlight path is computed once. Clearing before showing matters when a button's own name is
// in its downEmpties list, as on Formwz: its highlight is emptied with the others, then shown
// again.
void PracticeScreen::WireNavButton(Image& img, const NavButtonSpec& spec) {
    const std::string own = frame_.HighlightOf(spec);
    img.MouseDown = [this, &img, &spec, own](int, int, int, int) {
        for (const std::string& name : spec.downEmpties) Nav(name).Clear();
        if (spec.downShowsOwn) img.Show(own);
    };
    img.MouseUp = [&img, &spec, own](int, int, int, int) {
        if (spec.up == UpAction::ShowOwn) img.Show(own);
        if (spec.up == UpAction::EmptyOwn) img.Clear();
    };
    // Any button with a target leaves, including group buttons that Leaving retargeted. The others
    // start their drill.
    img.Click = [this, &spec] {
        if (spec.target)
            Leave(spec);
        else
            GroupClick(spec);
    };
}

void PracticeScreen::WireBottomButton(Image& img, const BottomButtonSpec& spec) {
    img.MouseDown = [&img, &spec](int, int, int, int) {
        if (spec.down) img.Show(*spec.down);
    };
    img.MouseUp = [&img, &spec](int, int, int, int) {
        if (spec.up == UpAction::ShowOwn) img.Show(spec.upPicture);
        if (spec.up == UpAction::EmptyOwn) img.Clear();
    };
}

// When the target is absent from the registry, it returns before setting the hand-over value. The
// value is set before LeaveFor so the target screen can read it when it loads.
void PracticeScreen::Leave(const NavButtonSpec& button) {
    Form* target = p_.screens->Get(*button.target);
    if (!target) return;  // that screen is not part of this build yet
    switch (button.sets) {
        case HandoverValue::DzKind: p_.handover.DzKind = button.value; break;
        case HandoverValue::RadicalSet: p_.handover.RadicalSet = button.value; break;
        case HandoverValue::WordStartLength: p_.handover.WordStartLength = button.value; break;
        case HandoverValue::None: break;
    }
    LeaveFor(*target);
}

// The sitting is ended and the record written while this screen is still current. The dictionary
// is closed only where LoadFrame opened it. The target is shown before this screen unloads.
void PracticeScreen::LeaveFor(Form& target) {
    EndSitting(p_);
    WriteRecord(p_);
    if (frame_.holdsDictionary) CloseCodeDb(p_);
    p_.PlayClick();
    p_.sv.windows.Show(target);
    p_.sv.windows.Unload(*this);
}

void PracticeScreen::KeyDown(int keyCode, int /*shift*/) {
    // The answer item is passed only while its countdown runs; otherwise the lookup opens empty.
    if (keyCode == kLookupKeyCode) OpenLookup(p_, answerTicks_ > 0 ? answerItem_ : std::u32string{});
}

// Runs on every load, so each visit starts with the timed test off and an unchecked box. The drill
// is first noted with an empty source.
void PracticeScreen::LoadFrame() {
    picture = frame_.background;
    icon = "\\picture\\login\\logo.ico";
    for (int i = 0; i < 3; ++i) {
        Image* img = i == 0 ? &ImageOption : i == 1 ? &ImageHelp : &ImageExit;
        img->Show(frame_.bottom[static_cast<std::size_t>(i)].restPicture);
    }
    ImageCheck.Show("\\picture\\other\\check.GIF");
    ImageCheck.enabled = frame_.checkEnabled;
    st.TimedTest = TimedTest::Off;
    st.CheckState = 0;
    NoteDrill(p_, Name(), {});
    if (frame_.holdsDictionary) OpenCodeDb(p_);
    // Idle until a drill starts (StartClock takes the prompt away).
    LabelIdle.caption = kIdlePrompt;
}

void PracticeScreen::SetStartTimeNow() {
    const TimeOfDay now = p_.sv.clock.Now();
    st.StartHour = static_cast<std::int16_t>(now.hour);
    st.StartMinute = static_cast<std::int16_t>(now.minute);
    st.StartSecond = static_cast<std::int16_t>(now.second);
}

// Re-notes the drill with its actual source file, restarts the start time and clears the idle
// prompt.
void PracticeScreen::StartClock() {
    NoteDrill(p_, Name(), st.SourceFile);
    SetStartTimeNow();
    TimerGetTime.enabled = true;
    LabelIdle.caption.clear();
}

// The clock starts before the previous sitting is ended and the figures and labels are blanked.
void PracticeScreen::StartDrill() {
    StartClock();
    EndSitting(p_);
    ResetFigures(p_);
    BlankStatistics();
}

// A nonzero CheckState means the timed test is on, so a click turns it off. With the test off,
// ShowTimeLeft gets limit 0 and clears LabelLeft.
void PracticeScreen::SwitchTimedTest() {
    p_.PlayClick();
    if (st.CheckState != 0) {
        ImageCheck.Show("\\picture\\other\\check.GIF");
        st.CheckState = 0;
        st.TimedTest = TimedTest::Off;
    } else {
        st.CheckState = 1;
        ImageCheck.Show("\\picture\\other\\check@.GIF");
        st.TimedTest = TimedTest::On;
    }
    // The clock restarts from now; the timer is neither switched on nor off.
    SetStartTimeNow();
    TimedTestLastStep();
    ShowTimeLeft(st.TimedTest == TimedTest::On ? TimeLimitSeconds(p_.opts.TimeLimitChoice) : 0, 0);
}

void PracticeScreen::TimedTestLastStep() {
    UpdateElapsed(p_, st.StartHour, st.StartMinute, st.StartSecond);
    LabelTime.caption = p_.stats.SpeedText;
}

void PracticeScreen::BlankStatistics() {
    LabelTime.caption.clear();
    LabelCount.caption.clear();
    LabelErr.caption.clear();
    LabelPercent.caption.clear();
}

// With withSpeed false, LabelTime keeps its current text.
void PracticeScreen::CopyStatistics(bool withSpeed) {
    LabelCount.caption = p_.stats.CountText;
    LabelErr.caption = p_.stats.ErrText;
    LabelPercent.caption = p_.stats.PercentText;
    if (withSpeed) LabelTime.caption = p_.stats.SpeedText;
}

void PracticeScreen::ClearAnswer() {
    LabelAnswer.caption.clear();
    ImageAnswerSplit.Clear();
    answerItem_.clear();
    answerTicks_ = 0;
}

void PracticeScreen::ShowJudged(const std::u32string& target, bool right) {
    // A right answer yields no codes, and so does a target with none in the database. Either way
    // the answer line is cleared.
    std::vector<std::string> codes = right ? std::vector<std::string>{} : CodesOf(p_.dict.CodeDb, target);
    if (codes.empty()) {
        ClearAnswer();
        return;
    }
    answerItem_ = target;
    ImageAnswerSplit.Clear();
    // The split diagram is drawn only for single-character targets, only when split hints are on,
    // and only when the split library loads and knows the character.
    if (p_.opts.SplitHintOff == 0 && target.size() == 1)
        if (const SplitLibrary* library = p_.splits.Get(p_.sv.assets, p_.sv.reports))
            if (const CharacterSplit* split = library->Find(target[0]))
                ImageAnswerSplit.Draw(SplitDiagram(*split, BuiltInRadicals(), Px(ImageAnswerSplit.width),
                                                   Px(ImageAnswerSplit.height)));
    // The last code comes first. The first is appended after a dot only when it differs, so codes
    // {"a", "ab"} show "ab · a".
    std::u32string text = U"应为 " + target + U"  " + Utf8ToU32(codes.back());
    if (codes.front() != codes.back()) text += U" · " + Utf8ToU32(codes.front());
    LabelAnswer.caption = std::move(text);
    // DrillTick counts this down once per second and clears the answer at zero.
    answerTicks_ = kAnswerTicks;
}

void PracticeScreen::ShowTimeLeft(int limit, int elapsed) {
    if (limit == 0) {
        LabelLeft.caption.clear();
        return;
    }
    // Clamped at zero. With limit 600 and elapsed 75, 525 seconds are left, which shows as 8:45; 5
    // seconds show as ":05".
    const int left = std::max(0, limit - elapsed);
    const int seconds = left % 60;
    LabelLeft.caption = U"剩 " + NumberText(left / 60) + (seconds < 10 ? U":0" : U":") + NumberText(seconds);
}

void PracticeScreen::DrillTick() {
    // Only an active countdown is decremented, and reaching zero clears the answer.
    if (answerTicks_ > 0 && --answerTicks_ == 0) ClearAnswer();
    UpdateElapsed(p_, st.StartHour, st.StartMinute, st.StartSecond);
    LabelTime.caption = p_.stats.SpeedText;
    MusicTick(p_, 1.0f);
    const int limit = TimeLimitSeconds(p_.opts.TimeLimitChoice);
    ShowTimeLeft(st.TimedTest == TimedTest::On ? limit : 0, p_.stats.ElapsedSeconds);
    if (st.TimedTest != TimedTest::On) return;

    // Checking both limit and limit + 1 still catches the end when one tick's elapsed count skips
    // a second.
    if (limit != 0 && (p_.stats.ElapsedSeconds == limit || p_.stats.ElapsedSeconds == limit + 1)) {
        // The result is over the test's whole time, not up to its last hand-in.
        RefreshCaptions(p_);
        CopyStatistics(true);
        if (Form* end = p_.screens->Get(ScreenId::formend)) p_.sv.windows.Show(*end);
    }
    // The acknowledgement flag is set back to 0 here, so the reset to idle runs once per
    // acknowledgement and also stops the timer.
    if (!EndResetOnTick() || p_.opts.EndAcknowledged != 1) return;
    p_.opts.EndAcknowledged = 0;
    EndSitting(p_);
    ResetFigures(p_);
    BlankStatistics();
    ClearPracticeArea();
    LabelLeft.caption.clear();
    TimerGetTime.enabled = false;
    LabelIdle.caption = kIdlePrompt;
}

}  // namespace qm
