#pragma once
// Where the progress window's parts lie, in pixels: its pages, the left
// column, the notebook's entries and the buttons. The window places its
// controls here and the picture generator draws its backgrounds from the same
// numbers, so a picture and its control cannot drift apart.
namespace qm::recordlayout {

// The left column (a Paper deep card) and the sheet beside it.
inline constexpr int kColumnLeft = 14, kColumnTop = 76, kColumnWidth = 152, kColumnHeight = 358;
inline constexpr int kSheetLeft = 174, kSheetTop = 70, kSheetWidth = 452, kSheetHeight = 364;
// The column's heading (a small vermilion square and the page's name, drawn
// into each page's background) and the first line under it.
inline constexpr int kHeadingTop = 84, kHeadingHeight = 20;
inline constexpr int kColumnTextLeft = 24, kColumnTextWidth = 136, kColumnBodyTop = 112;

// The small buttons: the four page tabs, the page turners under the
// notebook, and 导出, 错字练习 (on the mastery page 智能练习), 返回 below the sheet.
inline constexpr int kButtonWidth = 92, kButtonHeight = 23;
inline constexpr int kTabTop = 28, kTabLefts[3] = {352, 444, 536};
inline constexpr int kMasteryTabLeft = 260;  // before them, the page of mastered characters
inline constexpr int kBottomTop = 444, kExportLeft = 20, kPractiseLeft = 116, kBackLeft = 536;
// 错字练习: the drill the notebook hands to the short-code screen, by the name the record gives it.
inline constexpr const char* kPractiseLabel = "错字练习";
inline constexpr const char* kPractiseDrill = "notebook";

// The chart page: the rule between the chart and the figures under it.
inline constexpr int kChartRuleY = 341;
// The key map: the rule above its caption.
inline constexpr int kKeysRuleY = 334;
// The mastery page: the rule between its chart and the figures under it.
inline constexpr int kMasteryRuleY = 341;

// The notebook: two columns of five entries, the most missed first. An entry
// is the character, its split picture, and its code and counts.
inline constexpr int kBookColumns = 2, kBookRows = 5;
inline constexpr int kBookLeft = 184, kBookTop = 80, kBookColumnPitch = 220, kBookRowPitch = 64;
inline constexpr int kBookEntryWidth = 216;
inline constexpr int kBookCharWidth = 44, kBookSplitLeft = 46, kBookInfoLeft = 170;  // within an entry
// Under the entries: a rule, the page line and the two page turners.
inline constexpr int kBookFootY = 401, kPageTop = 406, kPrevLeft = 432, kNextLeft = 528;

}  // namespace qm::recordlayout
