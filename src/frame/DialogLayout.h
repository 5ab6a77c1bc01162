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

inline constexpr int kWidth = 5700, kHeight = 3840;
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
inline constexpr TwipBox kVolumeNote = {2700, 1980, 2880, 270};
inline constexpr std::u32string_view kVolumeNoteText = U"未找到音量控制，滑块调节本程序音量";
inline constexpr const char* kExitDownPicture = "\\picture\\option\\Exit.GIF";
// Whether a miss shows the split diagram beside its code: a check box and its words.
inline constexpr TwipBox kSplitHintBox = {2250, 1590, 195, 195};
inline constexpr TwipBox kSplitHintLabel = {2505, 1530, 2700, 300};
inline constexpr std::u32string_view kSplitHintText = U"错后显示拆分图";

// 界面大小 under the music switch: ImageScale(0..4) follow the desktop, 100 %,
// 125 %, 150 %, 200 % (the percents of kScaleChoices), each showing its
// picture while chosen; the note under them says when a choice takes effect.
inline constexpr TwipBox kScale[5] = {{1215, 3240, 900, 255},
                                      {2205, 3240, 630, 255},
                                      {2925, 3240, 630, 255},
                                      {3645, 3240, 630, 255},
                                      {4365, 3240, 630, 255}};
inline constexpr const char* kScalePictures[5] = {"\\picture\\option\\scale0.GIF", "\\picture\\option\\scale1.GIF",
                                                  "\\picture\\option\\scale2.GIF", "\\picture\\option\\scale3.GIF",
                                                  "\\picture\\option\\scale4.GIF"};
inline constexpr const char* kScaleLabels[5] = {"跟随系统", "100%", "125%", "150%", "200%"};
inline constexpr TwipBox kScaleNote = {1215, 3525, 4200, 240};
inline constexpr std::u32string_view kScaleNextStart = U"新的大小下次启动时生效";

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

namespace lookup {

inline constexpr int kWidth = 9600, kHeight = 7200;
inline constexpr const char* kBackground = "\\picture\\lookup\\lookupmain.bmp";

// The three ways to look up, as tabs: 汉字 (pasted or typed through the
// input method), 拼音, 编码. The chosen one shows its pressed picture.
inline constexpr int kModes = 3;
inline constexpr TwipBox kMode[kModes] = {{480, 870, 900, 390}, {1440, 870, 900, 390}, {2400, 870, 900, 390}};
inline constexpr const char* kModePictures[kModes] = {"\\picture\\lookup\\mode1@.bmp", "\\picture\\lookup\\mode2@.bmp",
                                                      "\\picture\\lookup\\mode3@.bmp"};
inline constexpr const char* kModeNames[kModes] = {"汉字", "拼音", "编码"};
// What is typed, on its sheet right of the tabs.
inline constexpr TwipBox kQuery = {3660, 870, 5460, 390};
// The candidates or the items of a pasted text, in a row under them.
inline constexpr int kPicks = 10;
inline constexpr int kPicksLeft = 480, kPicksTop = 1440, kPicksHeight = 420, kPicksRight = 9120;
// The sheet of the result.
inline constexpr TwipBox kResultSheet = {300, 2040, 9000, 4380};
inline constexpr TwipBox kBig = {480, 2220, 1500, 1500};
inline constexpr int kLines = 5;  // the code lines right of the character
inline constexpr int kLineLeft = 2160, kLineTop = 2190, kLineStep = 375, kLineWidth = 6960, kLineHeight = 360;
// The split diagram, under the code lines.
inline constexpr TwipBox kSplit = {2160, 4110, 6960, 1140};
// A word's characters with what each gives to its code.
inline constexpr int kParts = 8;
inline constexpr int kPartLeft = 480, kPartTop = 3780, kPartWidth = 1080, kPartHeight = 330;
// The words a character starts, under the diagram.
inline constexpr TwipBox kWords = {480, 5370, 8640, 360};
inline constexpr TwipBox kMore = {480, 5760, 8640, 360};
// The bottom line: the keys the window takes, or in their place a note on
// what was asked (nothing found, characters the dictionary lacks).
inline constexpr TwipBox kNote = {480, 6750, 7500, 330};
inline constexpr TwipBox kReturn = {8520, 6675, 930, 435};
inline constexpr const char* kReturnDown = "\\picture\\lookup\\return@.bmp";

}  // namespace lookup

namespace own {

inline constexpr int kWidth = 9600, kHeight = 7200;
// Two backgrounds: choosing a text (the paste and open buttons, the report's
// sheet, the shelf's sheet) and the end of a sitting (the result's sheet and
// its copy button).
inline constexpr const char* kChooserBackground = "\\picture\\own\\ownmain.bmp";
inline constexpr const char* kResultBackground = "\\picture\\own\\ownend.bmp";
// Right of the title: what the window is about, or the text just practised.
inline constexpr TwipBox kHeading = {3900, 270, 4200, 420};
inline constexpr TwipBox kReturn = {8310, 270, 930, 405};
inline constexpr const char* kReturnDown = "\\picture\\own\\return@.bmp";

// Drawn in the chooser's background; shown pressed.
inline constexpr TwipBox kPaste = {600, 1005, 1650, 420};
inline constexpr TwipBox kOpen = {2400, 1005, 1650, 420};
inline constexpr const char* kPasteDown = "\\picture\\own\\paste@.bmp";
inline constexpr const char* kOpenDown = "\\picture\\own\\open@.bmp";

// The sheet the report is written on, the choice between dropping and
// keeping what no key types at its foot.
inline constexpr TwipBox kReportSheet = {450, 1620, 8700, 2700};
inline constexpr TwipBox kReport = {660, 1740, 8280, 1860};
inline constexpr TwipBox kDrop = {660, 3690, 2250, 405};
inline constexpr TwipBox kKeep = {3060, 3690, 3000, 405};
inline constexpr const char* kDropPictures[2] = {"\\picture\\own\\drop.bmp", "\\picture\\own\\drop1.bmp"};
inline constexpr const char* kKeepPictures[2] = {"\\picture\\own\\keep.bmp", "\\picture\\own\\keep1.bmp"};
inline constexpr const char* kDropLabel = "删去这些字";
inline constexpr const char* kKeepLabel = "保留，练习时跳过";

// Under the sheet, shown while a text waits: from the top, and where the learner stopped.
inline constexpr TwipBox kStart = {600, 4425, 1950, 420};
inline constexpr TwipBox kResume = {2700, 4425, 2250, 420};
inline constexpr const char* kStartPictures[2] = {"\\picture\\own\\start.bmp", "\\picture\\own\\start@.bmp"};
inline constexpr const char* kResumePictures[2] = {"\\picture\\own\\resume.bmp", "\\picture\\own\\resume@.bmp"};
inline constexpr const char* kStartLabel = "从头开始";
inline constexpr const char* kResumeLabel = "接着上次";

// The last ten texts, two columns of five on a sheet of their own.
inline constexpr TwipBox kShelfSheet = {450, 5340, 8700, 1650};
inline constexpr int kShelfLeft = 660, kShelfTop = 5445, kShelfColumn = 4290, kShelfWidth = 4050, kShelfStep = 300;

// The end of a sitting: the result line on the sheet (two lines where it is
// long), what the figures mean under it, the copy button under the sheet and
// under that the report's note (what copying does, and that it did).
inline constexpr TwipBox kResult = {660, 2430, 8280, 780};
inline constexpr TwipBox kCopy = {3750, 4425, 2100, 420};
inline constexpr TwipBox kResultNote = {660, 5025, 8280, 330};
inline constexpr const char* kCopyDown = "\\picture\\own\\copy@.bmp";

}  // namespace own
}  // namespace qm
