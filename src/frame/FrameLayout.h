#pragma once
// The shared frame of every practice screen as data: caption, background,
// the navigation bar with its highlight pictures and press/release rules, the
// bottom buttons and the timed-test check box. The screens build their
// controls from it and the picture generator draws the backgrounds from it,
// so a button and its picture cannot drift apart.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Program.h"

namespace qm {

inline constexpr int kNavLeft = 60, kNavWidth = 1590, kNavHeight = 345;
inline constexpr int kBottomLeft = 360, kBottomHeight = 345;
inline constexpr int kBottomTops[3] = {6000, 6360, 6720};
inline constexpr int kCheckTop = 360, kCheckSize = 195;
// The seal at the top of the side column: a click on it leads to the main menu.
inline constexpr int kSealLeft = 630, kSealTop = 210, kSealSize = 540;
// The statistics row above the practice area: LabelTime, LabelCount, LabelErr, LabelPercent.
inline constexpr int kStatLefts[4] = {3780, 4920, 6000, 7320};
inline constexpr int kStatWidth = 555, kStatHeight = 225;

// A label's place (twips) and its font size (points).
struct FieldSpec {
    int left = 0, top = 0, width = 0, height = 0;
    double fontSize = 12;
};

// What MouseUp does to a button's own picture.
enum class UpAction : std::uint8_t { ShowOwn, EmptyOwn, Nothing };

enum class HandoverValue : std::uint8_t { None, DzKind, RadicalSet, WordStartLength };

struct NavButtonSpec {
    std::string name;                // control name, e.g. "ImageJm1"
    std::u32string label;            // the text drawn on the button in the background
    int top = 0;                     // twips; left and size are shared
    int selectNo = 0;                // NN of the highlight picture Select_0NN.GIF
    bool group = false;              // one of the screen's own group buttons
    std::string drill;               // the drill it starts, as the record names it (file name or kind)
    std::optional<ScreenId> target;  // the screen this button leaves for
    HandoverValue sets = HandoverValue::None;
    std::int16_t value = 0;  // hand-over value set before leaving

    // Press and release pictures.
    std::vector<std::string> downEmpties;  // group buttons emptied on MouseDown
    bool downShowsOwn = true;
    UpAction up = UpAction::ShowOwn;
};

// A bottom button's pictures: MouseDown shows `down` (none = no change),
// MouseUp shows `upPicture`, empties, or does nothing.
struct BottomButtonSpec {
    std::string name;
    std::string restPicture;  // shown by Load
    std::optional<std::string> down;
    UpAction up = UpAction::ShowOwn;
    std::string upPicture;
};

struct FrameSpec {
    ScreenId id{};
    std::string formName;
    std::u32string caption;
    std::u32string title;    // this screen's own section, drawn in the bar as its heading
    std::u32string listTitle;  // its short name in lists (the progress window's drills)
    int titleTop = 0;        // twips; the heading takes one slot of the bar
    std::string background;  // "\picture\form\formjm.bmp"
    bool holdsDictionary = false;
    std::string selectFolder;  // "\picture\003\"
    std::string selectPrefix;  // "Select_0" or "select_0"
    std::vector<NavButtonSpec> nav;
    int bottomWidth = 1380;
    std::vector<BottomButtonSpec> bottom;  // option, help, exit
    int checkLeft = 8520;
    bool checkEnabled = true;
    int statsTop = 390;
    // Where the practice area says what to do while no drill runs (twips).
    int idleTop = 1650;
    // The code typed so far (Labelbm) and the candidate hint (Labeljm), on
    // the screens where codes are typed; the background draws their fields.
    std::optional<FieldSpec> codeField, hintField;

    std::string HighlightOf(const NavButtonSpec& b) const;
    const NavButtonSpec* Find(std::string_view name) const;
};

// The article screen's page (twips): four content lines, each over a row of
// typing cells with a marker bar under every cell. The screen places its
// labels from it; the picture generator rules the line the bars lie on.
struct ArticlePageSpec {
    int rows = 4, cells = 23;
    int left = 2340;  // content lines and cell 0
    int rowPitch = 900;
    int contentTop = 1290, contentWidth = 6915, contentHeight = 375;
    int cellTop = 1740, cellPitch = 300, cellWidth = 315, cellHeight = 375;
    int barTop = 2100, barHeight = 75;
};
inline constexpr ArticlePageSpec kArticlePage{};

// The radical screens' practice area below the sheet: the on-screen keyboard
// (Imageanj(i) stands for the letter 'A' + i; Z has no key) and the key
// chart beside it (ImageKey). The background draws the keys at rest.
struct ControlPlace {
    int left = 0, top = 0, width = 0, height = 0;
};
inline constexpr int kRadicalKeys = 25;
std::array<ControlPlace, kRadicalKeys> RadicalKeyboard();
inline constexpr ControlPlace kKeyChart{2220, 5460, 1455, 1455};

std::span<const FrameSpec> AllFrames();
const FrameSpec& FrameOf(ScreenId id);

}  // namespace qm
