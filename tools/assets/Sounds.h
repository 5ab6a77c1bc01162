#pragma once
#include "Output.h"

namespace qm::assets {

// click.wav, gun0.wav (the game's shot) and gun1.wav (its hit), synthesised.
void WriteSounds(Output& out);

}  // namespace qm::assets
