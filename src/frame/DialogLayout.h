#pragma once
// The options and help windows as data: their size, the places of their
// controls and the pictures that show them. The windows and the picture and
// help-page generators share these, so a picture fits the control that shows
// it and a help line the generator lets through fits its label.
#include <cstdio>
#include <string>
#include <string_view>

namespace qm {

// A control's place in twips.
struct TwipBox {
    int left, top, width, height;
};

namespace option {

inline constexpr int kWidth = 5700, kHeight = 3120;
inline constexpr const char* kBackground = "\\picture\\option\\Optionmain.bmp";

// ImageTime(0..2): 3, 8 and 15 minutes; ImageLevel(0..2): easy, standard, difficult.
inline constexpr TwipBox kTime[3] = {{1215, 915, 675, 255}, {2430, 915, 675, 255}, {3585, 915, 675, 255}};
inline constexpr const char* kTimePictures[3] = {"\\picture\\option\\3min.GIF", "\\picture\\option\\8min.GIF",
                                                 "\\picture\\option\\15min.GIF"};
inline constexpr TwipBox kLevel[3] = {{795, 1530, 900, 315}, {795, 1845, 900, 315}, {795, 2130, 900, 315}};
inline constexpr const char* kLevelPictures[3] = {"\\picture\\option\\easy.GIF", "\\picture\\option\\standard.GIF",
                                                  "\\picture\\option\\difficult.GIF"};
// ImageSound shows its picture while the music is off.
inline constexpr TwipBox kSound = {4500, 2715, 1065, 405};
inline constexpr const char* kSoundOffPicture = "\\picture\\option\\sound.GIF";
// The volume slider: the two track ends and the knob between them.
inline constexpr TwipBox kTrackBegin = {2160, 2370, 75, 285};
inline constexpr TwipBox kTrackEnd = {5400, 2370, 75, 285};
inline constexpr TwipBox kKnob = {2520, 2430, 660, 120};
inline constexpr const char* kKnobPicture = "\\picture\\option\\button.GIF";
inline constexpr const char* kKnobHeldPicture = "\\picture\\option\\button@.GIF";
inline constexpr TwipBox kExit = {5385, 225, 150, 150};
// Right of the word 音量 over the track: said while the slider sets the
// program's own level because the sound card has no volume control.
inline constexpr TwipBox kVolumeNote = {2820, 1980, 2700, 270};
inline constexpr std::u32string_view kVolumeNoteText = U"未找到音量控制，滑块调节本程序音量";
inline constexpr const char* kExitDownPicture = "\\picture\\option\\Exit.GIF";

}  // namespace option

namespace help {

inline constexpr int kWidth = 9600, kHeight = 7200;
inline constexpr const char* kBackground = "\\picture\\help\\helpmain.bmp";
inline constexpr int kPageCount = 11;
inline constexpr int kLinesPerPage = 9;

// Labelhelp(0..8): left, width and height in twips; tops one by one.
inline constexpr int kLabelLeft = 1050;
inline constexpr int kLabelWidth = 8295;
inline constexpr int kLabelHeight = 375;
inline constexpr int kLabelTops[kLinesPerPage] = {1020, 1560, 2070, 2580, 3120, 3660, 4200, 4710, 5220};
inline constexpr const char* kLabelFont = "隶书";
inline constexpr double kLabelPoints = 14.25;

// The picture buttons, shown only while pressed: previous, next, return.
inline constexpr TwipBox kPreviousPage = {4275, 6300, 1590, 375};
inline constexpr TwipBox kNextPage = {4200, 6705, 1590, 375};
inline constexpr TwipBox kReturn = {8520, 6675, 930, 435};
// Left of the page buttons: which page is shown ("第 3 / 11 页").
inline constexpr TwipBox kPageNumber = {750, 6450, 2400, 300};
inline constexpr const char* kPreviousPageDown = "\\picture\\help\\lpage@.bmp";
inline constexpr const char* kNextPageDown = "\\picture\\help\\npage@.bmp";
inline constexpr const char* kReturnDown = "\\picture\\help\\return@.bmp";

// "\help\helpid01.txt" … "\help\helpid11.txt", relative to the program folder.
inline std::string PageFile(int page) {
    char name[32];
    std::snprintf(name, sizeof name, "\\help\\helpid%02d.txt", page);
    return name;
}

}  // namespace help
}  // namespace qm
