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
