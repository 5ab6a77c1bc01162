// The screen table as a whole: every screen a button leads to is built,
// each button's drill is the one it starts, screens hold the dictionary as their frame says,
// and every screen's controls are named once and lie inside its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/FormMain.h"
#include "app/Screens.h"
#include "frame/FrameLayout.h"
#include "frame/PracticeScreen.h"
#include "platform/headless/Headless.h"
#include "support/AppRig.h"
#include "support/ProgramFolder.h"

using namespace qm;
using qm::testing::AppRig;
using qm::testing::Files;
using qm::testing::ProgramFolder;

namespace {

bool Registered(ScreenId id) {
    const auto table = ScreenTable();
    return std::any_of(table.begin(), table.end(), [id](const ScreenEntry& e) { return e.id == id; });
}

// Where the buttons of every screen lead: the frames' navigation bars and the
// main menu's cards, options and help.
std::set<ScreenId> Targets() {
    std::set<ScreenId> targets = {ScreenId::Formjm,   ScreenId::FormGame, ScreenId::FormRecord,
                                  ScreenId::FormOption, ScreenId::FormHelp, ScreenId::formend, ScreenId::FormLookup};
    for (const FrameSpec& f : AllFrames()) {
        targets.insert(f.id);
        for (const NavButtonSpec& b : f.nav)
            if (b.target) targets.insert(*b.target);
    }
    return targets;
}

TEST(ScreenTable, EveryTargetIsBuiltOnce) {
    for (ScreenId id : Targets()) EXPECT_TRUE(Registered(id)) << "screen " << static_cast<int>(id) << " is not built";
    std::set<ScreenId> seen;
    for (const ScreenEntry& e : ScreenTable())
        EXPECT_TRUE(seen.insert(e.id).second) << "twice: " << static_cast<int>(e.id);
}

TEST(ScreenTable, EachScreenMadeIsTheOneItsFrameNames) {
    AppRig rig;
    for (const ScreenEntry& e : ScreenTable()) {
        Form* form = rig.screens.Get(e.id);
        ASSERT_NE(form, nullptr);
        for (const FrameSpec& f : AllFrames()) {
            if (f.id == e.id) {
                EXPECT_EQ(form->Name(), f.formName);
            }
        }
    }
}

// The screens that work with codes hold the dictionary open from their Load
// on; the others never open it.
TEST(ScreenTable, AfterShowTheDictionaryIsOpenExactlyWhereTheScreenHoldsIt) {
    const std::set<ScreenId> holders = {ScreenId::FormDz,     ScreenId::FormDznan, ScreenId::Formjm,  ScreenId::FormCi,
                                        ScreenId::FormCiMore, ScreenId::Formwz,    ScreenId::FormGame};
    ProgramFolder folder("qm-screen-table");
    folder.WriteDictionary({{"工", "a"}});
    AppRig rig(folder.Path(), Files::Disk);
    for (const ScreenEntry& e : ScreenTable()) {
        if (e.id == ScreenId::FormPre) continue;
        Form& form = *rig.screens.Get(e.id);
        rig.program.dict.CodeDb.Close();
        rig.windows.Show(form);
        EXPECT_EQ(rig.program.dict.CodeDb.IsOpen(), holders.count(e.id) == 1) << form.Name();
        for (const FrameSpec& f : AllFrames()) {
            if (f.id == e.id) {
                EXPECT_EQ(f.holdsDictionary, holders.count(e.id) == 1) << f.formName;
            }
        }
        rig.windows.Unload(form);
    }
}

// The progress window names a drill by the frame's button that starts it:
// pressing the button starts the drill of that name, here or on the screen
// it leads to.
TEST(ScreenTable, EveryButtonStartsTheDrillItsFrameNames) {
    ProgramFolder folder("qm-screen-drills");
    folder.WriteDictionary({{"工", "a"}});
    for (const FrameSpec& f : AllFrames())
        for (const NavButtonSpec& b : f.nav) {
            if (b.drill.empty()) continue;
            AppRig rig(folder.Path(), Files::Disk);
            auto& screen = dynamic_cast<PracticeScreen&>(*rig.screens.Get(f.id));
            rig.windows.Show(screen);
            qm::headless::Click(screen, screen.Nav(b.name));
            if (b.drill == "own") {
                // The own text is chosen first: its button opens the window that
                // takes it, and the drill starts from there.
                EXPECT_TRUE(rig.screens.Get(ScreenId::FormOwn)->Loaded()) << f.formName << " " << b.name;
                continue;
            }
            EXPECT_EQ(rig.program.sitting.drill, b.drill) << f.formName << " " << b.name;
        }
}

// Every practice screen leads back to the main menu through the seal at the
// top of its column, leaving as a navigation button does: the sitting ended,
// the dictionary closed, the menu shown before the screen goes. Idle, it says
// what to do.
TEST(ScreenTable, EveryPracticeScreensSealLeadsToTheMainMenu) {
    ProgramFolder folder("qm-screen-seal");
    folder.WriteDictionary({{"工", "a"}});
    for (const FrameSpec& f : AllFrames()) {
        AppRig rig(folder.Path(), Files::Disk);
        auto& screen = dynamic_cast<PracticeScreen&>(*rig.screens.Get(f.id));
        rig.windows.Show(screen);
        rig.backend.log.clear();
        qm::headless::Click(screen, screen.ImageSeal);
        EXPECT_EQ(rig.backend.log, (std::vector<std::string>{"show FormMain", "unload " + f.formName})) << f.formName;
        EXPECT_FALSE(rig.program.dict.CodeDb.IsOpen()) << f.formName;
    }
}

TEST(ScreenTable, ControlsAreNamedOnceAndLieInsideTheirWindow) {
    AppRig rig;
    for (const ScreenEntry& e : ScreenTable()) {
        Form& form = *rig.screens.Get(e.id);
        std::set<std::pair<std::string, int>> names;
        for (const Control* c : form.Controls()) {
            EXPECT_TRUE(names.emplace(c->name, c->index).second) << form.Name() << ": " << c->name << " twice";
            const ControlGeometry& g = c->Geometry();
            EXPECT_TRUE(g.left >= 0 && g.top >= 0 && g.left + g.width <= form.width && g.top + g.height <= form.height)
                << form.Name() << ": " << c->name << "(" << c->index << ") at " << g.left << "," << g.top;
        }
    }
}

}  // namespace
