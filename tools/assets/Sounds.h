#pragma once
#include "Output.h"

namespace qm::assets {

// click.wav, gun0.wav (the game's miss) and gun1.wav (its hit), synthesised.
// The game waits while a gun sound plays: both last at most 0.3 s.
void WriteSounds(Output& out);

}  // namespace qm::assets
