#pragma once
// The radical drills' pictures, drawn from the radical table.
#include "Output.h"

namespace qm::assets {

// Every radical plain, judged right and judged wrong; the key charts and the
// picture of each key; the on-screen keyboard, released and pressed.
void WriteRadicalPictures(Output& out);

}  // namespace qm::assets
