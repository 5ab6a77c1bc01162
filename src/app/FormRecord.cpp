#include "app/FormRecord.h"

#include <algorithm>
#include <cmath>

#include "platform/Encoding.h"
#include "platform/record/RecordStore.h"

namespace qm {

namespace {

constexpr int T = kTwipsPerPixel;
constexpr Color kInkSoft = Color::Rgb(0x6e, 0x65, 0x5c);
constexpr Color kVermilion = Color::Rgb(0xb5, 0x40, 0x2f);
constexpr Color kPaperDeep = Color::Rgb(0xe9, 0xdf, 0xcb);
constexpr Color kSpeedInk = Color::Rgb(0x2a, 0x26, 0x23);

const char* TabPicture(FormRecord::Page page, bool on) {
    switch (page) {
        case FormRecord::Page::Chart: return on ? "\\picture\\record\\chart_on.GIF" : "\\picture\\record\\chart.GIF";
        case FormRecord::Page::Notebook: return on ? "\\picture\\record\\book_on.GIF" : "\\picture\\record\\book.GIF";
        default: return on ? "\\picture\\record\\keys_on.GIF" : "\\picture\\record\\keys.GIF";
    }
}

void PressPictures(Image& img, std::string down, std::string up) {
    img.MouseDown = [&img, down = std::move(down)](int, int, int, int) { img.Show(down); };
    img.MouseUp = [&img, up = std::move(up)](int, int, int, int) { img.Show(up); };
}

std::u32string Fixed(double v) { return Utf8ToU32(std::to_string(static_cast<long long>(std::lround(v)))); }

std::u32string SittingLine(const std::u32string& what, const SittingRow& s) {
    return what + U"  " + Fixed(s.CharsPerMinute()) + U" 字/分 · 正确率 " + Fixed(s.Accuracy()) + U"% · " +
           Fixed(s.items) + U" 项 · " + DateTimeText(s.started);
}

}  // namespace

const std::vector<KeyPlace>& KeyboardPlaces() {
    // Keys 40 px apart, each row a little to the right of the one above.
    static const std::vector<KeyPlace> places = [] {
        std::vector<KeyPlace> v;
        const char* rows[] = {"qwertyuiop", "asdfghjkl", "xcvbnm"};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; rows[r][i]; ++i)
                v.push_back({rows[r][i], (214 + r * 14 + i * 40) * T, (128 + r * 70) * T});
        return v;
    }();
    return places;
}

FormRecord::FormRecord(Program& p) : Form("FormRecord"), p_(p) {
    caption = U"练习成绩";
    width = 9600;
    height = 7200;
    icon = "\\picture\\login\\logo.ico";

    DeclareImage(ImageChart, "ImageChart", 352 * T, 28 * T, 92 * T, 23 * T);
    DeclareImage(ImageNotebook, "ImageNotebook", 444 * T, 28 * T, 92 * T, 23 * T);
    DeclareImage(ImageKeys, "ImageKeys", 536 * T, 28 * T, 92 * T, 23 * T);
    DeclareImage(ImageExport, "ImageExport", 20 * T, 444 * T, 92 * T, 23 * T);
    DeclareImage(ImagePractise, "ImagePractise", 116 * T, 444 * T, 92 * T, 23 * T);
    DeclareImage(ImageBack, "ImageBack", 536 * T, 444 * T, 92 * T, 23 * T);

    DeclareArray(LabelDrill, "LabelDrill", kDrillRows);
    for (int i = 0; i < kDrillRows; ++i) {
        Label& l = LabelDrill[i];
        l.left = 20 * T;
        l.top = (84 + 30 * i) * T;
        l.width = 140 * T;
        l.height = 26 * T;
        l.fontName = "隶书";
        l.fontSize = 10.5;
        l.Click = [this, i] { ChooseDrill(i); };
    }
    DeclarePlot(PlotProgress, "PlotProgress", 180 * T, 76 * T, 440 * T, 262 * T);
    PlotProgress.leftUnit = U"字/分";
    PlotProgress.rightUnit = U"正确率 %";
    PlotProgress.emptyText = U"还没有练习记录。选一项练习，打完几个字，再回来看看。";
    Label* lines[3] = {&LabelBest, &LabelLast, &LabelToday};
    const char* names[3] = {"LabelBest", "LabelLast", "LabelToday"};
    for (int i = 0; i < 3; ++i) {
        DeclareLabel(*lines[i], names[i], 192 * T, (348 + 22 * i) * T, 420 * T, 20 * T).fontSize = 9;
    }
    DeclareLabel(LabelNote, "LabelNote", 216 * T, 447 * T, 312 * T, 18 * T);
    LabelNote.fontSize = 7.5;
    LabelNote.foreColor = kInkSoft;

    DeclareArray(LabelBookChar, "LabelBookChar", kNotebookCells);
    DeclareArray(LabelBookInfo, "LabelBookInfo", kNotebookCells);
    for (int i = 0; i < kNotebookCells; ++i) {
        const int x = 188 + (i % 4) * 108, y = 82 + (i / 4) * 54;
        Label& c = LabelBookChar[i];
        c.left = x * T, c.top = y * T, c.width = 46 * T, c.height = 46 * T;
        c.fontName = "隶书";
        c.fontSize = 24;
        c.alignment = Alignment::Center;
        c.visible = false;
        Label& info = LabelBookInfo[i];
        info.left = (x + 48) * T, info.top = (y + 4) * T, info.width = 58 * T, info.height = 42 * T;
        info.fontSize = 7.5;
        info.foreColor = kInkSoft;
        info.visible = false;
    }
    DeclareArray(ImageKey, "ImageKey", 25);
    DeclareArray(LabelKeyCount, "LabelKeyCount", 25);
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
        count.backColor = Color::Rgb(0xfb, 0xf8, 0xf1);
        count.visible = false;
    }
    DeclareLabel(LabelKeysTitle, "LabelKeysTitle", 196 * T, 340 * T, 416 * T, 64 * T);
    LabelKeysTitle.fontSize = 9;
    LabelKeysTitle.visible = false;

    for (Page pg : {Page::Chart, Page::Notebook, Page::Keys}) {
        Image& tab = pg == Page::Chart ? ImageChart : pg == Page::Notebook ? ImageNotebook : ImageKeys;
        tab.Click = [this, pg] {
            p_.PlayClick();
            ShowPage(pg);
        };
    }
    PressPictures(ImageExport, "\\picture\\record\\export_down.GIF", "\\picture\\record\\export.GIF");
    PressPictures(ImagePractise, "\\picture\\record\\practise_down.GIF", "\\picture\\record\\practise.GIF");
    PressPictures(ImageBack, "\\picture\\record\\back_down.GIF", "\\picture\\record\\back.GIF");
    ImageExport.Click = [this] { Export(); };
    ImagePractise.Click = [this] {
        p_.handover.NotebookDrill = 1;
        Leave(ScreenId::Formjm);
    };
    ImageBack.Click = [this] { Leave(ScreenId::FormMain); };
    SaveDesign();
}

void FormRecord::Load() {
    picture = "\\picture\\record\\record.GIF";
    ImageExport.Show("\\picture\\record\\export.GIF");
    ImagePractise.Show("\\picture\\record\\practise.GIF");
    ImageBack.Show("\\picture\\record\\back.GIF");
    // The notebook's codes and the key map read the dictionary.
    if (auto real = p_.sv.assets.Resolve(p_.FullPath("\\lib\\qm86.mdb"))) dict_.Open(real->string());
    sittings_ = p_.history ? p_.history->Sittings() : std::vector<SittingRow>{};
    drills_ = DrillsOf(sittings_);
    for (int i = 0; i < kDrillRows; ++i) {
        const bool has = i < static_cast<int>(drills_.size());
        LabelDrill[i].caption = has ? DrillTitle(drills_[static_cast<std::size_t>(i)]) : U"";
        LabelDrill[i].visible = has;
    }
    if (!p_.history) LabelNote.caption = U"练习记录未能打开，本次练习不作记录。";
    chosen = 0;
    ShowPage(Page::Chart);
}

void FormRecord::KeyPress(int keyAscii) {
    if (keyAscii == kKeyEscape) Leave(ScreenId::FormMain);
}

void FormRecord::Leave(ScreenId to) {
    Form* target = p_.screens->Get(to);
    if (!target) return;
    dict_.Close();
    p_.PlayClick();
    p_.sv.windows.Show(*target);
    p_.sv.windows.Unload(*this);
}

void FormRecord::ShowPage(Page which) {
    page = which;
    ImageChart.Show(TabPicture(Page::Chart, which == Page::Chart));
    ImageNotebook.Show(TabPicture(Page::Notebook, which == Page::Notebook));
    ImageKeys.Show(TabPicture(Page::Keys, which == Page::Keys));
    const bool chart = which == Page::Chart, book = which == Page::Notebook, keys = which == Page::Keys;
    PlotProgress.visible = chart;
    LabelBest.visible = LabelLast.visible = LabelToday.visible = chart;
    for (int i = 0; i < kDrillRows; ++i) LabelDrill[i].visible = chart && !LabelDrill[i].caption.empty();
    for (int i = 0; i < kNotebookCells; ++i) LabelBookChar[i].visible = LabelBookInfo[i].visible = false;
    for (int i = 0; i < 25; ++i) ImageKey[i].visible = LabelKeyCount[i].visible = keys;
    LabelKeysTitle.visible = keys || book;
    ImagePractise.visible = book;
    if (chart) ShowChart();
    if (book) ShowNotebook();
    if (keys) ShowKeys();
}

void FormRecord::ChooseDrill(int index) {
    if (index < 0 || index >= static_cast<int>(drills_.size())) return;
    chosen = index;
    ShowChart();
}

void FormRecord::ShowChart() {
    for (int i = 0; i < kDrillRows; ++i) {
        Label& l = LabelDrill[i];
        l.foreColor = i == chosen ? kVermilion : Color::ButtonText();
        l.transparent = i != chosen;
        l.backColor = kPaperDeep;
        l.fontBold = i == chosen;
    }
    std::vector<const SittingRow*> mine;
    if (!drills_.empty()) {
        const DrillKey& d = drills_[static_cast<std::size_t>(chosen)];
        for (const SittingRow& s : sittings_)
            if (s.screen == d.screen && s.drill == d.drill) mine.push_back(&s);
    }
    const ChartPoints c = ChartOf(mine, kChartPoints);
    PlotProgress.series = {{U"速度（字/分）", kSpeedInk, false, c.charsPerMinute},
                           {U"正确率", kVermilion, true, c.accuracy}};
    PlotProgress.xLabels = c.labels;
    const double top = c.charsPerMinute.empty() ? 0 : *std::max_element(c.charsPerMinute.begin(), c.charsPerMinute.end());
    PlotProgress.leftMax = std::max(10.0, top * 1.1);
    PlotProgress.rightMax = 100;
    if (mine.empty()) {
        LabelBest.caption = LabelLast.caption = U"";
    } else {
        LabelBest.caption = SittingLine(U"最好", *BestOf(mine));
        LabelLast.caption = SittingLine(U"最近", *mine.back());
    }
    std::u32string today = U"今日练习  " + DurationText(PracticeMsOn(sittings_, SystemMillis()));
    if (!mine.empty()) today += U"  · 本项共 " + Fixed(static_cast<double>(mine.size())) + U" 次";
    if (c.sittingsPerPoint > 1) today += U"（每点 " + Fixed(c.sittingsPerPoint) + U" 次）";
    LabelToday.caption = today;
}

void FormRecord::ShowNotebook() {
    const std::vector<NotebookRow> rows = p_.history ? p_.history->Notebook(kNotebookCells) : std::vector<NotebookRow>{};
    for (int i = 0; i < kNotebookCells; ++i) {
        const bool has = i < static_cast<int>(rows.size());
        LabelBookChar[i].visible = LabelBookInfo[i].visible = has;
        if (!has) continue;
        const NotebookRow& r = rows[static_cast<std::size_t>(i)];
        LabelBookChar[i].caption = r.target;
        LabelBookChar[i].fontSize = r.target.size() == 1 ? 24 : r.target.size() == 2 ? 14 : 10;
        std::vector<std::string> codes = CodesOf(dict_, r.target);
        // The code a learner types (the shortest) and, where it differs, the full code.
        std::u32string info = codes.empty() ? U"—" : Utf8ToU32(codes.back());
        if (codes.size() > 1 && codes.front() != codes.back()) info += U" · " + Utf8ToU32(codes.front());
        info += U"\n错 " + Fixed(r.wrong) + U" · 对 " + Fixed(r.right);
        LabelBookInfo[i].caption = info;
    }
    LabelKeysTitle.top = 410 * T;
    LabelKeysTitle.height = 22 * T;
    LabelKeysTitle.caption = rows.empty() ? U"错字本是空的：打错的字会记在这里。"
                                          : U"连续打对五次，字就离开错字本。按“错字练习”专练这些字。";
}

void FormRecord::ShowKeys() {
    const std::array<int, 25> misses =
        KeyMisses(dict_, p_.history ? p_.history->WrongLettersOf(5000) : std::vector<WrongLetters>{});
    const int most = *std::max_element(misses.begin(), misses.end());
    std::vector<int> order(25);
    for (int i = 0; i < 25; ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return misses[a] > misses[b]; });
    for (int i = 0; i < 25; ++i) {
        const int n = misses[static_cast<std::size_t>(i)];
        // The keys missed most are shown held down; the count under each key
        // sits on a vermilion wash as deep as its share of the most missed.
        const bool top = most > 0 && n > 0 && (order[0] == i || order[1] == i || order[2] == i);
        ImageKey[i].Show("\\picture\\zg\\zg-" + std::to_string(i + 1) + (top ? "@" : "") + ".GIF");
        const double share = most > 0 ? static_cast<double>(n) / most : 0.0;
        const auto mix = [&](int paper, int ink) { return static_cast<std::uint8_t>(paper + (ink - paper) * share * 0.75); };
        LabelKeyCount[i].backColor = Color::Rgb(mix(0xfb, 0xb5), mix(0xf8, 0x40), mix(0xf1, 0x2f));
        LabelKeyCount[i].foreColor = share > 0.55 ? Color::Rgb(0xff, 0xf6, 0xea) : Color::ButtonText();
        LabelKeyCount[i].caption = n > 0 ? Fixed(n) : U"";
    }
    LabelKeysTitle.top = 340 * T;
    LabelKeysTitle.height = 64 * T;
    if (most == 0) {
        LabelKeysTitle.caption = U"还没有打错的键。键下的数字是打错字时漏掉这个键的次数。";
        return;
    }
    std::u32string text = U"最常错的键：";
    for (int k = 0; k < 3 && misses[static_cast<std::size_t>(order[k])] > 0; ++k)
        text += std::u32string(k ? U"、" : U"") + static_cast<char32_t>('A' + order[k]) + U" " +
                Fixed(misses[static_cast<std::size_t>(order[k])]) + U" 次";
    LabelKeysTitle.caption = text + U"\n数字是打错字时该打而没打这个键的次数。";
}

void FormRecord::Export() {
    p_.PlayClick();
    if (!p_.history) return;
    const auto file = p_.history->CsvFile();
    LabelNote.caption = p_.history->ExportCsv(file) ? U"已导出：" + Utf8ToU32(file.string())
                                                    : U"未能导出：" + Utf8ToU32(file.string());
}

}  // namespace qm
