#include "app/Screens.h"

#include "app/FormEnd.h"
#include "app/FormMain.h"
#include "app/FormPre.h"
#include "drills/articles/Formwz.h"
#include "drills/chars/FormDz.h"
#include "drills/chars/FormDznan.h"
#include "drills/game/FormGame.h"
#include "drills/radicals/FormZg.h"
#include "drills/radicals/FormZgge.h"
#include "drills/shortcodes/Formjm.h"
#include "drills/words/FormCi.h"
#include "drills/words/FormCiMore.h"
#include "windows/FormHelp.h"
#include "windows/FormLookup.h"
#include "windows/FormOption.h"
#include "windows/FormOwn.h"
#include "windows/FormRecord.h"

namespace qm {

namespace {

template <class T>
std::unique_ptr<Form> Make(Program& p) {
    return std::make_unique<T>(p);
}

// One row a screen, kept one to a line so that adding a screen is one line.
// clang-format off
constexpr ScreenEntry kScreens[] = {
    {ScreenId::FormPre, Make<FormPre>},
    {ScreenId::FormMain, Make<FormMain>},
    {ScreenId::formend, Make<formend>},
    {ScreenId::FormOption, Make<FormOption>},
    {ScreenId::FormHelp, Make<FormHelp>},
    {ScreenId::FormDz, Make<FormDz>},
    {ScreenId::FormDznan, Make<FormDznan>},
    {ScreenId::Formjm, Make<Formjm>},
    {ScreenId::FormCi, Make<FormCi>},
    {ScreenId::FormCiMore, Make<FormCiMore>},
    {ScreenId::Formwz, Make<Formwz>},
    {ScreenId::FormGame, Make<FormGame>},
    {ScreenId::FormZg, Make<FormZg>},
    {ScreenId::FormZgge, Make<FormZgge>},
    {ScreenId::FormRecord, Make<FormRecord>},
    {ScreenId::FormLookup, Make<FormLookup>},
    {ScreenId::FormOwn, Make<FormOwn>},
};
// clang-format on

}  // namespace

std::span<const ScreenEntry> ScreenTable() { return kScreens; }

AppScreens::AppScreens(Program& p) : p_(p) {
    for (const ScreenEntry& e : kScreens) forms_[e.id] = e.make(p);
    p.screens = this;
}

AppScreens::~AppScreens() {
    if (p_.screens == this) p_.screens = nullptr;
}

Form* AppScreens::Get(ScreenId id) {
    auto it = forms_.find(id);
    return it == forms_.end() ? nullptr : it->second.get();
}

}  // namespace qm
