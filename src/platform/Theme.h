#pragma once
// The program's visual theme: ink on warm rice paper with a vermilion accent.
// docs/theme.md describes how the colours are used; the program, the picture
// generator and their tests all read them from here.
#include <cstdint>

namespace qm::theme {

// 0xRRGGBB
inline constexpr std::uint32_t kPaper = 0xF3EBDD;          // 宣纸: the page around the work
inline constexpr std::uint32_t kSheet = 0xFBF8F1;          // the practice sheet, fields, button faces
inline constexpr std::uint32_t kPaperDeep = 0xE9DFCB;      // the side column and pressed faces
inline constexpr std::uint32_t kHairline = 0xCDBD9F;       // borders and rules
inline constexpr std::uint32_t kInk = 0x2A2623;            // 墨: text, untyped cells
inline constexpr std::uint32_t kInkSoft = 0x6E655C;        // 淡墨: captions, secondary text
inline constexpr std::uint32_t kVermilion = 0xB5402F;      // 朱砂: highlights, seals, the pointer
inline constexpr std::uint32_t kVermilionDeep = 0x8C2E21;  // pressed seals, pressed borders
inline constexpr std::uint32_t kOnVermilion = 0xFFF6EA;    // text on vermilion and on ink
inline constexpr std::uint32_t kGuide = 0xE8CFC3;          // faint writing-grid lines

// Judging colours the program draws over the sheet (not part of any picture).
inline constexpr std::uint32_t kRight = 0x00C000;
inline constexpr std::uint32_t kWrong = 0xFF0000;

// Colours the screens set by their own rules, drawn by the program over the pictures.
inline constexpr std::uint32_t kWhite = 0xFFFFFF;           // a label's ground; the article's marker bars; game figures
inline constexpr std::uint32_t kBlack = 0x000000;           // the verse lines after the drill restarts
inline constexpr std::uint32_t kArticleCursor = 0x0000FF;   // the article's bar under the cursor
inline constexpr std::uint32_t kGameCharacter = 0xFF8000;   // the game's flying character
inline constexpr std::uint32_t kVerseNewPage = 0x400040;    // the verse lines of a page just turned

inline constexpr const char* kBrushFont = "LXGW WenKai";       // labels, titles, character cells
inline constexpr const char* kPlainFont = "Noto Sans CJK SC";  // figures, captions, code and hint lines

}  // namespace qm::theme
