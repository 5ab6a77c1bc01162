#pragma once
// A screen: a window with a background picture and the controls it owns. A
// screen object lives for the whole run; its controls are rebuilt from their
// design values every time it is shown after being unloaded.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"

namespace qm {

class WindowManager;

struct FormState {
    std::u32string caption;
    std::string picture;  // background, relative to the program folder
    std::string icon;
    int width = 9600, height = 7200;  // twips
    bool borderless = true;
    bool showInTaskbar = false;
    bool centred = true;
    int left = 0, top = 0;  // twips, used when not centred
    // Takes text as well as keys: the system's input method and the clipboard
    // (the back end hands both to TextInput).
    bool acceptsText = false;
};

class Form : public FormState {
public:
    explicit Form(std::string name) : name_(std::move(name)) {}
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    bool Loaded() const { return loaded_; }

    // Events a screen may handle.
    virtual void Load() {}
    virtual void Unload() {}
    // A window over this screen handed it values to act on (Program::own, say).
    virtual void TakeHandover() {}
    virtual void KeyPress(int /*keyAscii*/) {}
    virtual void KeyDown(int /*keyCode*/, int /*shift*/) {}
    virtual void KeyUp(int /*keyCode*/, int /*shift*/) {}
    // Text committed by the input method or pasted, on a window that accepts text.
    virtual void TextInput(const std::u32string& /*text*/) {}
    // MouseDown on the window background; borderless windows drag with the left button.
    virtual void MouseDownOnForm(int button, int shift, int x, int y);

    // Pointer input as the back ends deliver it, in twips of the form. The
    // control pressed receives MouseUp wherever the button is released, and
    // Click only when it is released over that control with the left button.
    void DispatchMouseDown(int button, int shift, int x, int y);
    void DispatchMouseUp(int button, int shift, int x, int y);
    void DispatchKeyPress(int keyAscii);
    void DispatchKeyDown(int keyCode, int shift);
    void DispatchKeyUp(int keyCode, int shift);
    void DispatchTextInput(const std::u32string& text);

    Control* ControlAt(int x, int y);
    const std::vector<Control*>& Controls() const { return controls_; }
    // Writes outside the bounds of each control array, by array name.
    std::vector<std::pair<std::string, long>> OutsideWrites() const;
    const std::vector<Timer*>& Timers() const { return timers_; }

    void SetWindowManager(WindowManager* wm) { windows_ = wm; }
    WindowManager* Windows() const { return windows_; }

protected:
    // Declaring controls: call from the constructor; the values set afterwards
    // in the constructor are the design values.
    Image& DeclareImage(Image& img, std::string name, int left, int top, int width, int height);
    Label& DeclareLabel(Label& lbl, std::string name, int left, int top, int width, int height);
    Plot& DeclarePlot(Plot& plot, std::string name, int left, int top, int width, int height);
    Timer& DeclareTimer(Timer& tmr, std::string name, int interval, bool enabled);
    template <class T>
    void DeclareArray(ControlArray<T>& arr, const std::string& name, int count) {
        arr.items_.assign(static_cast<std::size_t>(count), T{});
        arrays_.push_back({name, [&arr] { return arr.OutsideWrites(); }});
        for (int i = 0; i < count; ++i) {
            T& c = arr.items_[static_cast<std::size_t>(i)];
            c.name = name;
            c.index = i;
            controls_.push_back(&c);
        }
    }
    // Call at the end of the constructor: records every design value.
    void SaveDesign();

private:
    friend class WindowManager;
    void RestoreDesign();

    std::string name_;
    bool loaded_ = false;
    FormState design_;
    std::vector<Control*> controls_;
    std::vector<Timer*> timers_;
    std::vector<std::pair<std::string, std::function<long()>>> arrays_;
    Control* pressed_ = nullptr;
    WindowManager* windows_ = nullptr;
};

}  // namespace qm
