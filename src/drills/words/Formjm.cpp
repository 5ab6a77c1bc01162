#include "drills/words/Formjm.h"

#include "core/CodeDictionary.h"
#include "core/Stats.h"
#include "core/TextSources.h"

#include <utility>

namespace qm {

namespace {
constexpr const char* kPointer = "\\picture\\pointer\\pointer.gif";
constexpr int kCells = 24;
}  // namespace

const std::array<Formjm::Source, 5> Formjm::kSources{{
    {"ImageJm1", "\\source\\jianma1.txt", 48},
    {"ImageJm2", "\\source\\jianma2.txt", 1174},
    {"ImageJm3", "\\source\\jianma3.txt", 8710},
    {"ImageNoJm", "\\source\\nojianma.txt", 4688},
    {"ImageHz1500", "\\source\\hz1500.txt", 3000},
}};

Formjm::Formjm(Program& p) : PracticeScreen(p, ScreenId::Formjm) {
    DeclareArray(LabelDz, "LabelDz", kCells);
    DeclareArray(ImagePointer, "ImagePointer", kCells);
    const int cellTops[3] = {930, 2190, 3510};
    const int cellLefts[8] = {2490, 3330, 4170, 5010, 5850, 6690, 7530, 8370};
    const int pointerTops[3] = {1500, 2730, 4080};
    const int pointerLefts[8] = {2610, 3450, 4290, 5130, 6000, 6840, 7680, 8520};
    for (int i = 0; i < kCells; ++i) {
        Label& cell = LabelDz[i];
        cell.left = cellLefts[i % 8];
        cell.top = cellTops[i / 8];
        cell.width = 765;
        cell.height = 495;
        cell.fontName = "隶书";
        cell.fontSize = 20.25;
        cell.alignment = Alignment::Center;
        cell.transparent = true;
        Image& ptr = ImagePointer[i];
        ptr.left = pointerLefts[i % 8];
        ptr.top = pointerTops[i / 8];
        ptr.width = 615;
        ptr.height = 375;
    }
    for (Label* l : {&Labelbm, &Labeljm}) {
        l->fontName = "MS Sans Serif";
        l->fontSize = 12;
        l->transparent = true;
    }
    DeclareLabel(Labelbm, "Labelbm", 3240, 6000, 915, 375);
    DeclareLabel(Labeljm, "Labeljm", 5220, 6030, 3795, 375);
    SaveDesign();
}

void Formjm::Load() {
    TimerGetTime.enabled = false;
    LabelTime.caption.clear();
    LoadFrame();
    OpenCodeDb(p_);
    st.ItemIndex = 0;
    CountKey(p_, -1, -1);
    for (int i = 0; i < kCells; ++i) {
        LabelDz[i].foreColor = kUntyped;
        ImagePointer[i].Clear();
    }
}

void Formjm::GroupClick(const NavButtonSpec& button) {
    for (const Source& s : kSources) {
        if (button.name != s.button) continue;
        p_.PlayClick();
        if (p_.texts.CharLinePos == 0 || p_.texts.CharLinePos > s.resetBound) p_.texts.CharLinePos = 1;
        st.SourceFile = p_.FullPath(s.file);
        PickCharLine(p_, st.SourceFile);
        for (int i = 0; i < kCells; ++i) {
            LabelDz[i].caption = p_.texts.CharCells[static_cast<std::size_t>(i)];
            LabelDz[i].foreColor = kUntyped;
            ImagePointer[i].Clear();
        }
        LabelTime.caption.clear();
        StartClock();
        st.ItemIndex = 0;
        CountKey(p_, -1, -1);
        LabelCount.caption.clear();
        LabelErr.caption.clear();
        LabelPercent.caption.clear();
        ImagePointer[0].Show(kPointer);
        return;
    }
}

void Formjm::ClearPracticeArea() {
    for (int i = 0; i < kCells; ++i) {
        LabelDz[i].caption.clear();
        LabelDz[i].foreColor = kUntyped;
        ImagePointer[i].Clear();
    }
}

void Formjm::KeyPress(int keyAscii) {
    if (keyAscii >= 'a' && keyAscii <= 'z')
        Letter(static_cast<char32_t>(keyAscii));
    else if (keyAscii == 8)
        Backspace();
    else if (keyAscii == ' ')
        Space();
    else if (keyAscii >= '1' && keyAscii <= '4')
        Digit(keyAscii - '0');
}

void Formjm::TakeCandidates() {
    const CodeDictionary& d = p_.dict;
    for (std::size_t k = 0; k < 4; ++k) {
        last_.text[k] = d.MatchText[k];
        last_.code[k] = d.MatchCode[k];
    }
    last_.count = d.MatchCount;
}

void Formjm::LookUpAndHint() {
    LookupChars(p_, Labelbm.caption);
    TakeCandidates();
    if (last_.count == 0) {
        p_.sv.system.Beep();
        return;
    }
    const std::size_t t = Labelbm.caption.size();
    auto rest = [&](int k) {
        const std::u32string& code = last_.code[static_cast<std::size_t>(k)];
        return code.size() > t ? code.substr(t) : std::u32string();
    };
    auto text = [&](int k) { return last_.text[static_cast<std::size_t>(k)]; };
    std::u32string hint;
    if (last_.count == 1) {
        hint = U"1. " + text(0) + U" " + rest(0);
    } else {
        hint = U"1. " + text(0) + rest(0) + U" 2. " + text(1) + rest(1);
        if (last_.count >= 3) hint += U" 3. " + text(2) + rest(2);
        if (last_.count >= 4) hint += U"4. " + text(3) + rest(3);
    }
    Labeljm.caption = hint;
}

void Formjm::Letter(char32_t letter) {
    if (Labelbm.caption.size() < 3) {
        Labelbm.caption += letter;
        LookUpAndHint();
        return;
    }
    Labelbm.caption += letter;
    LookupChars(p_, Labelbm.caption);
    TakeCandidates();
    if (last_.count == 0) {
        Labelbm.caption.clear();
        Labeljm.caption.clear();
        return;
    }
    if (last_.count == 1) {
        HandIn(0, true);
        Labelbm.caption.clear();
        Labeljm.caption.clear();
    } else {
        std::u32string hint = U"1. " + last_.text[0] + U" 2. " + last_.text[1];
        if (last_.count >= 3) hint += U" 3. " + last_.text[2];
        if (last_.count >= 4) hint += U" 4. " + last_.text[3];
        Labeljm.caption = hint;
    }
    MovePointerOrNextLine();
}

void Formjm::Backspace() {
    if (Labelbm.caption.size() < 2) {
        Labelbm.caption.clear();
        Labeljm.caption.clear();
        return;
    }
    Labelbm.caption.pop_back();
    LookUpAndHint();
}

void Formjm::Space() {
    if (Labelbm.caption.empty()) {
        ++st.ItemIndex;
    } else {
        // A hand-in with nothing to hand in (the code matched nothing) is ignored.
        if (last_.text[0].empty()) return;
        HandIn(0, false);
    }
    MovePointerOrNextLine();
}

void Formjm::Digit(int k) {
    if (Labeljm.caption.empty()) return;
    // Only the candidates the hint offers can be chosen.
    if (k > last_.count || last_.text[static_cast<std::size_t>(k - 1)].empty()) return;
    HandIn(k - 1, true);
    MovePointerOrNextLine();
}

void Formjm::HandIn(int slot, bool byDigit) {
    const std::u32string& text = last_.text[static_cast<std::size_t>(slot)];
    const int n = static_cast<int>(text.size());
    std::u32string covered;
    for (int i = st.ItemIndex; i < st.ItemIndex + n; ++i) covered += std::as_const(LabelDz)[i].caption;
    if (covered == text) {
        for (int i = st.ItemIndex; i < st.ItemIndex + n; ++i) LabelDz[i].foreColor = kRight;
        st.ItemIndex = static_cast<std::int16_t>(st.ItemIndex + n);
        CountKey(p_, -1, 0);
    } else if (byDigit) {
        LabelDz[st.ItemIndex].foreColor = kWrong;
        ++st.ItemIndex;
        CountKey(p_, 0, 0);
    } else {
        for (int i = st.ItemIndex; i < st.ItemIndex + n; ++i) LabelDz[i].foreColor = kWrong;
        st.ItemIndex = static_cast<std::int16_t>(st.ItemIndex + n);
        CountKey(p_, 0, 0);
    }
    CopyStatistics();
    Labelbm.caption.clear();
    Labeljm.caption.clear();
}

void Formjm::MovePointerOrNextLine() {
    if (st.ItemIndex < kCells) {
        ImagePointer[st.ItemIndex].Show(kPointer);
        if (st.ItemIndex > 0) ImagePointer[st.ItemIndex - 1].Clear();
        return;
    }
    // The file that cannot be read leaves the cells showing what they held.
    if (!st.SourceFile.empty()) PickCharLine(p_, st.SourceFile);
    for (int i = 0; i < kCells; ++i) {
        LabelDz[i].foreColor = kUntyped;
        LabelDz[i].caption = p_.texts.CharCells[static_cast<std::size_t>(i)];
    }
    ImagePointer[kCells - 1].Clear();
    st.ItemIndex = 0;
    ImagePointer[0].Show(kPointer);
}

}  // namespace qm
