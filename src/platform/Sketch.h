#pragma once
// A picture described as shapes rather than pixels, in the logical pixels of
// the control it fills: the back end paints it at whatever scale the screen
// has, so it stays sharp at 200 %. Boxes first, then lines, then radicals,
// then texts.
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace qm {

struct SketchBox {
    double x = 0, y = 0, w = 0, h = 0;
    Color fill = Color::Hex(theme::kWhite);
    Color edge = Color::Hex(theme::kWhite);
    bool filled = true, edged = false;
    double radius = 0;
    bool operator==(const SketchBox&) const = default;
};

// A stroke of a brush along points: round ends and joints.
struct SketchLine {
    std::vector<std::pair<double, double>> points;
    double width = 1;
    Color color = Color::ButtonText();
    bool operator==(const SketchLine&) const = default;
};

// A radical drawn as the radical table's draw column says (a character, a
// clipped part of one, or strokes), scaled into its box.
struct SketchRadical {
    std::u32string draw;
    double x = 0, y = 0, w = 0, h = 0;
    Color color = Color::ButtonText();
    bool operator==(const SketchRadical&) const = default;
};

struct SketchText {
    std::u32string text;
    double x = 0, y = 0, w = 0, h = 0;  // centred in this box
    double px = 10;                     // the font's pixel size
    bool brush = false;                 // the brush face, else the plain one
    bool bold = false;
    Color color = Color::ButtonText();
    bool operator==(const SketchText&) const = default;
};

struct Sketch {
    std::vector<SketchBox> boxes;
    std::vector<SketchLine> lines;
    std::vector<SketchRadical> radicals;
    std::vector<SketchText> texts;
    bool operator==(const Sketch&) const = default;
};

}  // namespace qm
