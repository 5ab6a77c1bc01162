#pragma once
#include <cstdint>

namespace qm {

// A colour as the screens store it: an RGB value or a system colour that the
// back end draws in the theme's own shade.
struct Color {
    enum class Kind : std::uint8_t { Rgb, ButtonText, Transparent };
    Kind kind = Kind::ButtonText;
    std::uint8_t r = 0, g = 0, b = 0;

    static constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Color c;
        c.kind = Kind::Rgb;
        c.r = r;
        c.g = g;
        c.b = b;
        return c;
    }
    static constexpr Color ButtonText() { return Color{}; }

    friend constexpr bool operator==(const Color& a, const Color& b) {
        if (a.kind != b.kind) return false;
        return a.kind != Kind::Rgb || (a.r == b.r && a.g == b.g && a.b == b.b);
    }
};

// The judging colours every drill uses.
inline constexpr Color kUntyped = Color::ButtonText();
inline constexpr Color kRight = Color::Rgb(0, 192, 0);
inline constexpr Color kWrong = Color::Rgb(255, 0, 0);

}  // namespace qm
