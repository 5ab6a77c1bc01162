#include "core/Program.h"

namespace qm {

Program::~Program() { CloseCodeDb(*this); }

void Program::PlayClick() { sv.media.PlaySound(FullPath("\\sound\\click.wav"), true); }

}  // namespace qm
