#pragma once
// The name of a drill in the progress window's lists, from the frame data:
// the screen's short name and the label of the button that starts the drill.
#include <string>

#include "core/Progress.h"

namespace qm {

// "简码 · 一级简码", "词组 · 二字词组", "文章 · 唐诗", "游戏" …; a drill the frame data
// does not know is named by its screen and its file name without the extension.
std::u32string DrillTitle(const DrillKey& d);

}  // namespace qm
