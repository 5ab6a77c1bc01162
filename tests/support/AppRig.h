#pragma once
// The headless rig with every screen of the program.
#include "app/Screens.h"
#include "support/Rig.h"

namespace qm::testing {

struct AppRig : Rig {
    explicit AppRig(std::filesystem::path folder = "/qm-test", Files files = Files::Memory)
        : Rig(std::move(folder), files), screens(program) {}
    template <class T>
    T& Screen(ScreenId id) {
        return screens.As<T>(id);
    }
    AppScreens screens;
};

}  // namespace qm::testing
