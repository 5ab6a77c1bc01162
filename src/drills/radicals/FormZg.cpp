#include "drills/radicals/FormZg.h"

#include <map>
#include <utility>
#include <vector>

#include "core/Stats.h"
#include "core/TextSources.h"
#include "frame/CodeEntry.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

struct RadicalCode {
    std::u32string code;
    int number;
};

// The codes a four-key set accepts, straight from the radical table.
const std::vector<RadicalCode>& CodesOf(RadicalRole role) {
    static const std::map<RadicalRole, std::vector<RadicalCode>> tables = [] {
        std::map<RadicalRole, std::vector<RadicalCode>> t;
        for (RadicalRole r : {RadicalRole::Stroke, RadicalRole::Name, RadicalRole::Char})
            for (const Radical* radical : BuiltInRadicals().WithRole(r))
                t[r].push_back({Utf8ToU32(radical->code), radical->number});
        return t;
    }();
    static const std::vector<RadicalCode> none;
    const auto it = tables.find(role);
    return it == tables.end() ? none : it->second;
}

// Whether radical `number` lies on a letter key (either case).
bool LiesOnKey(int number, int letter) {
    const char key = static_cast<char>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
    const Radical* r = BuiltInRadicals().Find(number);
    return r && r->key == key;
}

std::string JudgedPicture(int number, bool right) {
    return "\\picture\\other\\" + std::to_string(number + (right ? 20000 : 10000)) + ".GIF";
}

}  // namespace

const std::array<FormZg::Set, 4> FormZg::kSets{{
    {1, "ImageZg1", "\\source\\zg01.txt", "\\picture\\key\\keyzg1.GIF", RadicalRole::Stroke},
    {3, "ImageZg3", "\\source\\zg02.txt", "\\picture\\key\\keyzg3.GIF", RadicalRole::Name},
    {4, "ImageZg4", "\\source\\zg03.txt", "\\picture\\key\\keyzg4.GIF", RadicalRole::Char},
    {5, "ImageZg5", "\\source\\zg04.txt", "\\picture\\key\\keyzg5.GIF", std::nullopt},
}};

FormZg::FormZg(Program& p) : RadicalScreen(p, ScreenId::FormZg) {
    DeclareLabel(LabelTyped, "LabelTyped", 0, 0, 0, 0);
    LabelTyped.alignment = Alignment::Center;
    LabelTyped.fontName = "MS Sans Serif";
    LabelTyped.fontSize = 10.5;
    LabelTyped.transparent = true;
    SaveDesign();
}

void FormZg::ShowTyped(int i, std::u32string text, Color ink) {
    if (i < 0 || i >= kRadicalsPerPage) return;
    const Image& radical = std::as_const(ImageZg)[i];
    const Image& pointer = std::as_const(ImagePointer)[i];
    LabelTyped.left = radical.left - 150;
    LabelTyped.top = pointer.top + pointer.height;
    LabelTyped.width = radical.width + 300;
    LabelTyped.height = 300;
    LabelTyped.caption = std::move(text);
    LabelTyped.foreColor = ink;
}

std::size_t FormZg::SlotOf(std::int16_t set) { return set == 1 ? 0 : set == 3 ? 1 : 2; }

int FormZg::NumberOf(const std::u32string& line) {
    if (line.size() < 16) return 0;
    const std::u32string digits = line.substr(15, 5);
    std::size_t at = 0;
    while (at < digits.size() && digits[at] == U' ') ++at;
    int n = 0;
    for (; at < digits.size() && digits[at] >= U'0' && digits[at] <= U'9'; ++at) n = n * 10 + (digits[at] - U'0');
    return n;
}

const FormZg::Set* FormZg::Running() const {
    for (const Set& s : kSets)
        if (s.number == p_.handover.RadicalSet) return &s;
    return nullptr;
}

void FormZg::Load() {
    TimerGetTime.enabled = false;
    LabelTime.caption.clear();
    LoadFrame();  // the check box stays disabled: no timed test on this screen
    // Before any set was chosen the screen stays empty and its clock stopped.
    if (const Set* set = Running()) {
        StartSet(*set);
        const NavButtonSpec* button = Frame().Find(set->button);
        if (button) Nav(set->button).Show(Frame().HighlightOf(*button));
    }
}

void FormZg::GroupClick(const NavButtonSpec& button) {
    for (const Set& s : kSets) {
        if (button.name != s.button) continue;
        p_.PlayClick();
        StartSet(s);
        return;
    }
}

void FormZg::StartSet(const Set& set) {
    StartClock();
    ClearVerseLines();
    ClearRadicals();
    LabelTyped.caption.clear();
    const std::string path = p_.FullPath(set.file);
    NoteDrill(p_, Name(), path);  // the set's file names the drill of the record
    PickRadicalLines(p_, path, kRadicalLinesPerPage);
    if (!set.codes) RadicalFile = path;
    ShowPage();
    ImagePointer[0].Show(kPointerPicture);
    p_.handover.RadicalSet = set.number;
    st.ItemIndex = 0;
    EndSitting(p_);
    ResetFigures(p_);
    LabelCount.caption.clear();
    LabelErr.caption.clear();
    LabelPercent.caption.clear();
    ImageKey.Show(set.chart);
}

void FormZg::ShowPage() {
    for (int j = 0; j < p_.texts.LinesWanted && j < kRadicalsPerPage; ++j)
        ImageZg[j].Show(U32ToUtf8(p_.texts.RadicalLines[static_cast<std::size_t>(j)]));
}

void FormZg::KeyPress(int keyAscii) {
    const Set* set = Running();
    if (!set) return;
    if (set->codes)
        JudgeCode(*set, static_cast<char32_t>(keyAscii));
    else
        JudgeKey(keyAscii);
}

void FormZg::ShowAnswer(int number, bool right, std::string letters) {
    const int i = st.ItemIndex;
    const bool last = AtLastItem();
    ImageZg[i].Show(JudgedPicture(number, right));
    // A radical is a picture: the record keeps the keys, no text to type.
    CountItem(p_, {{}, {}, std::move(letters), right});
    ImagePointer[i].Clear();
    st.ItemIndex = static_cast<std::int16_t>(last ? 0 : i + 1);
    ImagePointer[st.ItemIndex].Show(kPointerPicture);
}

void FormZg::JudgeCode(const Set& set, char32_t key) {
    // Every key but Backspace counts as one of the four, Enter too; Backspace
    // takes back the last key typed for this radical, so a typo can be mended.
    TypedCodeState& typed = typed_[SlotOf(set.number)];
    if (key == kKeyBackspace) {
        if (!typed.TypedCode.empty()) {
            typed.TypedCode.pop_back();
            --typed.TypedKeys;
        }
        ShowTyped(st.ItemIndex, typed.TypedCode, Color::ButtonText());
        return;
    }
    typed.TypedCode.push_back(key);
    if (typed.TypedKeys < 3) {
        ++typed.TypedKeys;
        ShowTyped(st.ItemIndex, typed.TypedCode, Color::ButtonText());
        return;
    }
    const bool last = AtLastItem();
    const int i = st.ItemIndex;
    const int number =
        i >= 0 && i < kRadicalsPerPage ? NumberOf(p_.texts.RadicalLines[static_cast<std::size_t>(i)]) : 0;
    bool right = false;
    std::u32string code;
    for (const RadicalCode& c : CodesOf(*set.codes)) {
        if (c.code == typed.TypedCode && c.number == number) right = true;
        if (c.number == number && code.empty()) code = c.code;
    }
    // A miss says the right code under the radical until the next key.
    if (right || code.empty())
        LabelTyped.caption.clear();
    else
        ShowTyped(i, U"应为 " + code, kWrong);
    ShowAnswer(number, right, U32ToUtf8(typed.TypedCode));
    CopyStatistics();
    if (last) {
        ClearVerseLines();
        ClearRadicals();
        PickRadicalLines(p_, p_.FullPath(set.file), kRadicalLinesPerPage);
        ShowPage();
        ImagePointer[0].Show(kPointerPicture);
        st.ItemIndex = 0;
        LabelTyped.caption.clear();
    }
    // Cleared after every fourth key, whatever a picture did: a code left
    // standing would make every later answer of the set wrong.
    typed = TypedCodeState{};
}

void FormZg::JudgeKey(int key) {
    const bool last = AtLastItem();
    if (IsKeyLetter(key)) {
        const int i = st.ItemIndex;
        const int number =
            i >= 0 && i < kRadicalsPerPage ? NumberOf(p_.texts.RadicalLines[static_cast<std::size_t>(i)]) : 0;
        const char letter = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
        ShowAnswer(number, LiesOnKey(number, key), std::string(1, letter));
        // The key pressed, not the right one: the learner sees where the radical was looked for.
        ImageKey.Show(KeyPicture(key));
        CopyStatistics();
    }
    // A key that is no letter at the last radical still turns the page; the
    // pointer then stays on the last radical.
    if (last) {
        PickRadicalLines(p_, RadicalFile, kRadicalLinesPerPage);
        ShowPage();
    }
}

}  // namespace qm
