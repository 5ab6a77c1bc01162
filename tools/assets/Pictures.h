#pragma once
#include "Output.h"

namespace qm::assets {

// The main menu, its buttons, the icon and the end-of-practice dialog.
void WriteMenuPictures(Output& out);
// Buttons, check box and pointer shared by every practice screen.
void WriteSharedPictures(Output& out);
// The practice screens' backgrounds and the highlight of every side-column button.
void WriteFramePictures(Output& out);
// The options and help windows: backgrounds and the pictures of their controls.
void WriteDialogPictures(Output& out);
// The game: its background with the buttons at rest, their pressed and
// released pictures, the figure drawn four ways and the explosion.
void WriteGamePictures(Output& out);
// The progress window: its background, page tabs and buttons.
void WriteRecordPictures(Output& out);

}  // namespace qm::assets
