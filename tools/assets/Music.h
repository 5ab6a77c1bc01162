#pragma once
#include <vector>

#include "Output.h"

namespace qm::assets {

// The piece as a standard MIDI file (format 1), about 110 seconds long.
std::vector<unsigned char> ComposeMusic();
void WriteMusic(Output& out);

}  // namespace qm::assets
