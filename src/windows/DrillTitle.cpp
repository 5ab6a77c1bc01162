#include "windows/DrillTitle.h"

#include "frame/FrameLayout.h"
#include "frame/GameLayout.h"
#include "frame/RecordLayout.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

const FrameSpec* FrameNamed(const std::string& screen) {
    for (const FrameSpec& f : AllFrames())
        if (f.formName == screen) return &f;
    return nullptr;
}

std::u32string DrillName(const FrameSpec* frame, const std::string& drill) {
    if (drill == recordlayout::kPractiseDrill) return Utf8ToU32(recordlayout::kPractiseLabel);
    if (!frame)
        for (int level = 0; level < 3; ++level)
            if (drill == game::kLevelDrills[level]) return game::kLevelTitles[level];
    if (frame)
        for (const NavButtonSpec& b : frame->nav)
            if (b.drill == drill) return b.label;
    std::string bare = drill;
    if (auto dot = bare.rfind('.'); dot != std::string::npos) bare.erase(dot);
    return Utf8ToU32(bare);
}

}  // namespace

std::u32string DrillTitle(const DrillKey& d) {
    const FrameSpec* frame = FrameNamed(d.screen);
    const std::u32string screen = frame                    ? frame->listTitle
                                  : d.screen == "FormGame" ? std::u32string(game::kListTitle)
                                                           : Utf8ToU32(d.screen);
    if (d.drill.empty()) return screen;
    return screen + U" · " + DrillName(frame, d.drill);
}

}  // namespace qm
