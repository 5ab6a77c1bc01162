#pragma once
// The game screen as data: its size, the places of its controls and the
// pictures and sounds it uses. The screen and the picture generator share
// these, so the background shows each button and field where its control
// lies, and the figure's pictures fit the figure's control.
#include "frame/DialogLayout.h"

namespace qm::game {

inline constexpr int kWidth = 9600, kHeight = 7185;
inline constexpr const char32_t* kListTitle = U"游戏";  // the screen's short name in lists

inline constexpr const char* kBackground = "\\picture\\game\\GameMain.GIF";
inline constexpr const char* kIcon = "\\picture\\login\\logo.ico";

// The flying character's path: y = x² / 512 + kPathTop in game units (the
// window's top is y = -480), so that at the top of its arc the character and
// the explosion on it stay below the figures at the top (kTime, kCount, kCorrect).
inline constexpr double kPathTop = -420;

// The game's sittings in the record of practice, one drill per level (the
// level sets the speed, so each has its own best): names and titles.
inline constexpr const char* kLevelDrills[3] = {"easy", "standard", "difficult"};
inline constexpr const char32_t* kLevelTitles[3] = {U"初级", U"中级", U"高级"};

// The flying character and, at the bottom left, the same character as the target.
inline constexpr TwipBox kFlyingChar = {720, 1980, 1245, 645};
inline constexpr TwipBox kTargetChar = {150, 6480, 1245, 645};
inline constexpr const char* kCharFont = "隶书";
inline constexpr double kCharPoints = 27.75;

// The figure at rest and aiming left, up and right; the explosion on a hit.
inline constexpr TwipBox kFigure = {750, 4050, 1500, 3000};
inline constexpr const char* kFigureAtRest = "\\picture\\game\\ren1.gif";
inline constexpr const char* kFigureAimingLeft = "\\picture\\game\\Ren2.gif";
inline constexpr const char* kFigureAimingUp = "\\picture\\game\\Ren3.gif";
inline constexpr const char* kFigureAimingRight = "\\picture\\game\\Ren4.gif";
inline constexpr TwipBox kExplosion = {4200, 1440, 900, 900};
inline constexpr const char* kExplosionPicture = "\\picture\\game\\yan0002.gif";

// The code and hint lines. The code line is 405 high (not 465) so that it
// ends inside the 7185-twip window; its 12-point text still fits.
inline constexpr TwipBox kCodeLine = {3120, 6780, 945, 405};
inline constexpr TwipBox kHintLine = {5430, 6840, 3765, 255};

// The figures at the top, in white over the sky.
inline constexpr TwipBox kTime = {1470, 360, 885, 300};
inline constexpr TwipBox kCount = {3090, 360, 525, 300};
inline constexpr TwipBox kCorrect = {4440, 360, 525, 300};

// The three buttons: where they lie and what they show pressed and released.
// At rest, before the first press, the background shows them.
struct GameButton {
    const char* name;
    TwipBox box;
    const char* pressed;
    const char* released;
};
inline constexpr GameButton kPlay = {
    "ImagePlay", {5250, 5340, 1275, 1275}, "\\picture\\game\\play3.gif", "\\picture\\game\\play1.gif"};
inline constexpr GameButton kOption = {
    "ImageOption", {7440, 150, 1800, 840}, "\\picture\\game\\option3.gif", "\\picture\\game\\option1.gif"};
inline constexpr GameButton kExit = {
    "ImageExit", {6840, 5370, 2400, 1275}, "\\picture\\game\\Exit3.gif", "\\picture\\game\\Exit2.gif"};

// The shot sounds: a hit and a miss. The game waits while one plays.
inline constexpr const char* kHitSound = "\\sound\\gun1.wav";
inline constexpr const char* kMissSound = "\\sound\\gun0.wav";

inline constexpr const char* kCharSource = "\\source\\hz1500.txt";

}  // namespace qm::game
