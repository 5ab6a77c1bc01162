#include "app/Screens.h"

#include "app/FormEnd.h"
#include "app/FormMain.h"
#include "app/FormPre.h"
#include "drills/words/Formjm.h"

namespace qm {

AppScreens::AppScreens(Program& p) : p_(p) {
    forms_[ScreenId::FormPre] = std::make_unique<FormPre>(p);
    forms_[ScreenId::FormMain] = std::make_unique<FormMain>(p);
    forms_[ScreenId::formend] = std::make_unique<formend>(p);
    forms_[ScreenId::Formjm] = std::make_unique<Formjm>(p);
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
