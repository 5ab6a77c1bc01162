#pragma once
// Shows, unloads and ends: the screen life cycle shared by every back end.
#include <vector>

namespace qm {

class Form;

// What a back end does when the model changes: create or destroy a window,
// bring it to the front, move it with the mouse, stop the program.
class IWindowBackend {
public:
    virtual ~IWindowBackend() = default;
    virtual void Shown(Form& form) = 0;     // after Load (first show) or when shown again
    virtual void Unloaded(Form& form) = 0;  // the window goes away
    virtual void Drag(Form& form) = 0;      // move the window with the pressed left button
    virtual void Ended() = 0;               // stop at once
};

class WindowManager {
public:
    explicit WindowManager(IWindowBackend& backend) : backend_(backend) {}

    // Modeless show: an unloaded screen rebuilds its controls, then runs Load.
    void Show(Form& form);
    void Unload(Form& form);
    void Drag(Form& form);
    void End();

    bool Ended() const { return ended_; }
    const std::vector<Form*>& LoadedForms() const { return loaded_; }

private:
    IWindowBackend& backend_;
    std::vector<Form*> loaded_;
    bool ended_ = false;
};

}  // namespace qm
