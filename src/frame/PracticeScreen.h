#pragma once
// The frame every practice screen shares: navigation bar, bottom buttons,
// timed-test check box, statistics row, code and hint lines, the one-second
// drill tick and the way a screen is left. A drill screen derives from it,
// declares its own controls, calls SaveDesign() at the end of its
// constructor, and writes only its own drill.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Program.h"
#include "frame/FrameLayout.h"
#include "platform/Form.h"

namespace qm {

// A practice screen's own drill values; they outlive unloading.
struct DrillState {
    std::int16_t ItemIndex = 0;  // the item to type next (a cell drill's cells keep their own)
    std::string SourceFile;
    std::int16_t StartHour = 0, StartMinute = 0, StartSecond = 0;
    qm::TimedTest TimedTest = qm::TimedTest::Off;
    std::int16_t CheckState = 0;  // 1 while the check box shows its tick
};

// What an idle practice screen says, pointing at the groups in its column.
inline constexpr std::u32string_view kIdlePrompt = U"← 选一组开始";

class PracticeScreen : public Form {
public:
    PracticeScreen(Program& p, ScreenId id);

    const FrameSpec& Frame() const { return frame_; }
    Image& Nav(std::string_view name);  // a navigation-bar button by name
    Image& ExitButton() { return ImageExit; }

    DrillState st;
    Image ImageOption, ImageHelp, ImageExit, ImageCheck;  // ImageExit is "ImageEsc" where the frame says so
    Image ImageSeal;  // the seal at the top of the side column: back to the main menu
    Label LabelTime, LabelCount, LabelErr, LabelPercent;
    Label Labelbm, Labeljm;  // code and hint lines, on the screens whose frame has them
    // Over the hint line, for a few seconds after a miss: what was to type and
    // its code. (Room to its left is kept for a split picture.)
    Label LabelAnswer;
    Label LabelLeft;  // under the check box while a timed test runs: the time left
    Label LabelIdle;  // while no drill runs: kIdlePrompt, pointing at the column's groups
    static constexpr int kAnswerTicks = 3;
    Timer TimerGetTime;

protected:
    // Background, icon, bottom-button and check-box pictures; timed test off;
    // the dictionary opened where the screen holds it.
    void LoadFrame();
    // Starts the drill clock from now and switches the timer on.
    void StartClock();
    // A drill started afresh: the clock from now, the figures reset, the four
    // statistics captions blank.
    void StartDrill();
    // The common one-second tick: elapsed time, speed caption, music, time
    // limit and, once the end dialog was confirmed, the end-of-practice reset.
    void DrillTick();
    void BlankStatistics();
    // The count captions after a judged item; with the speed too where the
    // screen refreshes it after every item.
    void CopyStatistics(bool withSpeed = false);
    // After a judged item: a miss shows what was to type and its codes, the
    // shortest and the full one (nothing for a text no code types); a right
    // item takes the answer away.
    void ShowJudged(const std::u32string& target, bool right);
    // The time left of a timed test of `limit` seconds after `elapsed` (nothing for 0).
    void ShowTimeLeft(int limit, int elapsed);

    // A group button that does not leave: the screen's own choice.
    virtual void GroupClick(const NavButtonSpec& /*button*/) {}
    // What the timed-test switch does last.
    virtual void TimedTestLastStep();
    // Clears the practice area at the end-of-practice reset.
    virtual void ClearPracticeArea() {}
    // Screens whose tick stops after the time limit leave this false.
    virtual bool EndResetOnTick() const { return true; }

    Program& p_;

private:
    void SetStartTimeNow();
    void Leave(const NavButtonSpec& button);
    // Leaves for `target` as a navigation button does: the sitting ended and
    // written, the dictionary closed, the click, the target shown, this screen unloaded.
    void LeaveFor(Form& target);
    void SwitchTimedTest();
    void WireNavButton(Image& img, const NavButtonSpec& spec);
    void WireBottomButton(Image& img, const BottomButtonSpec& spec);

    const FrameSpec& frame_;
    std::vector<std::unique_ptr<Image>> nav_;
    int answerTicks_ = 0;  // ticks the answer stays
};

}  // namespace qm
