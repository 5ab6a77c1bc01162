#pragma once
// What the drill-screen tests share: the rig with every screen on a small
// program folder on disk, and what a learner reads off a drill screen (where
// the pointer is, the figures).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/PracticeScreen.h"
#include "platform/headless/Headless.h"
#include "platform/record/PracticeRecord.h"
#include "support/AppRig.h"
#include "support/ListedRecord.h"
#include "support/ProgramFolder.h"

namespace qm::testing {

// The rig on a folder that `make` fills; the clock at 9:30:00 and every
// line draw d = 6, so that every line is taken, in file order.
class DrillTest : public ::testing::Test {
protected:
    DrillTest(const std::string& name, const std::function<void(ProgramFolder&)>& make)
        : folder(name), rig(Filled(folder, make), Files::Disk) {}
    void SetUp() override {
        rig.clock.Set(9, 30, 0);
        rig.random.fallback = 0.5;
    }
    // A tick at h:m:s of a timed test on the shortest limit whose end dialog
    // was confirmed: once past the limit, the end-of-practice reset.
    void TickAfterTheEndDialog(PracticeScreen& s, int h, int m, int sec) {
        rig.program.opts.TimeLimitChoice = 0;
        rig.program.opts.EndAcknowledged = 1;
        rig.clock.Set(h, m, sec);
        headless::Tick(s, s.TimerGetTime);
    }

    ProgramFolder folder;
    AppRig rig;

private:
    static std::filesystem::path Filled(ProgramFolder& f, const std::function<void(ProgramFolder&)>& make) {
        make(f);
        return f.Path();
    }
};

// The one cell with the pointer under it, or -1; two pointers fail the test.
inline int PointerAt(const ControlArray<Image>& pointers) {
    int at = -1;
    for (int i = 0; i < pointers.Count(); ++i)
        if (!pointers[i].picture.empty()) {
            EXPECT_EQ(at, -1) << "two pointers";
            at = i;
        }
    return at;
}

// The count, wrong and accuracy captions; with the time caption after them.
inline std::vector<std::u32string> Figures(const PracticeScreen& s) {
    return {s.LabelCount.caption, s.LabelErr.caption, s.LabelPercent.caption};
}
inline std::vector<std::u32string> FiguresAndTime(const PracticeScreen& s) {
    return {s.LabelCount.caption, s.LabelErr.caption, s.LabelPercent.caption, s.LabelTime.caption};
}

// Real Wubi-86 codes of ten characters, stored by code and then by frequency,
// and three lines of 24 of them, each starting with a character of its own,
// for the screens that read a line of characters (short codes, the game).
inline const std::vector<DictRow> kShortCodeRows = {
    {"工", "a"},    {"式", "aa"},  {"工", "aaa"},  {"工", "aaaa"}, {"式", "aad"},  {"式", "aaad"},
    {"节", "ab"},   {"节", "abj"}, {"基", "adwf"}, {"斟", "adwf"}, {"地", "f"},    {"地", "fb"},
    {"地", "fbn"},  {"一", "g"},   {"五", "gg"},   {"王", "ggg"},  {"王", "gggg"}, {"五", "ggh"},
    {"五", "gghg"}, {"一", "ggl"}, {"一", "ggll"}, {"事", "gk"},   {"事", "gkv"},  {"事", "gkvh"},
};
inline const std::string kCharLine1 = "事工式节一五王地基斟事工式节一五王地基斟事工式节";
inline const std::string kCharLine2 = "工式节一五王地基斟事工式节一五王地基斟事工式节一";
inline const std::string kCharLine3 = "五王地基斟事工式节一五王地基斟事工式节一五王地基";

// A folder with that dictionary and the three lines as the practice file `file`.
inline std::function<void(ProgramFolder&)> CharLinesIn(const std::string& file) {
    return [file](ProgramFolder& f) {
        f.WriteDictionary(kShortCodeRows);
        f.WriteText(file, {kCharLine1, kCharLine2, kCharLine3});
    };
}

}  // namespace qm::testing
