#include "windows/FormLookup.h"

#include <algorithm>

#include "frame/SplitDiagram.h"
#include "platform/Encoding.h"
#include "platform/Theme.h"

namespace qm {

namespace {

using namespace lookup;

constexpr double kPickPoints = 12;
constexpr int kPickGap = 120;  // twips between two candidates

std::u32string Upper(const std::string& code) {
    std::u32string out;
    for (char c : code) out += static_cast<char32_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return out;
}

// The width a caption takes in the candidates' font, in twips: a Chinese
// character a full em, the rest half.
int CaptionTwips(const std::u32string& text) {
    const double em = kPickPoints * 20;  // points to twips
    double w = 0;
    for (char32_t c : text) w += c < 0x2E80 ? em * 0.55 : em;
    return static_cast<int>(w) + 150;
}

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr const char32_t* kLevelNames[3] = {U"一级", U"二级", U"三级"};
constexpr const char32_t* kHints[3] = {U"粘贴或用输入法打出要查的字词", U"打拼音，如 ying", U"打五笔编码，如 ynky"};

}  // namespace

FormLookup::FormLookup(Program& p) : Form("FormLookup"), p_(p) {
    caption = U"查码";
    width = kWidth;
    height = kHeight;
    icon = "\\picture\\login\\logo.ico";
    acceptsText = true;

    DeclareArray(ImageMode, "ImageMode", kModes);
    for (int i = 0; i < kModes; ++i) {
        const TwipBox& b = kMode[i];
        Image& img = ImageMode[i];
        img.left = b.left, img.top = b.top, img.width = b.width, img.height = b.height;
        img.Click = [this, i] { SetMode(static_cast<Mode>(i)); };
    }
    auto place = [](Label& l, const TwipBox& b, double points) {
        l.left = b.left, l.top = b.top, l.width = b.width, l.height = b.height;
        l.fontSize = points;
        l.transparent = true;
        l.foreColor = colors::kInk;
    };
    DeclareLabel(LabelQuery, "LabelQuery", kQuery.left, kQuery.top, kQuery.width, kQuery.height);
    place(LabelQuery, kQuery, 14);

    DeclareArray(LabelPick, "LabelPick", kPicks);
    for (int i = 0; i < kPicks; ++i) {
        Label& l = LabelPick[i];
        place(l, {kPicksLeft + i * 860, kPicksTop, 800, kPicksHeight}, kPickPoints);
        l.Click = [this, i] { Choose(row * kPicks + i); };
    }
    DeclareLabel(LabelBig, "LabelBig", kBig.left, kBig.top, kBig.width, kBig.height);
    place(LabelBig, kBig, 54);
    LabelBig.fontName = "隶书";
    LabelBig.alignment = Alignment::Center;
    DeclareArray(LabelLine, "LabelLine", kLines);
    for (int i = 0; i < kLines; ++i)
        place(LabelLine[i], {kLineLeft, kLineTop + i * kLineStep, kLineWidth, kLineHeight}, 12);
    DeclareImage(ImageSplit, "ImageSplit", kSplit.left, kSplit.top, kSplit.width, kSplit.height);
    DeclareArray(LabelPart, "LabelPart", kParts);
    for (int i = 0; i < kParts; ++i) {
        place(LabelPart[i], {kPartLeft + i * kPartWidth, kPartTop, kPartWidth - 60, kPartHeight}, 11);
        LabelPart[i].Click = [this, i] {
            if (i < static_cast<int>(parts_.size())) ShowCharacter(parts_[static_cast<std::size_t>(i)].character);
        };
    }
    DeclareLabel(LabelWords, "LabelWords", kWords.left, kWords.top, kWords.width, kWords.height);
    place(LabelWords, kWords, 11);
    DeclareLabel(LabelMore, "LabelMore", kMore.left, kMore.top, kMore.width, kMore.height);
    place(LabelMore, kMore, 11);
    DeclareLabel(LabelNote, "LabelNote", kNote.left, kNote.top, kNote.width, kNote.height);
    place(LabelNote, kNote, 11);
    SetNote({});

    DeclareImage(ImageReturn, "ImageReturn", kReturn.left, kReturn.top, kReturn.width, kReturn.height);
    ImageReturn.MouseDown = [this](int, int, int, int) { ImageReturn.Show(kReturnDown); };
    ImageReturn.MouseUp = [this](int, int, int, int) { ImageReturn.Clear(); };
    ImageReturn.Click = [this] { Close(); };
    SaveDesign();
}

void FormLookup::Load() {
    picture = kBackground;
    icon = "\\picture\\login\\logo.ico";
    if (auto file = p_.sv.assets.Open(p_.FullPath("\\lib\\qm86.mdb"))) dict_.Open(file->ProcName());
    splits_ = p_.splits.Get(p_.sv.assets, p_.sv.reports);
    data_ = p_.lookup.Get(p_.sv.assets, p_.sv.reports);
    query.clear();
    items.clear();
    row = 0;
    chosen = -1;
    std::u32string asked;
    asked.swap(p_.handover.LookupText);
    if (!asked.empty()) {
        LookUp(asked);
        return;
    }
    SetMode(Mode::Pinyin);
}

void FormLookup::Unload() { dict_.Close(); }

void FormLookup::Close() {
    p_.PlayClick();
    p_.sv.windows.Unload(*this);
}

void FormLookup::SetMode(Mode m) {
    mode = m;
    for (int i = 0; i < kModes; ++i) {
        if (i == static_cast<int>(m))
            ImageMode[i].Show(kModePictures[i]);
        else
            ImageMode[i].Clear();
    }
    query.clear();
    Refresh();
}

void FormLookup::LookUp(const std::u32string& text) {
    SetMode(Mode::Text);
    TextInput(text);
}

void FormLookup::KeyPress(int key) {
    if (key == kKeyEscape) {
        Close();
        return;
    }
    if (key == '\t') {
        SetMode(static_cast<Mode>((static_cast<int>(mode) + 1) % kModes));
        return;
    }
    if (key == kKeyBackspace) {
        if (!query.empty()) query.pop_back();
        Refresh();
        return;
    }
    if (key >= '0' && key <= '9') {
        Choose(row * kPicks + (key == '0' ? 9 : key - '1'));
        return;
    }
    if (key == kKeyEnter || key == kKeySpace) {
        if (chosen < 0 && !items.empty()) Choose(row * kPicks);
        return;
    }
    if (!IsLetter(static_cast<char32_t>(key))) return;
    const char letter = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
    if (mode == Mode::Text) {
        // Letters start a pinyin; a code is asked for by its tab.
        SetMode(Mode::Pinyin);
    }
    if (mode == Mode::Code && (letter == 'z' || query.size() >= 4)) return;  // codes are a–y, at most four
    if (mode == Mode::Pinyin && query.size() >= kPinyinLetters) return;
    query += static_cast<char32_t>(letter);
    Refresh();
}

void FormLookup::KeyDown(int keyCode, int /*shift*/) {
    constexpr int kLeft = 37, kRight = 39;
    if (keyCode != kLeft && keyCode != kRight) return;
    const int rows = std::max(1, (static_cast<int>(items.size()) + kPicks - 1) / kPicks);
    const int to = std::clamp(row + (keyCode == kRight ? 1 : -1), 0, rows - 1);
    if (to == row) return;
    row = to;
    ShowRow();
}

void FormLookup::TextInput(const std::u32string& text) {
    if (mode != Mode::Text && std::all_of(text.begin(), text.end(), IsLetter)) {
        for (char32_t c : text) KeyPress(static_cast<int>(c));
        return;
    }
    if (mode != Mode::Text) SetMode(Mode::Text);
    // A paste far beyond what is read is not kept whole.
    query += text.substr(0, kTextLimit + 1);
    if (query.size() > kTextLimit + 1) query.resize(kTextLimit + 1);
    Refresh();
}

void FormLookup::Refresh() {
    items.clear();
    row = 0;
    chosen = -1;
    cut_ = false;
    ClearResult();
    const std::size_t shown = 40;
    switch (mode) {
        case Mode::Text:
            items = SplitText(dict_, query, kTextLimit, &cut_);
            LabelQuery.caption = query.size() > shown ? query.substr(0, shown) + U"…" : query;
            break;
        case Mode::Pinyin:
            if (data_)
                for (char32_t c : data_->ByPinyin(U32ToUtf8(query), kPinyinFound)) items.push_back({{c}, true});
            LabelQuery.caption = query;
            break;
        case Mode::Code: {
            // As the drills offer it: the characters, then the words.
            Matches m;
            const int chars = dict_.Find(CodeTable::Chars, query, m);
            for (int i = 0; i < chars; ++i) items.push_back({m.MatchText[static_cast<std::size_t>(i)], true});
            Matches w;
            const int words = query.empty() ? 0 : dict_.Find(CodeTable::Words, query, w);
            for (int i = 0; i < words; ++i) items.push_back({w.MatchText[static_cast<std::size_t>(i)], true});
            LabelQuery.caption = Upper(U32ToUtf8(query));
            break;
        }
    }
    if (query.empty()) {
        LabelQuery.caption = kHints[static_cast<int>(mode)];
        LabelQuery.foreColor = colors::kLookupAside;
        items.clear();
    } else {
        LabelQuery.foreColor = colors::kInk;
    }
    ShowRow();
    if (!items.empty())
        Choose(0);
    else if (!query.empty())
        SetNote(mode == Mode::Code ? U"无此编码" : U"没有找到");
    if (mode == Mode::Text && !query.empty()) {
        std::u32string unknown;
        for (const TextItem& it : items)
            if (!it.known && unknown.find(it.text) == std::u32string::npos && unknown.size() < 40)
                unknown += (unknown.empty() ? U"" : U"、") + it.text;
        std::u32string note;
        if (!unknown.empty()) note = U"不在字库中：" + unknown;
        if (cut_)
            note += std::u32string(note.empty() ? U"" : U"；") + U"只查前 " + Utf8ToU32(std::to_string(kTextLimit)) +
                    U" 字";
        if (!note.empty()) SetNote(note);
    }
}

void FormLookup::ShowRow() {
    int left = kPicksLeft;
    for (int i = 0; i < kPicks; ++i) {
        Label& l = LabelPick[i];
        const int at = row * kPicks + i;
        if (at >= static_cast<int>(items.size())) {
            l.caption.clear();
            continue;
        }
        const TextItem& it = items[static_cast<std::size_t>(at)];
        std::u32string text = mode == Mode::Text ? it.text : Utf8ToU32(std::to_string((i + 1) % 10)) + U" " + it.text;
        l.foreColor = !it.known ? colors::kLookupAside : at == chosen ? colors::kVermilion : colors::kInk;
        l.fontBold = at == chosen;
        l.left = left;
        l.width = std::min(CaptionTwips(text), kPicksRight - left);
        l.caption = l.width > 0 ? text : U"";
        left += l.width + kPickGap;
    }
}

void FormLookup::ClearResult() {
    LabelBig.caption.clear();
    for (Label& l : LabelLine) l.caption.clear();
    for (Label& l : LabelPart) l.caption.clear();
    ImageSplit.Clear();
    LabelWords.caption.clear();
    LabelMore.caption.clear();
    SetNote({});
    parts_.clear();
    shownCharacter = 0;
}

void FormLookup::SetNote(std::u32string note) {
    note_ = std::move(note);
    LabelNote.caption = note_.empty() ? U"Tab 换查法 · 数字选字 · ← → 翻看 · Esc 关闭" : note_;
    LabelNote.foreColor = note_.empty() ? colors::kInkSoft : colors::kVermilion;
    LabelNote.fontSize = note_.empty() ? 11 : 10.5;
}

void FormLookup::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    chosen = index;
    row = index / kPicks;
    ShowRow();
    ShowItem(items[static_cast<std::size_t>(index)]);
}

void FormLookup::ShowItem(const TextItem& item) {
    const std::u32string note = note_;
    ClearResult();
    SetNote(note);
    if (!item.known) {
        LabelBig.caption = item.text;
        LabelBig.fontSize = 54;
        LabelLine[0].caption = U"不在字库中：" + item.text;
        LabelLine[1].caption = U"字库只收简体常用字（GB2312 六千七百余字）和由它们组成的词";
        return;
    }
    if (item.text.size() == 1)
        ShowCharacter(item.text[0]);
    else
        ShowWord(item.text);
}

void FormLookup::ShowCharacter(char32_t c) {
    const CharacterCard card = MakeCharacterCard(dict_, splits_, data_, c);
    const std::u32string note = note_;
    ClearResult();
    SetNote(note);
    shownCharacter = c;
    LabelBig.caption = std::u32string(1, c);
    LabelBig.fontSize = 54;
    if (!card.known) {
        LabelLine[0].caption = U"不在字库中：" + LabelBig.caption;
        return;
    }
    std::u32string full = U"全码  " + Upper(card.fullCode);
    for (const std::string& other : card.otherCodes) full += U"  或 " + Upper(other);
    LabelLine[0].caption = full;
    std::u32string shorts;
    for (int level = 0; level < 3; ++level) {
        const std::string& code = card.shortCodes[static_cast<std::size_t>(level)];
        if (code.empty()) continue;
        shorts += (shorts.empty() ? U"" : U"   ") + std::u32string(kLevelNames[level]) + U" " + Upper(code);
    }
    LabelLine[1].caption = U"简码  " + (shorts.empty() ? std::u32string(U"无，打全码") : shorts);
    if (!card.split) {
        LabelLine[2].caption = U"拆分  暂无";
    } else if (card.split->idCode != 0) {
        LabelLine[2].caption = U"识别码  " + Upper(std::string(1, card.split->idCode)) + U"：末笔" +
                               IdentificationNote(static_cast<char32_t>(card.split->idCode));
    } else {
        LabelLine[2].caption = U"识别码  不用（字根已够四码或正好成字）";
    }
    if (data_) {
        std::u32string readings;
        for (const std::string& r : data_->ReadingsOf(c)) readings += (readings.empty() ? U"" : U" · ") + Utf8ToU32(r);
        if (!readings.empty()) LabelLine[3].caption = U"拼音  " + readings;
    }
    if (card.split)
        ImageSplit.Draw(SplitDiagram(*card.split, BuiltInRadicals(), Px(ImageSplit.width), Px(ImageSplit.height)));
    std::u32string words, more;
    for (std::size_t i = 0; i < card.words.size(); ++i) {
        std::u32string& line = i < 4 ? words : more;
        line += (line.empty() ? U"" : U"   ") + card.words[i].word + U" " + Upper(card.words[i].code);
    }
    if (!words.empty()) LabelWords.caption = U"常用词  " + words;
    if (!more.empty()) LabelMore.caption = U"        " + more;
}

void FormLookup::ShowWord(const std::u32string& word) {
    const WordCard card = MakeWordCard(dict_, word);
    const std::u32string note = note_;
    ClearResult();
    SetNote(note);
    LabelBig.caption = word;
    // The word fits its box: smaller the longer it is.
    LabelBig.fontSize = std::min(54.0, 66.0 / static_cast<double>(word.size()));
    if (!card.known) {
        LabelLine[0].caption = U"不在字库中：" + word;
        return;
    }
    LabelLine[0].caption = U"编码  " + Upper(card.code);
    LabelLine[1].caption = card.rule;
    LabelLine[2].caption = U"点下面的字，看它的拆分";
    parts_ = card.parts;
    for (std::size_t i = 0; i < parts_.size() && i < static_cast<std::size_t>(kParts); ++i) {
        const WordPart& part = parts_[i];
        Label& l = LabelPart[static_cast<int>(i)];
        if (part.taken.empty()) {
            l.caption = std::u32string(1, part.character) + U" —";
            l.foreColor = colors::kLookupAside;
        } else {
            l.caption =
                std::u32string(1, part.character) + U" " + Utf8ToU32(part.characterCode) + U"→" + Upper(part.taken);
            l.foreColor = colors::kInk;
        }
    }
}

}  // namespace qm
