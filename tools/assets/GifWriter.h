#pragma once
// GIF output through giflib. Qt reads GIF but cannot write it.
#include <QImage>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/Theme.h"

namespace qm::assets {

// A colour table that keeps the theme colours exact: the given colours plus
// evenly spaced blends between chosen pairs, which is where antialiased
// edges and gradients between two theme colours fall.
class Palette {
public:
    // The colours and blends of the theme's tables, in the order given.
    static Palette Of(std::initializer_list<theme::PictureColours> tables);
    Palette& Add(std::uint32_t rgb);
    Palette& Ramp(std::uint32_t from, std::uint32_t to, int steps);
    const std::vector<std::uint32_t>& Colors() const { return colors_; }

private:
    std::vector<std::uint32_t> colors_;
};

// Writes `image` with `palette`; every pixel takes the nearest palette colour.
// With `transparent`, pixels whose alpha is below one half become the GIF's
// transparent colour. Throws std::runtime_error on failure. Returns the
// colour error: the largest distance of a written pixel from the colour it
// took (the root mean square of the three channels' differences, 0 to 255).
double WriteGif(const QString& path, const QImage& image, const Palette& palette, bool transparent);

// The colour error a picture may have; the generator refuses a picture beyond
// it. Drawn within the blends of its palette a picture stays well inside (the
// worst, the explosion's glow, near 19); an antialiased edge between two
// colours the palette has no blend for lies far beyond (60 and more).
inline constexpr double kLargestColourError = 24;

}  // namespace qm::assets
