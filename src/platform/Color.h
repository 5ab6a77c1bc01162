#pragma once
#include <cstdint>

#include "platform/Theme.h"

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
    // A theme colour, 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb) {
        return Rgb(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb));
    }

    friend constexpr bool operator==(const Color& a, const Color& b) {
        if (a.kind != b.kind) return false;
        return a.kind != Kind::Rgb || (a.r == b.r && a.g == b.g && a.b == b.b);
    }
};

// The theme's colours as the screens store them (`theme::` holds their RGB
// values for the back end and the picture generator).
namespace colors {
inline constexpr Color kPaper = Color::Hex(theme::kPaper);
inline constexpr Color kSheet = Color::Hex(theme::kSheet);
inline constexpr Color kPaperDeep = Color::Hex(theme::kPaperDeep);
inline constexpr Color kHairline = Color::Hex(theme::kHairline);
inline constexpr Color kInk = Color::Hex(theme::kInk);
inline constexpr Color kInkSoft = Color::Hex(theme::kInkSoft);
inline constexpr Color kVermilion = Color::Hex(theme::kVermilion);
inline constexpr Color kVermilionDeep = Color::Hex(theme::kVermilionDeep);
inline constexpr Color kOnVermilion = Color::Hex(theme::kOnVermilion);
inline constexpr Color kGuide = Color::Hex(theme::kGuide);
inline constexpr Color kWhite = Color::Hex(theme::kWhite);
inline constexpr Color kNote = Color::Hex(theme::kNote);
inline constexpr Color kLookupAside = Color::Hex(theme::kLookupAside);
}  // namespace colors

// The judging colours every drill uses.
inline constexpr Color kUntyped = Color::ButtonText();
inline constexpr Color kRight = Color::Hex(theme::kRight);
inline constexpr Color kWrong = Color::Hex(theme::kWrong);

}  // namespace qm
