#include "platform/KeyRing.h"

#include <memory>

#include "platform/Theme.h"

namespace qm {

namespace {

// The ring lies this far (twips) outside the button it marks.
constexpr int kRingOut = 45;

std::shared_ptr<const Sketch> RingSketch(int widthTwips, int heightTwips) {
    auto s = std::make_shared<Sketch>();
    const double w = widthTwips / static_cast<double>(kTwipsPerPixel);
    const double h = heightTwips / static_cast<double>(kTwipsPerPixel);
    const Color ink = colors::kVermilion;
    // Two outlines a pixel apart: a ring two pixels wide that reads on paper and on pictures.
    for (double in : {0.5, 1.5})
        s->boxes.push_back({in, in, w - 2 * in, h - 2 * in, ink, ink, false, true, 3});
    return s;
}

}  // namespace

void KeyRing::Show(int at) {
    if (!ring_ || stops_.empty()) return;
    const int n = static_cast<int>(stops_.size());
    at_ = ((at % n) + n) % n;
    const Image& stop = *stops_[static_cast<std::size_t>(at_)];
    ring_->left = stop.left - kRingOut;
    ring_->top = stop.top - kRingOut;
    ring_->width = stop.width + 2 * kRingOut;
    ring_->height = stop.height + 2 * kRingOut;
    ring_->Draw(RingSketch(ring_->width, ring_->height));
}

bool KeyRing::KeyDown(int keyCode, int shift) {
    if (!ring_ || stops_.empty()) return false;
    switch (keyCode) {
        case kKeyLeft:
        case kKeyUp: Show(at_ - 1); return true;
        case kKeyRight:
        case kKeyDown: Show(at_ + 1); return true;
        case kKeyTab: Show((shift & 1) != 0 ? at_ - 1 : at_ + 1); return true;
        case kKeyEnter: {
            Image& stop = *stops_[static_cast<std::size_t>(at_)];
            // As a mouse press: the pressed picture, the released one, the click.
            if (stop.MouseDown) stop.MouseDown(1, 0, stop.left, stop.top);
            if (stop.MouseUp) stop.MouseUp(1, 0, stop.left, stop.top);
            if (stop.Click) stop.Click();
            return true;
        }
        case kKeyEscape:
            if (!close_) return false;
            close_();
            return true;
        default: return false;
    }
}

}  // namespace qm
