#include "frame/SplitDiagram.h"

#include <algorithm>
#include <iterator>

namespace qm {

namespace {

char32_t Upper(char key) { return static_cast<char32_t>(key - 'a' + 'A'); }

}  // namespace

Color SplitRadicalColor(std::size_t index) {
    return Color::Hex(theme::kRadicalHues[index % std::size(theme::kRadicalHues)]);
}

std::shared_ptr<const Sketch> SplitDiagram(const CharacterSplit& split, const RadicalTable& radicals, double width,
                                           double height) {
    auto sketch = std::make_shared<Sketch>();
    const double pad = std::max(1.0, height * 0.04);
    const double inner = height - 2 * pad;
    double x = pad;

    if (!split.strokes.empty()) {
        // The character on a writing square, its guides faint.
        const double side = inner;
        sketch->boxes.push_back({x, pad, side, side, colors::kSheet, colors::kHairline, true, true, side * 0.06});
        const double mid = side / 2;
        sketch->lines.push_back({{{x + mid, pad + 2}, {x + mid, pad + side - 2}}, 0.6, colors::kGuide});
        sketch->lines.push_back({{{x + 2, pad + mid}, {x + side - 2, pad + mid}}, 0.6, colors::kGuide});
        const double margin = side * 0.08, scale = (side - 2 * margin) / kStrokeEm;
        for (const SplitStroke& s : split.strokes) {
            SketchLine line{{}, side * 0.075, SplitRadicalColor(static_cast<std::size_t>(s.radical))};
            for (const StrokePoint& p : s.points)
                line.points.emplace_back(x + margin + p.x * scale, pad + margin + p.y * scale);
            sketch->lines.push_back(std::move(line));
        }
        x += side + pad * 2;
    }

    const std::size_t n = split.radicals.size();
    const std::u32string note = split.idCode != 0 ? IdentificationNote(static_cast<char32_t>(split.idCode)) : U"";
    const bool hasId = !note.empty();
    const double room = std::max(0.0, width - x - pad);
    // The identification code's cell is wider: it carries two words under its letter.
    const double units = static_cast<double>(n) + (hasId ? 1.5 : 0.0);
    const double cell = std::min(inner * 0.72, units > 0 ? room / units : room);
    const double glyphH = inner * 0.64, keyH = inner - glyphH;
    for (std::size_t i = 0; i < n; ++i) {
        const Radical* r = radicals.Find(split.radicals[i]);
        if (!r) continue;
        const Color color = SplitRadicalColor(i);
        const double inset = cell * 0.08;
        sketch->radicals.push_back({r->draw, x + inset, pad + inset, cell - 2 * inset, glyphH - inset, color});
        const bool spells = n == 1 || i < 3 || i + 1 == n;
        sketch->texts.push_back({std::u32string(1, Upper(r->key)), x, pad + glyphH, cell, keyH,
                                 std::min(keyH * 0.8, cell * 0.6), false, spells,
                                 spells ? colors::kInk : colors::kHairline});
        x += cell;
    }
    if (hasId) {
        const double w = cell * 1.5;
        sketch->boxes.push_back(
            {x + cell * 0.1, pad, w - cell * 0.2, inner, colors::kSheet, colors::kVermilion, false, true, cell * 0.12});
        sketch->texts.push_back(
            {std::u32string(1, Upper(split.idCode)), x, pad, w, glyphH, glyphH * 0.7, true, true, colors::kVermilion});
        sketch->texts.push_back(
            {note, x, pad + glyphH, w, keyH, std::min(keyH * 0.62, w / 4.6), false, false, colors::kVermilion});
    }
    return sketch;
}

}  // namespace qm
