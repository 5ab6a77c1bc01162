#include "platform/Form.h"

#include "platform/WindowManager.h"

namespace qm {

void Form::MouseDownOnForm(int button, int /*shift*/, int /*x*/, int /*y*/) {
    if (button == static_cast<int>(MouseButton::Left) && borderless && windows_) windows_->Drag(*this);
}

Control* Form::ControlAt(int x, int y) {
    // Later controls lie on top of earlier ones.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        const ControlGeometry& g = (*it)->Geometry();
        if (g.visible && g.enabled && g.Contains(x, y)) return *it;
    }
    return nullptr;
}

std::vector<std::pair<std::string, long>> Form::OutsideWrites() const {
    std::vector<std::pair<std::string, long>> out;
    for (const auto& [name, count] : arrays_) out.emplace_back(name, count());
    return out;
}

void Form::DispatchMouseDown(int button, int shift, int x, int y) {
    if (!loaded_) return;
    Control* c = ControlAt(x, y);
    if (!c) {
        pressed_ = nullptr;
        MouseDownOnForm(button, shift, x, y);
        return;
    }
    pressed_ = c;
    if (c->MouseDown) c->MouseDown(button, shift, x, y);
}

void Form::DispatchMouseUp(int button, int shift, int x, int y) {
    Control* c = pressed_;
    pressed_ = nullptr;
    if (!loaded_ || !c) return;
    if (c->MouseUp) c->MouseUp(button, shift, x, y);
    // MouseUp may have unloaded the screen or ended the program.
    if (!loaded_ || (windows_ && windows_->Ended())) return;
    const ControlGeometry& g = c->Geometry();
    if (button == static_cast<int>(MouseButton::Left) && g.visible && g.enabled && g.Contains(x, y) && c->Click)
        c->Click();
}

void Form::DispatchKeyPress(int keyAscii) {
    if (loaded_) KeyPress(keyAscii);
}
void Form::DispatchKeyDown(int keyCode, int shift) {
    if (loaded_) KeyDown(keyCode, shift);
}
void Form::DispatchKeyUp(int keyCode, int shift) {
    if (loaded_) KeyUp(keyCode, shift);
}
void Form::DispatchTextInput(const std::u32string& text) {
    if (loaded_ && acceptsText && !text.empty()) TextInput(text);
}

namespace {

// Names a drawn control, places it and adds it to the form's controls.
template <class T>
T& Place(std::vector<Control*>& controls, T& c, std::string name, int left, int top, int width, int height) {
    c.name = std::move(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    controls.push_back(&c);
    return c;
}

}  // namespace

Image& Form::DeclareImage(Image& img, std::string name, int left, int top, int width, int height) {
    return Place(controls_, img, std::move(name), left, top, width, height);
}

Label& Form::DeclareLabel(Label& lbl, std::string name, int left, int top, int width, int height) {
    return Place(controls_, lbl, std::move(name), left, top, width, height);
}

Plot& Form::DeclarePlot(Plot& plot, std::string name, int left, int top, int width, int height) {
    return Place(controls_, plot, std::move(name), left, top, width, height);
}

Timer& Form::DeclareTimer(Timer& tmr, std::string name, int interval, bool enabled) {
    tmr.name = std::move(name);
    tmr.interval = interval;
    tmr.enabled = enabled;
    timers_.push_back(&tmr);
    return tmr;
}

void Form::SaveDesign() {
    design_ = *this;
    for (Control* c : controls_) c->SaveDesign();
    for (Timer* t : timers_) t->SaveDesign();
}

void Form::RestoreDesign() {
    static_cast<FormState&>(*this) = design_;
    for (Control* c : controls_) c->RestoreDesign();
    for (Timer* t : timers_) t->RestoreDesign();
    pressed_ = nullptr;
}

}  // namespace qm
