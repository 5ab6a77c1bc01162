#pragma once
// The single-character drills' split data, proved against the code
// dictionary before their practice files are written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DzData.h"
#include "core/Radicals.h"

namespace qm::dict {

// What the check asks of the character table (86dz).
struct CharacterCodes {
    // Every code the table lists for a character; empty when it lacks it.
    std::function<std::vector<std::string>(std::u32string_view)> codesOf;
    // Whether a lookup offers the character under some prefix of its codes
    // among the candidates a drill shows, so that it can be handed in.
    std::function<bool(std::u32string_view)> reachable;
};

// At least this many sets of each kind, so that a learner does not meet the
// same set twice in a sitting.
struct SetMinimums {
    std::size_t sharedRadical = 60, split = 60, id = 60, confusable = 30, difficult = 120;
};

// Everything wrong with the split data, one message per fault; empty when
// every split spells its character's full code in 86dz (the keys of the
// first, second, third and last radical, or of all radicals and the
// identification code for fewer than four, or the radical's own code for a
// character that is a radical), every character can be handed in, and the
// sets are what their drills say: five characters with a split each, the
// 字根 sets sharing their radical, the 识别码 sets their identification code.
std::vector<std::string> CheckDzData(const dz::DzData& data, const RadicalTable& radicals,
                                     const CharacterCodes& dictionary, const SetMinimums& minimums = {});

}  // namespace qm::dict
