#pragma once
// A window used from the keyboard: a ring lies around one of its picture
// buttons; the arrow keys and Tab (Shift+Tab back) move it from button to
// button, Enter presses the button ringed, Esc closes the window. Only the
// menu and the windows over a screen have one: no practice screen gives up a
// key it types with.
#include <functional>
#include <vector>

#include "platform/Form.h"

namespace qm {

inline constexpr int kKeyTab = 9;
inline constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

class KeyRing {
public:
    // `ring` is the form's own control, declared after the buttons; it takes
    // no click. `close` is what Esc does (nothing when empty).
    void Attach(Image& ring, std::vector<Image*> stops, std::function<void()> close = {}) {
        ring_ = &ring;
        stops_ = std::move(stops);
        close_ = std::move(close);
        ring.enabled = false;  // the button under it is clicked, not the ring
    }
    // The ring around the button `at` (its window's Load, or a move).
    void Show(int at);
    int At() const { return at_; }
    // A key the window did not take: true when the ring took it.
    bool KeyDown(int keyCode, int shift);

private:
    Image* ring_ = nullptr;
    std::vector<Image*> stops_;
    std::function<void()> close_;
    int at_ = 0;
};

}  // namespace qm
