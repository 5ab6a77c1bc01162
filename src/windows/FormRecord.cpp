/*
 * Builds the progress window. The constructor places every control in twips from pixel layout
 * constants and wires the clicks; Load reads the sittings and opens the form's own dictionary;
 * ShowPage switches among four pages by first hiding every page's controls and then filling the
 * chosen one through ShowChart, ShowNotebook, ShowKeys or ShowMastery. The chosen drill, the
 * chart's figure and the notebook page are fields that those fill methods read, so each click
 * handler changes one field and redraws. The dictionary opened in Load is closed in Leave and
 * feeds the notebook codes, the key counts and the mastery catch-up. Without a history, the chart,
 * notebook and key pages draw from empty lists.
 */
#include "windows/FormRecord.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/Lexicon.h"
#include "core/Radicals.h"
#include "core/SplitPicture.h"
#include "frame/Sequences.h"
#include "frame/SplitDiagram.h"
#include "platform/Encoding.h"
#include "platform/record/RecordStore.h"
#include "windows/DrillTitle.h"

namespace qm {

namespace {

using namespace recordlayout;
// Layout constants are in pixels and every control position is in twips, so each pixel value is
// multiplied by T.
constexpr int T = kTwipsPerPixel;

// `from` moved towards `to` by t (0 to 1), channel by channel.
Color Blend(std::uint32_t from, std::uint32_t to, double t) {
    // Each 8-bit channel is taken out at its shift, moved a fraction t of the way and put back;
    // e.g. 0x10 towards 0xF0 at t = 0.5 gives 16 + 112 = 128, that is 0x80.
    const auto channel = [&](int shift) {
        const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
        // The uint8_t cast truncates the fraction. It stays in range as long as t stays between 0
        // and 1.
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a + (b - a) * t)) << shift;
    };
    return Color::Hex(channel(16) | channel(8) | channel(0));
}

// Any page not named here, Keys included, falls to the default pictures.
const char* TabPicture(FormRecord::Page page, bool on) {
    switch (page) {
        case FormRecord::Page::Mastery:
            return on ? "\\picture\\record\\mastery_on.GIF" : "\\picture\\record\\mastery.GIF";
        case FormRecord::Page::Chart: return on ? "\\picture\\record\\chart_on.GIF" : "\\picture\\record\\chart.GIF";
        case FormRecord::Page::Notebook: return on ? "\\picture\\record\\book_on.GIF" : "\\picture\\record\\book.GIF";
        default: return on ? "\\picture\\record\\keys_on.GIF" : "\\picture\\record\\keys.GIF";
    }
}

// The handlers keep a reference to img, so the image must outlive them. Here every image is a
// member of the form.
void PressPictures(Image& img, std::string down, std::string up) {
    img.MouseDown = [&img, down = std::move(down)](int, int, int, int) { img.Show(down); };
    img.MouseUp = [&img, up = std::move(up)](int, int, int, int) { img.Show(up); };
}

// Rounds to the nearest whole number before printing, halves away from zero: 72.5 gives "72" only
// if it was below .5, so 72.5 becomes "73" and -2.5 becomes "-3".
std::u32string Fixed(double v) { return Utf8ToU32(std::to_string(static_cast<long long>(std::lround(v)))); }

// Gives one line such as "最好  45 字/分 · 正确率 97% · 30 项 · " followed by the start time.
std::u32string SittingLine(const std::u32string& what, const SittingRow& s) {
    return what + U"  " + Fixed(s.ItemsPerMinute()) + U" 字/分 · 正确率 " + Fixed(s.Accuracy()) + U"% · " +
           Fixed(s.items) + U" 项 · " + DateTimeText(s.started);
}

}  // namespace

// Built once, on the first call, and shared by every later call and every form.
const std::vector<KeyPlace>& KeyboardPlaces() {
    // Keys 40 px apart, each row a little to the right of the one above.
    static const std::vector<KeyPlace> places = [] {
        std::vector<KeyPlace> v;
        // The rows leave out z, so the 25 letters a to y fill the key arrays by k.key - 'a', from
        // index 0 to index 24.
        const char* rows[] = {"qwertyuiop", "asdfghjkl", "xcvbnm"};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; rows[r][i]; ++i) v.push_back({rows[r][i], (214 + r * 14 + i * 40) * T, (128 + r * 70) * T});
        return v;
    }();
    return places;
}

FormRecord::FormRecord(Program& p) : Form("FormRecord"), p_(p) {
    caption = U"练习成绩";
    width = 9600;
    height = 7200;
    icon = "\\picture\\login\\logo.ico";

    constexpr int bw = kButtonWidth * T, bh = kButtonHeight * T;
    DeclareImage(ImageChart, "ImageChart", kTabLefts[0] * T, kTabTop * T, bw, bh);
    DeclareImage(ImageNotebook, "ImageNotebook", kTabLefts[1] * T, kTabTop * T, bw, bh);
    DeclareImage(ImageKeys, "ImageKeys", kTabLefts[2] * T, kTabTop * T, bw, bh);
    DeclareImage(ImageMastery, "ImageMastery", kMasteryTabLeft * T, kTabTop * T, bw, bh);
    DeclareImage(ImageExport, "ImageExport", kExportLeft * T, kBottomTop * T, bw, bh);
    DeclareImage(ImagePractise, "ImagePractise", kPractiseLeft * T, kBottomTop * T, bw, bh);
    // Practise and adaptive share one spot. ShowPage shows adaptive only on the mastery page, and
    // ShowNotebook shows practise only on the notebook page, so the two never show together.
    DeclareImage(ImageAdaptive, "ImageAdaptive", kPractiseLeft * T, kBottomTop * T, bw, bh);
    DeclareImage(ImageBack, "ImageBack", kBackLeft * T, kBottomTop * T, bw, bh);
    DeclareImage(ImagePrev, "ImagePrev", kPrevLeft * T, kPageTop * T, bw, bh);
    DeclareImage(ImageNext, "ImageNext", kNextLeft * T, kPageTop * T, bw, bh);

    DeclareArray(LabelDrill, "LabelDrill", kDrillRows);
    for (int i = 0; i < kDrillRows; ++i) {
        Label& l = LabelDrill[i];
        l.left = (kColumnTextLeft - 4) * T;
        l.top = (kColumnBodyTop + 30 * i) * T;
        l.width = (kColumnTextWidth + 4) * T;
        l.height = 26 * T;
        l.fontName = "隶书";
        l.fontSize = 10.5;
        // i is captured by value, so each row chooses its own drill. ChooseDrill ignores rows past
        // the drills read.
        l.Click = [this, i] { ChooseDrill(i); };
    }
    DeclarePlot(PlotProgress, "PlotProgress", 180 * T, 76 * T, 440 * T, 262 * T);  // its units are the page's
    Label* lines[3] = {&LabelBest, &LabelLast, &LabelToday};
    const char* names[3] = {"LabelBest", "LabelLast", "LabelToday"};
    for (int i = 0; i < 3; ++i) {
        DeclareLabel(*lines[i], names[i], 192 * T, (348 + 22 * i) * T, 420 * T, 20 * T).fontSize = 9;
    }
    DeclareLabel(LabelFigure, "LabelFigure", 452 * T, 52 * T, 168 * T, 20 * T);
    LabelFigure.transparent = false;
    LabelFigure.backColor = colors::kPaperDeep;
    LabelFigure.alignment = Alignment::Center;
    LabelFigure.fontSize = 9;
    LabelFigure.Click = [this] { NextFigure(); };
    DeclareLabel(LabelNote, "LabelNote", 216 * T, 447 * T, 312 * T, 18 * T);
    LabelNote.fontSize = 7.5;
    LabelNote.foreColor = colors::kInkSoft;

    DeclareArray(LabelBookChar, "LabelBookChar", kNotebookCells);
    DeclareArray(ImageBookSplit, "ImageBookSplit", kNotebookCells);
    DeclareArray(LabelBookInfo, "LabelBookInfo", kNotebookCells);
    for (int i = 0; i < kNotebookCells; ++i) {
        // Down the first column, then the second: the most missed at the top left.
        const int x = kBookLeft + (i / kBookRows) * kBookColumnPitch, y = kBookTop + (i % kBookRows) * kBookRowPitch;
        Label& c = LabelBookChar[i];
        c.left = x * T, c.top = (y + 3) * T, c.width = kBookCharWidth * T, c.height = 46 * T;
        c.fontName = "隶书";
        c.fontSize = 24;
        c.alignment = Alignment::Center;
        c.visible = false;
        // An entry opens in the lookup window: its codes, its split, its words.
        c.Click = [this, &c] { OpenLookup(p_, c.caption); };
        Image& split = ImageBookSplit[i];
        split.left = (x + kBookSplitLeft) * T, split.top = y * T;
        split.width = kCharacterSplitWidth * T, split.height = kCharacterSplitHeight * T;
        split.visible = false;
        // The handler is copied, so clicking the split picture opens the same entry as clicking
        // the character.
        split.Click = c.Click;
        Label& info = LabelBookInfo[i];
        info.left = (x + kBookInfoLeft) * T, info.top = (y + 4) * T;
        info.width = (kBookEntryWidth - kBookInfoLeft) * T, info.height = 46 * T;
        info.fontSize = 7.5;
        info.foreColor = colors::kInkSoft;
        info.visible = false;
    }
    DeclareLabel(LabelPage, "LabelPage", (kSheetLeft + 12) * T, (kPageTop + 3) * T, 220 * T, 18 * T);
    LabelPage.fontSize = 8;
    LabelPage.foreColor = colors::kInkSoft;
    LabelPage.visible = false;
    ImagePrev.visible = ImageNext.visible = false;
    DeclareArray(LabelColumn, "LabelColumn", kColumnLines);
    for (int i = 0; i < kColumnLines; ++i) {
        Label& l = LabelColumn[i];
        l.left = kColumnTextLeft * T;
        l.width = kColumnTextWidth * T;
        l.visible = false;
    }
    // A figure, what it counts, a heading, what it names, a second line and the legend.
    const int tops[kColumnLines] = {112, 148, 178, 198, 286, 338}, heights[kColumnLines] = {36, 18, 18, 86, 48, 92};
    const double sizes[kColumnLines] = {20, 8, 9, 13, 8.5, 7.5};
    for (int i = 0; i < kColumnLines; ++i) {
        LabelColumn[i].top = tops[i] * T;
        LabelColumn[i].height = heights[i] * T;
        LabelColumn[i].fontSize = sizes[i];
    }
    LabelColumn[0].fontName = LabelColumn[3].fontName = "隶书";
    LabelColumn[0].fontBold = LabelColumn[2].fontBold = true;
    LabelColumn[0].foreColor = colors::kVermilion;
    LabelColumn[1].foreColor = LabelColumn[5].foreColor = colors::kInkSoft;
    DeclareArray(ImageKey, "ImageKey", 25);
    DeclareArray(LabelKeyCount, "LabelKeyCount", 25);
    // Places only the 25 keys that KeyboardPlaces lists, so each ImageKey and LabelKeyCount entry
    // is positioned exactly once.
    for (const KeyPlace& k : KeyboardPlaces()) {
        const int i = k.key - 'a';
        Image& key = ImageKey[i];
        key.left = k.left + 9 * T, key.top = k.top, key.width = 21 * T, key.height = 19 * T;
        key.visible = false;
        Label& count = LabelKeyCount[i];
        count.left = k.left, count.top = k.top + 22 * T, count.width = 39 * T, count.height = 30 * T;
        count.alignment = Alignment::Center;
        count.fontSize = 8;
        count.transparent = false;
        count.backColor = colors::kSheet;
        count.visible = false;
    }
    DeclareLabel(LabelKeysTitle, "LabelKeysTitle", 196 * T, (kKeysRuleY + 8) * T, 416 * T, 64 * T);
    LabelKeysTitle.fontSize = 9;
    LabelKeysTitle.visible = false;

    for (Page pg : {Page::Chart, Page::Notebook, Page::Keys, Page::Mastery}) {
        Image& tab = pg == Page::Chart      ? ImageChart
                     : pg == Page::Notebook ? ImageNotebook
                     : pg == Page::Keys     ? ImageKeys
                                            : ImageMastery;
        // pg is captured by value, so each tab opens its own page even though the loop variable
        // moves on.
        tab.Click = [this, pg] {
            p_.PlayClick();
            ShowPage(pg);
        };
    }
    PressPictures(ImageExport, "\\picture\\record\\export_down.GIF", "\\picture\\record\\export.GIF");
    PressPictures(ImagePractise, "\\picture\\record\\practise_down.GIF", "\\picture\\record\\practise.GIF");
    PressPictures(ImageAdaptive, "\\picture\\record\\adaptive_down.GIF", "\\picture\\record\\adaptive.GIF");
    PressPictures(ImageBack, "\\picture\\record\\back_down.GIF", "\\picture\\record\\back.GIF");
    PressPictures(ImagePrev, "\\picture\\record\\prev_down.GIF", "\\picture\\record\\prev.GIF");
    PressPictures(ImageNext, "\\picture\\record\\next_down.GIF", "\\picture\\record\\next.GIF");
    ImagePrev.Click = [this] { TurnPage(-1); };
    ImageNext.Click = [this] { TurnPage(1); };
    ImageExport.Click = [this] { Export(); };
    ImagePractise.Click = [this] {
        // The flag is left in the handover for the next screen to read before it is shown.
        p_.handover.NotebookDrill = 1;
        Leave(ScreenId::Formjm);
    };
    ImageAdaptive.Click = [this] {
        p_.handover.AdaptiveDrill = 1;
        Leave(ScreenId::Formjm);
    };
    ImageBack.Click = [this] { Leave(ScreenId::FormMain); };
    SaveDesign();
}

void FormRecord::Load() {
    picture = "\\picture\\record\\record.GIF";
    ImageExport.Show("\\picture\\record\\export.GIF");
    ImagePractise.Show("\\picture\\record\\practise.GIF");
    ImageAdaptive.Show("\\picture\\record\\adaptive.GIF");
    ImageBack.Show("\\picture\\record\\back.GIF");
    ImagePrev.Show("\\picture\\record\\prev.GIF");
    ImageNext.Show("\\picture\\record\\next.GIF");
    // The notebook's codes and the key map read the dictionary.
    if (auto file = p_.sv.assets.Open(p_.FullPath("\\lib\\qm86.mdb"))) dict_.Open(file->ProcName());
    sittings_ = p_.history ? p_.history->Sittings() : std::vector<SittingRow>{};
    drills_ = DrillsOf(sittings_);
    for (int i = 0; i < kDrillRows; ++i) {
        const bool has = i < static_cast<int>(drills_.size());
        // Rows beyond the drills found are emptied and hidden. ShowPage later shows a row on the
        // chart only when its caption is non-empty.
        LabelDrill[i].caption = has ? DrillTitle(drills_[static_cast<std::size_t>(i)]) : U"";
        LabelDrill[i].visible = has;
    }
    if (!p_.history) LabelNote.caption = U"练习记录未能打开，本次练习不作记录。";
    // Resetting these before ShowPage keeps chosen inside a drill list that may be shorter than on
    // the last visit.
    chosen = 0;
    bookPage = 0;
    ShowPage(Page::Chart);
}

void FormRecord::KeyPress(int keyAscii) {
    if (keyAscii == kKeyEscape) Leave(ScreenId::FormMain);
}

// If the target screen is missing, nothing changes: the dictionary stays open and the form stays
// up.
void FormRecord::Leave(ScreenId to) {
    Form* target = p_.screens->Get(to);
    if (!target) return;
    dict_.Close();
    p_.PlayClick();
    // The target is shown before this form is unloaded.
    p_.sv.windows.Show(*target);
    p_.sv.windows.Unload(*this);
}

void FormRecord::ShowPage(Page which) {
    page = which;
    ImageChart.Show(TabPicture(Page::Chart, which == Page::Chart));
    ImageNotebook.Show(TabPicture(Page::Notebook, which == Page::Notebook));
    ImageKeys.Show(TabPicture(Page::Keys, which == Page::Keys));
    ImageMastery.Show(TabPicture(Page::Mastery, which == Page::Mastery));
    // Every page's controls are set visible or hidden on each switch, so nothing from the page
    // before stays on screen.
    const bool chart = which == Page::Chart, book = which == Page::Notebook, keys = which == Page::Keys,
               mastery = which == Page::Mastery;
    picture = chart     ? "\\picture\\record\\record.GIF"
              : book    ? "\\picture\\record\\record_book.GIF"
              : mastery ? "\\picture\\record\\record_mastery.GIF"
                        : "\\picture\\record\\record_keys.GIF";
    PlotProgress.visible = chart || mastery;
    LabelFigure.visible = chart;
    LabelBest.visible = LabelLast.visible = LabelToday.visible = chart || mastery;
    for (int i = 0; i < kDrillRows; ++i) LabelDrill[i].visible = chart && !LabelDrill[i].caption.empty();
    for (int i = 0; i < kColumnLines; ++i) LabelColumn[i].visible = !chart;
    for (int i = 0; i < kNotebookCells; ++i)
        LabelBookChar[i].visible = LabelBookInfo[i].visible = ImageBookSplit[i].visible = false;
    ImagePrev.visible = ImageNext.visible = LabelPage.visible = false;
    // On the notebook page, ShowNotebook turns it back on when there is something to drill.
    ImagePractise.visible = false;  // the notebook shows it when it has characters to drill
    ImageAdaptive.visible = mastery;
    for (int i = 0; i < 25; ++i) ImageKey[i].visible = LabelKeyCount[i].visible = keys;
    LabelKeysTitle.visible = keys;
    if (chart) ShowChart();
    if (book) {
        // The notebook is read again each time its page opens. The page number is then clamped,
        // because the entry count may have shrunk since the last reading.
        notebook_ = p_.history ? p_.history->Notebook(kNotebookRead) : std::vector<NotebookRow>{};
        bookPage = std::clamp(bookPage, 0, BookPages() - 1);
        ShowNotebook();
    }
    if (keys) ShowKeys();
    if (mastery) ShowMastery();
}

int FormRecord::BookPages() const {
    // Rounds up, with at least one page. With no entries there is 1 page; with kNotebookCells + 1
    // entries there are 2.
    return std::max(1, static_cast<int>((notebook_.size() + kNotebookCells - 1) / kNotebookCells));
}

void FormRecord::TurnPage(int by) {
    if (page != Page::Notebook) return;
    // At the first or the last page the turn is clamped to the same page and returns silently,
    // with no click sound.
    const int to = std::clamp(bookPage + by, 0, BookPages() - 1);
    if (to == bookPage) return;
    p_.PlayClick();
    bookPage = to;
    ShowNotebook();
}

void FormRecord::ChooseDrill(int index) {
    if (index < 0 || index >= static_cast<int>(drills_.size())) return;
    chosen = index;
    ShowChart();
}

void FormRecord::NextFigure() {
    p_.PlayClick();
    // Steps through the figures and wraps from the last back to the first.
    figure = static_cast<ChartFigure>((static_cast<int>(figure) + 1) % kChartFigures);
    ShowChart();
}

void FormRecord::ShowChart() {
    for (int i = 0; i < kDrillRows; ++i) {
        Label& l = LabelDrill[i];
        l.foreColor = i == chosen ? colors::kVermilion : Color::ButtonText();
        l.transparent = i != chosen;
        l.backColor = colors::kPaperDeep;
        l.fontBold = i == chosen;
    }
    // Collects the sittings of the chosen drill, matched on both screen and drill. When no drill
    // has been practised, chosen is not used.
    std::vector<const SittingRow*> mine;
    if (!drills_.empty()) {
        const DrillKey& d = drills_[static_cast<std::size_t>(chosen)];
        for (const SittingRow& s : sittings_)
            if (s.screen == d.screen && s.drill == d.drill) mine.push_back(&s);
    }
    const std::vector<const SittingRow*> counted = Counted(mine);
    const ChartPoints c = ChartOf(counted, kChartPoints);
    // The figure chosen against the left axis, the accuracy against the right.
    static constexpr const char32_t* kUnits[kChartFigures] = {U"字/分", U"键/秒", U"键/字", U"字", U"键准 %"};
    const std::vector<double>& values = FigureValues(c, figure);
    LabelFigure.caption = U"图：" + FigureName(figure) + U" ▸";
    PlotProgress.leftUnit = kUnits[static_cast<int>(figure)];
    PlotProgress.rightUnit = U"正确率 %";
    PlotProgress.emptyText = U"还没有够长的练习。\n一次练满 20 项、半分钟，速度就画在这里。";
    PlotProgress.series = {{FigureName(figure), colors::kInk, false, values},
                           {U"正确率", colors::kVermilion, true, c.accuracy}};
    PlotProgress.xLabels = c.labels;
    const double top = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    // Key accuracy is always drawn out of 100. The other figures get 10% headroom above their
    // highest value with a floor: for example a top of 62 gives 68.2, while speed never goes below
    // 10 and the rest never below 1.
    PlotProgress.leftMax = figure == ChartFigure::KeyAccuracy ? 100.0
                           : figure == ChartFigure::Speed     ? std::max(10.0, top * 1.1)
                                                              : std::max(1.0, top * 1.1);
    PlotProgress.rightMax = 100;
    if (mine.empty()) {
        LabelBest.caption = LabelLast.caption = U"";
    } else {
        // The best line comes only from the sittings that Counted kept. The last line takes the
        // latest of all the drill's sittings, counted or not.
        LabelBest.caption = counted.empty() ? std::u32string() : SittingLine(U"最好", *BestOf(counted));
        LabelLast.caption = SittingLine(U"最近", *mine.back());
    }
    std::u32string today = U"今日练习  " + DurationText(PracticeMsOn(sittings_, SystemMillis()));
    if (!mine.empty()) today += U"  · 本项共 " + Fixed(static_cast<double>(mine.size())) + U" 次";
    // Added only when several sittings were merged into each point, that is when there are more of
    // them than kChartPoints.
    if (c.sittingsPerPoint > 1) today += U"（每点 " + Fixed(c.sittingsPerPoint) + U" 次）";
    LabelToday.caption = today;
}

void FormRecord::ShowNotebook() {
    const std::size_t first = static_cast<std::size_t>(bookPage) * kNotebookCells;
    for (int i = 0; i < kNotebookCells; ++i) {
        Label& glyph = LabelBookChar[i];
        Label& info = LabelBookInfo[i];
        Image& split = ImageBookSplit[i];
        const std::size_t at = first + static_cast<std::size_t>(i);
        const bool has = at < notebook_.size();
        glyph.visible = info.visible = has;
        // Each cell's picture is cleared first, so a picture from the previous page never stays
        // under a new entry or an empty cell.
        split.visible = false;
        split.Clear();
        if (!has) continue;
        const NotebookRow& r = notebook_[at];
        const int x = kBookLeft + (i / kBookRows) * kBookColumnPitch;
        const std::string picture = SplitPictureOf(r.target, p_.sv.assets);
        glyph.caption = r.target;
        // A word takes the split picture's place, which it never has.
        glyph.width = (r.target.size() == 1 ? kBookCharWidth : kBookInfoLeft - 4) * T;
        // One character is set at 24 points, a word of up to six characters at 15, and a longer
        // one at 11.
        glyph.fontSize = r.target.size() == 1 ? 24 : r.target.size() <= 6 ? 15 : 11;
        std::vector<std::string> codes = dict_.CodesOf(r.target);
        // The code a learner types (the shortest) and, where it differs, the
        // full code; the split picture spells the full code itself.
        std::u32string code = codes.empty() ? U"—" : Utf8ToU32(codes.back());
        // Example: for codes {X, Y} with X ≠ Y, the picture branches start the info with "Y" on
        // its own line, and the plain branch shows "Y · X".
        const bool shorter = codes.size() > 1 && codes.front() != codes.back();
        const std::u32string counts = U"错 " + Fixed(r.wrong) + U" · 对 " + Fixed(r.right);
        // Drawn splits are looked up only for single characters. A word goes on to the picture or
        // plain branch.
        const CharacterSplit* drawn = r.target.size() != 1 ? nullptr : [&]() -> const CharacterSplit* {
            const SplitLibrary* library = p_.splits.Get(p_.sv.assets, p_.sv.reports);
            return library ? library->Find(r.target[0]) : nullptr;
        }();
        if (drawn) {
            // The split drawn from the data, the character in it with its
            // radicals' strokes in their colours where it has strokes.
            const bool whole = !drawn->strokes.empty();
            // A split with strokes starts at the cell's left edge and runs to kBookInfoLeft - 4,
            // covering the character's own place, so the glyph is hidden. Without strokes, it
            // starts at kBookSplitLeft beside the visible glyph.
            split.left = (x + (whole ? 0 : kBookSplitLeft)) * T;
            split.width = ((whole ? 0 : -kBookSplitLeft) + kBookInfoLeft - 4) * T;
            split.Draw(SplitDiagram(*drawn, BuiltInRadicals(), Px(split.width), Px(split.height)));
            split.visible = true;
            glyph.visible = !whole;
            info.left = (x + kBookInfoLeft) * T;
            info.width = (kBookEntryWidth - kBookInfoLeft) * T;
            info.caption = (shorter ? code + U"\n" : U"") + U"错 " + Fixed(r.wrong) + U"\n对 " + Fixed(r.right);
        } else if (!picture.empty()) {
            split.Show(picture);
            split.visible = true;
            info.left = (x + kBookInfoLeft) * T;
            info.width = (kBookEntryWidth - kBookInfoLeft) * T;
            info.caption = (shorter ? code + U"\n" : U"") + U"错 " + Fixed(r.wrong) + U"\n对 " + Fixed(r.right);
        } else {
            // With no picture, the info moves left into the picture's place: to kBookSplitLeft
            // beside a single character, or to kBookInfoLeft after a word's widened label.
            const int left = r.target.size() == 1 ? kBookSplitLeft : kBookInfoLeft;
            info.left = (x + left) * T;
            info.width = (kBookEntryWidth - left) * T;
            if (shorter) code += U" · " + Utf8ToU32(codes.front());
            info.caption = code + U"\n" + counts;
        }
    }
    const int pages = BookPages();
    LabelPage.visible = pages > 1;
    // Beyond the entries read, the count says "or more".
    const std::u32string count =
        Fixed(static_cast<double>(notebook_.size())) + (notebook_.size() >= kNotebookRead ? U"+" : U"");
    LabelPage.caption = U"第 " + Fixed(bookPage + 1) + U" / " + Fixed(pages) + U" 页 · 共 " + count + U" 条";
    ImagePrev.visible = pages > 1 && bookPage > 0;
    ImageNext.visible = pages > 1 && bookPage + 1 < pages;
    // 错字练习 drills the notebook's characters on the short-code screen.
    ImagePractise.visible =
        std::any_of(notebook_.begin(), notebook_.end(), [](const NotebookRow& r) { return r.target.size() == 1; });

    // The column: how many entries, the most missed, those about to leave.
    for (Label& l : LabelColumn) l.caption.clear();
    LabelColumn[3].fontName = "隶书";
    LabelColumn[3].fontSize = 13;
    if (notebook_.empty()) {
        LabelColumn[0].caption = U"0";
        LabelColumn[1].caption = U"条：错字本是空的";
        LabelColumn[5].caption = U"打错的字和词会记在这里，连同编码、拆分和对错的次数。";
        return;
    }
    LabelColumn[0].caption = count;
    LabelColumn[1].caption = U"条在错字本里";
    LabelColumn[2].caption = U"错得最多";
    std::u32string most;
    // Joins the first three entries, two spaces apart, or fewer when the notebook holds fewer.
    for (std::size_t k = 0; k < notebook_.size() && k < 3; ++k) most += (k ? U"  " : U"") + notebook_[k].target;
    LabelColumn[3].caption = most;
    // The notebook is not empty at this point, so max_element returns a real entry. On a tie, the
    // first entry with the highest streak is named.
    const auto leaving =
        std::max_element(notebook_.begin(), notebook_.end(),
                         [](const NotebookRow& a, const NotebookRow& b) { return a.streak < b.streak; });
    // Nothing is shown for this line until some entry has at least one right answer in a row.
    if (leaving->streak > 0)
        LabelColumn[4].caption = U"快要出本：" + leaving->target + U"，已连对 " + Fixed(leaving->streak) + U" 次";
    LabelColumn[5].caption =
        U"拆分图：字根按书写顺序，下面是各自的键；再下面是编码，朱红的键是识别码。连续打对五次，字就离开错字本。";
}

void FormRecord::ShowKeys() {
    const std::array<int, 25> misses =
        KeyMisses(dict_, p_.history ? p_.history->WrongLettersOf(5000) : std::vector<WrongLetters>{});
    // misses has a fixed size of 25, so max_element always finds an element, even when every count
    // is zero.
    const int most = *std::max_element(misses.begin(), misses.end());
    std::vector<int> order(25);
    for (int i = 0; i < 25; ++i) order[static_cast<std::size_t>(i)] = i;
    // Keys are ordered by misses, most first. The stable sort keeps tied keys in alphabetical
    // order, so with no misses at all the order is simply a to y.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return misses[a] > misses[b]; });
    for (int i = 0; i < 25; ++i) {
        const int n = misses[static_cast<std::size_t>(i)];
        // The keys missed most are shown held down; the count under each key
        // sits on a vermilion wash as deep as its share of the most missed.
        const bool top = most > 0 && n > 0 && (order[0] == i || order[1] == i || order[2] == i);
        // The pictures are numbered from 1, so key a uses "zg-1" and a held key adds "@" to the
        // name.
        ImageKey[i].Show("\\picture\\zg\\zg-" + std::to_string(i + 1) + (top ? "@" : "") + ".GIF");
        const double share = most > 0 ? static_cast<double>(n) / most : 0.0;
        // The wash goes at most three quarters of the way to vermilion. Example: with a most of 20
        // and n of 12, share is 0.6, the blend is 0.45, and share above 0.55 switches the text to
        // the light colour.
        LabelKeyCount[i].backColor = Blend(theme::kSheet, theme::kVermilion, share * 0.75);
        LabelKeyCount[i].foreColor = share > 0.55 ? colors::kOnVermilion : Color::ButtonText();
        LabelKeyCount[i].caption = n > 0 ? Fixed(n) : U"";
    }
    for (Label& l : LabelColumn) l.caption.clear();
    LabelColumn[3].fontName = LabelColumn[5].fontName;
    LabelColumn[3].fontSize = 9;
    int total = 0;
    for (int n : misses) total += n;
    LabelColumn[0].caption = Fixed(total);
    LabelColumn[1].caption = total ? U"次漏打了该打的键" : U"次：还没有打错的键";
    LabelColumn[5].caption = U"数字是打错字时该打而没打这个键的次数；底色越深错得越多，错得最多的三个键按下。";
    if (most == 0) {
        LabelKeysTitle.caption = U"还没有打错的键。";
        return;
    }
    // The keys missed most, each with its key-name radical and its number.
    LabelColumn[2].caption = U"错得最多";
    std::u32string list, caption = U"最常错的键：";
    // Lists up to five keys, stopping at the first key without misses. The ordering puts every
    // missed key ahead of the unmissed ones.
    for (int k = 0; k < 5 && misses[static_cast<std::size_t>(order[k])] > 0; ++k) {
        const char key = static_cast<char>('a' + order[k]);
        std::u32string name;
        // If several name radicals sit on the key, the last one listed is used. If none does, the
        // name is left empty.
        for (const Radical* r : BuiltInRadicals().WithRole(RadicalRole::Name))
            if (r->key == key) name = r->draw;
        const std::u32string count = Fixed(misses[static_cast<std::size_t>(order[k])]) + U" 次";
        // Each entry reads as the capital letter, the radical, the key's number, then the count,
        // for example "A <radical> <number> · 7 次".
        list += std::u32string(k ? U"\n" : U"") + static_cast<char32_t>('A' + order[k]) + U" " + name + U" " +
                Fixed(RadicalKeyNumber(static_cast<char32_t>(key))) + U" · " + count;
        // The heading names only the first three of the listed keys.
        if (k < 3) caption += std::u32string(k ? U"、" : U"") + static_cast<char32_t>('A' + order[k]) + U" " + count;
    }
    LabelColumn[3].caption = list;
    LabelKeysTitle.caption = caption;
}

namespace {

// "12月13日" for a day of the learner's calendar.
std::u32string DayText(std::int64_t day) {
    // The day number is turned into seconds and read as UTC, so the local time zone cannot move it
    // onto a neighbouring day.
    const std::time_t t = static_cast<std::time_t>(day * 86'400);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return Fixed(tm.tm_mon + 1) + U"月" + Fixed(tm.tm_mday) + U"日";
}

}  // namespace

void FormRecord::ShowMastery() {
    for (Label& l : LabelColumn) l.caption.clear();
    LabelColumn[3].fontName = "隶书";
    LabelColumn[3].fontSize = 13;
    PlotProgress.leftUnit = U"字";
    PlotProgress.rightUnit.clear();
    PlotProgress.emptyText =
        U"还没有打过常用字。\n开始智能练习，打得又对又快的字会一天天多起来。";  // a line a sentence: no word left alone
    PlotProgress.xLabels.clear();
    // When the catch-up fails, the plot is left with an empty series and the column keeps its
    // cleared captions.
    if (!p_.adaptive.CatchUp(p_.history, dict_)) {
        PlotProgress.series = {{U"已掌握", colors::kVermilion, false, {}}};
        LabelBest.caption = LabelLast.caption = U"";
        LabelToday.caption = U"码表未能打开，无法统计掌握的字。";
        return;
    }
    const LearnerModel& model = p_.adaptive.Model();
    // The days practised, the latest kChartPoints of them.
    const std::vector<DayMastery>& days = model.MasteryByDay();
    // Keeps only the latest kChartPoints days. For example, 150 days give first = 30.
    const std::size_t first = days.size() > kChartPoints ? days.size() - kChartPoints : 0;
    std::vector<double> mastered;
    for (std::size_t i = first; i < days.size(); ++i) mastered.push_back(days[i].mastered);
    const int points = static_cast<int>(mastered.size());
    constexpr int kLabels = 5;
    for (int k = 0; k < std::min(points, kLabels); ++k) {
        // Up to five labels, spread evenly from the first day to the last. For 120 points, k × 119
        // / 4 gives 0, 29, 59, 89 and 119; with five points or fewer, every point is labelled.
        const int at = points <= kLabels ? k : k * (points - 1) / (kLabels - 1);
        PlotProgress.xLabels.push_back({at, DayText(days[first + static_cast<std::size_t>(at)].day)});
    }
    PlotProgress.series = {{U"已掌握的常用字", colors::kVermilion, false, mastered}};
    const double top = mastered.empty() ? 0 : *std::max_element(mastered.begin(), mastered.end());
    PlotProgress.leftMax = std::max(10.0, top * 1.1);

    int met = 0;
    // Counts the single characters of the first GB2312 level that the model has items for,
    // mastered or not.
    for (const auto& [text, item] : model.AllItems()) met += text.size() == 1 && InGb2312Level1(text[0]);
    const int total = static_cast<int>(Gb2312Level1().size());
    const int now = model.MasteredCommon();
    LabelBest.caption =
        U"已掌握 " + Fixed(now) + U" / " + Fixed(total) + U" 个常用字（GB2312 一级字）· 练过 " + Fixed(met) + U" 个";
    std::u32string lately;
    if (days.size() >= 2) {
        // The change between the last two days practised, whatever gap lies between them. A loss
        // is shown as "少了" with the amount made positive.
        const int gain = days.back().mastered - days[days.size() - 2].mastered;
        lately = U"最近一天（" + DayText(days.back().day) + U"）" + (gain >= 0 ? U"多掌握 " : U"少了 ") +
                 Fixed(std::abs(gain)) + U" 个";
    }
    LabelLast.caption = lately;
    LabelToday.caption = U"掌握：连续三次打对，每次不到 2 秒；打错或变慢，就从头数起。";

    LabelColumn[0].caption = Fixed(now);
    LabelColumn[1].caption = U"个常用字已掌握";
    const std::vector<std::u32string> nearest = model.NearestToMastery(kNearestShown);
    if (!nearest.empty()) {
        LabelColumn[2].caption = U"最接近掌握";
        std::u32string list;
        for (std::size_t k = 0; k < nearest.size(); ++k)
            list += (k == 0 ? U"" : k % 4 == 0 ? U"\n" : U"  ") + nearest[k];
        LabelColumn[3].caption = list;
    }
    LabelColumn[5].caption = U"智能练习从你的记录里选字：到期的复习、按字频的新字、常错键上的字。";
}

void FormRecord::Export() {
    p_.PlayClick();
    // Without a history, the click sounds but no note is written.
    if (!p_.history) return;
    const auto file = p_.history->CsvFile();
    // The note names the file's path on success and on failure alike.
    LabelNote.caption =
        p_.history->ExportCsv(file) ? U"已导出：" + Utf8ToU32(file.string()) : U"未能导出：" + Utf8ToU32(file.string());
}

}  // namespace qm
