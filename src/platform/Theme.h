#pragma once
// The program's visual theme: ink on warm rice paper with a vermilion accent.
// docs/theme.md describes how the colours are used; the program, the picture
// generator and their tests all read them from here.
#include <cstdint>
#include <span>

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
inline constexpr std::uint32_t kAnswer = 0xB02818;          // what was to type, shown after a miss
inline constexpr std::uint32_t kNote = 0x803020;            // a short note beside a control (the volume's)
inline constexpr std::uint32_t kLookupAside = 0x8A8074;     // the lookup window's asides (levels, readings, notes)

// The radicals of a split diagram, told apart by hue in writing order (indigo,
// umber, pine, violet, ochre, ink grey; then again from the first).
inline constexpr std::uint32_t kRadicalHues[] = {0x2F5D8A, 0x9A5B1E, 0x2B6E6A, 0x6B4C9A, 0x8A6D12, 0x4A4540};

// The game's evening sky, the one scene at night: stops from the top down to
// the horizon (night ink, dusk violet, a warm glow), the hills and the earth
// under it, the moon, and the gold of a shot's flash.
struct SkyStop {
    int y;
    std::uint32_t rgb;
};
inline constexpr SkyStop kNightSky[] = {{0, 0x151A29}, {210, 0x26304A}, {330, 0x4A4660}, {431, 0x94696A}};
inline constexpr std::uint32_t kEarth = 0x1B1B23;
inline constexpr std::uint32_t kFarHills = 0x3A3A52;
inline constexpr std::uint32_t kNearHills = 0x272839;
inline constexpr std::uint32_t kMoon = 0xF1E6CF;
inline constexpr std::uint32_t kGold = 0xF6C04A;
inline constexpr int kSkySteps = 16;  // blends between two stops of the sky

inline constexpr const char* kBrushFont = "LXGW WenKai";       // labels, titles, character cells
inline constexpr const char* kPlainFont = "Noto Sans CJK SC";  // figures, captions, code and hint lines

// ---- the colour tables of the generated pictures -------------------------------
// A GIF holds at most 256 colours. Each kind of picture takes the theme colours
// it draws with and, between the pairs of them that meet in it (an antialiased
// edge, a wash), `steps` evenly spaced blends. An edge between two colours with
// no blend here snaps to the nearest colour; the picture generator measures
// every picture's distance from its table and refuses one beyond its bound.
struct Blend {
    std::uint32_t from, to;
    int steps;
};
struct PictureColours {
    std::span<const std::uint32_t> colours;
    std::span<const Blend> blends;
};

namespace pictures {

inline constexpr std::uint32_t kInkAndPaper[] = {kPaper,         kSheet,      kPaperDeep,     kHairline,    kInk,
                                                 kInkSoft,       kVermilion, kVermilionDeep, kOnVermilion};
inline constexpr std::uint32_t kInkPaperAndGuide[] = {kPaper,    kSheet,      kPaperDeep,     kHairline,
                                                      kInk,      kInkSoft,    kVermilion,     kVermilionDeep,
                                                      kOnVermilion, kGuide};

// Buttons, seals, pointers, check boxes, the end dialog and the progress window.
inline constexpr Blend kUiBlends[] = {
    {kSheet, kInk, 14},           {kSheet, kInkSoft, 8},         {kSheet, kHairline, 4},
    {kSheet, kVermilion, 10},     {kPaper, kHairline, 4},        {kPaper, kInkSoft, 8},
    {kPaper, kInk, 10},           {kPaper, kVermilion, 8},       {kPaperDeep, kVermilionDeep, 10},
    {kPaperDeep, kVermilion, 8},  {kPaperDeep, kInk, 8},         {kPaperDeep, kHairline, 4},
    {kVermilion, kOnVermilion, 14}, {kVermilionDeep, kOnVermilion, 10}, {kVermilion, kVermilionDeep, 4},
    {kInk, kOnVermilion, 14},     {kInk, kVermilion, 4}};
inline constexpr PictureColours kUi{kInkAndPaper, kUiBlends};

// The menu's landscape washes over the same colours.
inline constexpr Blend kMenuWashBlends[] = {{kPaper, kInk, 64}, {kPaper, kVermilion, 16}};
inline constexpr PictureColours kMenuWash{{}, kMenuWashBlends};

// The progress window's exercise-book rules.
inline constexpr Blend kRecordRuleBlends[] = {{kSheet, kGuide, 3}};
inline constexpr PictureColours kRecordRules{{}, kRecordRuleBlends};

// The options and help windows.
inline constexpr Blend kDialogBlends[] = {
    {kSheet, kInk, 14},           {kSheet, kHairline, 4},        {kPaper, kInk, 12},
    {kPaper, kInkSoft, 8},        {kPaper, kHairline, 4},        {kPaper, kVermilion, 8},
    {kPaperDeep, kVermilionDeep, 10}, {kPaperDeep, kVermilion, 8}, {kPaperDeep, kHairline, 4},
    {kVermilion, kOnVermilion, 14}, {kVermilion, kVermilionDeep, 4}, {kVermilionDeep, kOnVermilion, 8},
    {kSheet, kGuide, 4},          {kPaper, kPaperDeep, 3},       {kHairline, kInkSoft, 4}};
inline constexpr PictureColours kDialog{kInkPaperAndGuide, kDialogBlends};

// The highlights of the side column: vermilion cut from paper deep.
inline constexpr std::uint32_t kHighlightColours[] = {kPaperDeep, kVermilion, kVermilionDeep, kOnVermilion};
inline constexpr Blend kHighlightBlends[] = {{kPaperDeep, kVermilionDeep, 12},
                                             {kPaperDeep, kVermilion, 12},
                                             {kVermilion, kOnVermilion, 24},
                                             {kVermilion, kVermilionDeep, 6},
                                             {kVermilionDeep, kOnVermilion, 12}};
inline constexpr PictureColours kHighlight{kHighlightColours, kHighlightBlends};

// The radical tiles, key pictures and charts, judged in green and red.
inline constexpr std::uint32_t kRadicalColours[] = {kPaper,    kSheet,      kPaperDeep,     kHairline,
                                                    kInk,      kInkSoft,    kVermilion,     kVermilionDeep,
                                                    kOnVermilion, kRight,   kWrong};
inline constexpr Blend kRadicalBlends[] = {
    {kSheet, kInk, 20},        {kSheet, kInkSoft, 8},       {kSheet, kHairline, 4},   {kSheet, kVermilion, 12},
    {kSheet, kRight, 12},      {kSheet, kWrong, 12},        {kRight, kSheet, 12},     {kWrong, kSheet, 12},
    {kPaper, kHairline, 4},    {kPaper, kSheet, 2},         {kVermilion, kOnVermilion, 12},
    {kPaperDeep, kVermilionDeep, 8}, {kPaperDeep, kVermilion, 6}, {kPaperDeep, kInkSoft, 6},
    {kVermilion, kVermilionDeep, 3}, {kInk, kRight, 4},     {kInk, kWrong, 4}};
inline constexpr PictureColours kRadical{kRadicalColours, kRadicalBlends};

// The split pictures of the difficult characters and the notebook.
inline constexpr Blend kSplitBlends[] = {
    {kSheet, kInk, 24},         {kSheet, kInkSoft, 10},      {kSheet, kHairline, 5},  {kSheet, kVermilion, 16},
    {kSheet, kGuide, 3},        {kVermilion, kOnVermilion, 12}, {kPaperDeep, kInk, 8}, {kPaperDeep, kHairline, 3},
    {kSheet, kPaperDeep, 3},    {kVermilion, kVermilionDeep, 3}};
inline constexpr PictureColours kSplit{kInkPaperAndGuide, kSplitBlends};

// The game at night: the sky's own steps, then where the scene's colours meet.
inline constexpr std::uint32_t kGameColours[] = {kPaper,    kSheet,      kPaperDeep, kHairline, kInk,
                                                 kInkSoft,  kVermilion,  kVermilionDeep, kOnVermilion, kEarth,
                                                 kFarHills, kNearHills,  kMoon,      kGold,     kGameCharacter,
                                                 kWhite};
inline constexpr std::uint32_t kSky0 = kNightSky[0].rgb, kSky1 = kNightSky[1].rgb, kSky2 = kNightSky[2].rgb,
                               kSky3 = kNightSky[3].rgb;
inline constexpr Blend kGameBlends[] = {
    {kSky0, kSky1, kSkySteps}, {kSky1, kSky2, kSkySteps}, {kSky2, kSky3, kSkySteps},
    // Hills and their ridges against the sky.
    {kSky2, kFarHills, 4}, {kSky3, kFarHills, 4}, {kFarHills, kNearHills, 4},
    {kNearHills, kEarth, 3}, {kSky2, kMoon, 8}, {kSky1, kMoon, 6},
    // Captions and figures over the sky and the ground, fields on the ground.
    {kSky0, kHairline, 6}, {kSky0, kWhite, 6}, {kEarth, kHairline, 6},
    {kEarth, kSheet, 4}, {kSky0, kVermilion, 4},
    // Buttons: cards and seals, at rest and pressed, and their edges over the hills.
    {kSheet, kInk, 10}, {kSheet, kInkSoft, 6}, {kSheet, kHairline, 3}, {kSheet, kVermilion, 6},
    {kVermilion, kOnVermilion, 10}, {kVermilionDeep, kOnVermilion, 8}, {kPaperDeep, kVermilionDeep, 8},
    {kPaperDeep, kVermilion, 4}, {kNearHills, kHairline, 4}, {kNearHills, kVermilion, 4},
    {kSky0, kSheet, 4},
    // The figure: straw hat, robe, lance and their edges over the sky.
    {kHairline, kInk, 6}, {kSky2, kSheet, 5}, {kSky2, kInk, 3}, {kFarHills, kSheet, 4},
    {kSky1, kSheet, 4}, {kSky1, kHairline, 4}, {kPaper, kInk, 6},
    // Flashes: vermilion to gold to white.
    {kVermilion, kGold, 6}, {kGold, kOnVermilion, 4}, {kGameCharacter, kGold, 3}, {kSky1, kGold, 5},
    {kSky1, kVermilion, 5}, {kSky1, kGameCharacter, 4}, {kSky2, kGold, 4}};
inline constexpr PictureColours kGame{kGameColours, kGameBlends};

}  // namespace pictures

}  // namespace qm::theme
