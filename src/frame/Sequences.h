#pragma once
// The background music's command sequences and the exit sequence that every
// screen shares.
#include "core/Program.h"

namespace qm {

class Form;

// "close P", "open P alias Mainmidi", "play P".
void StartMusic(Program& p);
// Adds to MusicTicks; at 110 seconds or more replays the music from its start.
void MusicTick(Program& p, float seconds);
// Plays the click and shows a window over the current screen (options, help),
// when this build has it.
void ShowOver(Program& p, ScreenId id);
// Shows the lookup window over the current screen, opened on `text` (a fresh
// window for nothing); a window already open is opened afresh on it.
void OpenLookup(Program& p, const std::u32string& text);
// Closes the dictionary (where the screen holds it), clicks and closes the
// music: how every exit begins.
void LeaveSequence(Program& p, bool holdsDictionary);
// The leave sequence, then unloads the screen and ends the program.
void ExitSequence(Program& p, Form& self, bool holdsDictionary);

}  // namespace qm
