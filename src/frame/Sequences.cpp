#include "frame/Sequences.h"

#include "platform/Form.h"

namespace qm {

void StartMusic(Program& p) {
    const std::string path = p.MusicPath();
    p.sv.media.SendCommand("close " + path);
    p.sv.media.SendCommand("open " + path + " alias Mainmidi");
    p.sv.media.SendCommand("play " + path);
}

void MusicTick(Program& p, float seconds) {
    p.opts.MusicTicks += seconds;
    if (p.opts.MusicTicks >= 110.0f) {
        p.sv.media.SendCommand("seek Mainmidi to start");
        p.sv.media.SendCommand("play Mainmidi");
        p.opts.MusicTicks = 0.0f;
    }
}

void ShowOver(Program& p, ScreenId id) {
    p.PlayClick();
    if (Form* f = p.screens->Get(id)) p.sv.windows.Show(*f);
}

void OpenLookup(Program& p, const std::u32string& text) {
    Form* f = p.screens->Get(ScreenId::FormLookup);
    if (!f) return;
    p.handover.LookupText = text;
    if (f->Loaded()) p.sv.windows.Unload(*f);
    ShowOver(p, ScreenId::FormLookup);
}

void LeaveSequence(Program& p, bool holdsDictionary) {
    EndSitting(p);
    WriteRecord(p);
    if (holdsDictionary) CloseCodeDb(p);
    p.PlayClick();
    p.sv.media.SendCommand("close " + p.MusicPath());
    p.sv.media.SendCommand("close Mainmidi");
}

void ExitSequence(Program& p, Form& self, bool holdsDictionary) {
    LeaveSequence(p, holdsDictionary);
    p.sv.windows.Unload(self);
    p.sv.windows.End();
}

}  // namespace qm
