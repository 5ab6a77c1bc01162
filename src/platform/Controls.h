#pragma once
// The controls a screen owns. Every control keeps the values it was designed
// with; showing an unloaded screen restores them before the screen's Load runs.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Sketch.h"

namespace qm {

inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded as the screens and their pictures place them.
inline int Px(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }

// Character codes of the keys the screens handle by name.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;

enum class MouseButton : int { None = 0, Left = 1, Right = 2, Middle = 4 };

class Form;

// Geometry in twips and the handlers every clickable control can carry.
struct ControlGeometry {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;

    bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

class Control {
public:
    virtual ~Control() = default;
    std::string name;
    int index = -1;  // position in a control array, -1 for a single control

    // Mouse handlers: button code, shift state, x and y in twips of the form.
    std::function<void(int button, int shift, int x, int y)> MouseDown;
    std::function<void(int button, int shift, int x, int y)> MouseUp;
    std::function<void()> Click;

    virtual const ControlGeometry& Geometry() const = 0;
    virtual void SaveDesign() = 0;
    virtual void RestoreDesign() = 0;
};

struct ImageState : ControlGeometry {
    std::string picture;  // path relative to the program folder; empty = no picture
    // Drawn across the control's box instead of a picture, where set.
    std::shared_ptr<const Sketch> sketch;
};

// A control whose state is a plain struct: the design is a copy of it, saved
// once the form is declared and put back when the form is unloaded.
template <class State>
class DesignedControl : public Control, public State {
public:
    const ControlGeometry& Geometry() const override { return *this; }
    void SaveDesign() override { design_ = *this; }
    void RestoreDesign() override { static_cast<State&>(*this) = design_; }

private:
    State design_;
};

class Image final : public DesignedControl<ImageState> {
public:
    // Loads a picture (path relative to the program folder). An unreadable
    // file simply shows nothing; the back end reports it.
    void Show(std::string path) {
        picture = std::move(path);
        sketch.reset();
    }
    // Shows shapes drawn at run time across the control's width and height.
    void Draw(std::shared_ptr<const Sketch> shapes) {
        picture.clear();
        sketch = std::move(shapes);
    }
    void Clear() {
        picture.clear();
        sketch.reset();
    }
};

enum class Alignment : int { Left = 0, Right = 1, Center = 2 };

struct LabelState : ControlGeometry {
    std::u32string caption;
    Color foreColor = Color::ButtonText();
    Color backColor = Color::Hex(theme::kWhite);
    bool transparent = true;
    Alignment alignment = Alignment::Left;
    std::string fontName = "MS Sans Serif";
    double fontSize = 8.25;  // points
    bool fontBold = false;
};

class Label final : public DesignedControl<LabelState> {};

// A chart of values over a row of points (sittings, say): lines against a
// left or a right axis from 0, labels under some points. The back end draws
// it; the model is what the tests look at.
struct PlotSeries {
    std::u32string name;
    Color color = Color::ButtonText();
    bool rightAxis = false;
    std::vector<double> values;  // one per point
};

struct PlotState : ControlGeometry {
    std::vector<PlotSeries> series;
    std::vector<std::pair<int, std::u32string>> xLabels;  // point index, label
    double leftMax = 1, rightMax = 100;                   // the tops of the axes
    std::u32string leftUnit, rightUnit;
    std::u32string emptyText;  // shown while there is no point
    int Points() const { return series.empty() ? 0 : static_cast<int>(series.front().values.size()); }
};

class Plot final : public DesignedControl<PlotState> {};

struct TimerState {
    int interval = 1000;  // milliseconds
    bool enabled = false;
};

class Timer final : public TimerState {
public:
    std::string name;
    std::function<void()> Tick;
    void SaveDesign() { design_ = *this; }
    void RestoreDesign() { static_cast<TimerState&>(*this) = design_; }

private:
    TimerState design_;
};

// A control array indexed from 0. An index outside the array reaches a
// scratch control that nothing draws, so a drill statement with a bad index
// does nothing instead of stopping the key handler. Such statements are
// counted (reads go through the const overload and are not).
template <class T>
class ControlArray {
public:
    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Has(int i) const { return i >= 0 && i < Count(); }
    // How often a statement wrote to the array outside its bounds.
    long OutsideWrites() const { return outsideWrites_; }

    T& operator[](int i) {
        if (Has(i)) return items_[static_cast<std::size_t>(i)];
        ++outsideWrites_;
        scratch_ = T{};
        return scratch_;
    }
    const T& operator[](int i) const {
        if (Has(i)) return items_[static_cast<std::size_t>(i)];
        return emptyItem_;
    }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    friend class Form;
    std::vector<T> items_;
    T scratch_{};
    T emptyItem_{};
    long outsideWrites_ = 0;
};

}  // namespace qm
