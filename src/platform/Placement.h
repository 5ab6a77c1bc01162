#pragma once
// Where a window goes on the screen, apart from the toolkit so it can be
// tested: centred in the screen's available area (the desktop less panels),
// and never beyond it. A window larger than the area keeps its top-left
// corner in it, so its title and first controls can still be reached.
#include <algorithm>

namespace qm {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowPoint {
    int x = 0, y = 0;
    bool operator==(const WindowPoint&) const = default;
};

inline WindowPoint CentredInside(const ScreenRect& area, int width, int height) {
    auto along = [](int start, int room, int size) {
        const int centred = start + (room - size) / 2;
        return std::max(start, std::min(centred, start + room - size));
    };
    return {along(area.x, area.width, width), along(area.y, area.height, height)};
}

}  // namespace qm

namespace qm {

// The size the program's windows are drawn at, chosen at start-up: the
// learner's choice (or the desktop's own scale), made smaller where the world
// would not fit the screen's available area.
struct StartScale {
    double scale = 1;         // device pixels per logical pixel the windows get
    double wanted = 1;        // what the choice asked for
    bool shrunk = false;      // the screen could not hold `wanted`
};

// `chosenPercent` 0 follows the desktop (`desktopRatio`); `areaWidth` and
// `areaHeight` are the available area in device pixels. The world is
// `worldWidth` × `worldHeight` logical pixels. Smaller scales are tried in the
// steps the options window offers; a screen smaller than the world at 100 %
// keeps 100 % (the placement then keeps the window's top-left corner on it).
inline StartScale ChooseStartScale(int chosenPercent, double desktopRatio, int areaWidth, int areaHeight,
                                   int worldWidth = 640, int worldHeight = 480) {
    StartScale s;
    s.wanted = chosenPercent > 0 ? chosenPercent / 100.0 : desktopRatio;
    const auto fits = [&](double scale) {
        // A hair of slack: 1.5 × 480 is 720 exactly, not a rounding error above.
        return worldWidth * scale <= areaWidth + 0.01 && worldHeight * scale <= areaHeight + 0.01;
    };
    if (fits(s.wanted) || s.wanted <= 1) {
        s.scale = s.wanted;
        return s;
    }
    s.shrunk = true;
    s.scale = 1;
    for (double step : {3.0, 2.5, 2.0, 1.75, 1.5, 1.25})
        if (step < s.wanted && fits(step)) {
            s.scale = step;
            break;
        }
    return s;
}

}  // namespace qm
