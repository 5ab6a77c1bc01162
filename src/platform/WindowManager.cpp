/*
 * Keeps the list of loaded forms and tells the back end of each life-cycle change. After End every
 * call does nothing: Show and Drag check ended_, and Unload finds every form marked unloaded.
 */
#include "platform/WindowManager.h"

#include <algorithm>

#include "platform/Form.h"

namespace qm {

void WindowManager::Show(Form& form) {
    if (ended_) return;
    form.SetWindowManager(this);
    if (!form.loaded_) {
        form.RestoreDesign();
        form.loaded_ = true;
        loaded_.push_back(&form);
        form.Load();
        if (ended_ || !form.loaded_) return;  // Load may end the program or unload itself
    }
    backend_.Shown(form);
}

void WindowManager::Unload(Form& form) {
    if (!form.loaded_) return;
    form.Unload();
    form.loaded_ = false;
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &form), loaded_.end());
    if (!ended_) backend_.Unloaded(form);
}

void WindowManager::Drag(Form& form) {
    if (!ended_ && form.loaded_) backend_.Drag(form);
}

void WindowManager::End() {
    if (ended_) return;
    ended_ = true;
    // Marked unloaded without calling Unload, so End never runs any form's Unload.
    for (Form* f : loaded_) f->loaded_ = false;
    loaded_.clear();
    backend_.Ended();
}

}  // namespace qm
