#pragma once
// The key-verse drill: five lines a page, each a key's verse naming its
// radicals; the learner presses the key the line belongs to and the line
// turns green or red.
#include "drills/radicals/RadicalScreen.h"

namespace qm {

class FormZgge final : public RadicalScreen {
public:
    explicit FormZgge(Program& p);
    void Load() override;
    void KeyPress(int keyAscii) override;

    static constexpr const char* kVerseFile = "\\source\\zg05.txt";
    static constexpr const char* kChart = "\\picture\\key\\keyzg2.GIF";
    // The lines of a page drawn after the last line was answered.
    static constexpr Color kNewPage = Color::Hex(theme::kVerseNewPage);
    // The lines after the drill was restarted with its button.
    static constexpr Color kRestarted = Color::Hex(theme::kBlack);

protected:
    void GroupClick(const NavButtonSpec& button) override;

private:
    void StartClockAndClear();
    void DrawPage();
    void StartPage();
};

}  // namespace qm
