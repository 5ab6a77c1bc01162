#include "drills/radicals/FormZgge.h"

#include "core/Stats.h"
#include "core/TextSources.h"
#include "frame/CodeEntry.h"

namespace qm {

namespace {

// A verse line as shown: without the key letter it begins with.
std::u32string VerseText(const std::u32string& line) { return line.empty() ? line : line.substr(1); }

}  // namespace

FormZgge::FormZgge(Program& p) : RadicalScreen(p, ScreenId::FormZgge) { SaveDesign(); }

void FormZgge::Load() {
    LoadFrame();  // the check box stays disabled: no timed test on this screen
    // Unlike the radical drill, this one always starts when the screen opens.
    StartClockAndClear();
    DrawPage();
    StartPage();
    if (const NavButtonSpec* button = Frame().Find("ImageZg2")) Nav("ImageZg2").Show(Frame().HighlightOf(*button));
    ImageKey.Show(kChart);
}

void FormZgge::GroupClick(const NavButtonSpec& button) {
    if (button.name != "ImageZg2") return;  // the other set buttons leave for the radical drill
    p_.PlayClick();
    StartClockAndClear();
    for (Label& line : Labelzg) line.foreColor = kRestarted;
    ImageKey.Show(kChart);
    DrawPage();
    StartPage();
}

void FormZgge::StartClockAndClear() {
    StartClock();
    LabelTime.caption.clear();
    ClearRadicals();
    ClearVerseLines();
}

void FormZgge::DrawPage() {
    RadicalFile = p_.FullPath(kVerseFile);
    NoteDrill(p_, Name(), RadicalFile);
    PickRadicalLines(p_, RadicalFile, kVerseLinesPerPage);
    for (int j = 0; j < kVerseLines; ++j)
        Labelzg[j].caption = VerseText(p_.texts.RadicalLines[static_cast<std::size_t>(j)]);
}

void FormZgge::StartPage() {
    Imagepointerge[0].Show(kPointerPicture);
    ImagePointer[0].Clear();
    st.ItemIndex = 0;
    EndSitting(p_);
    ResetFigures(p_);
    LabelCount.caption.clear();
    LabelErr.caption.clear();
    LabelPercent.caption.clear();
}

void FormZgge::KeyPress(int keyAscii) {
    const bool last = AtLastItem();
    if (IsKeyLetter(keyAscii)) {
        const int i = st.ItemIndex;
        const char32_t letter =
            static_cast<char32_t>(keyAscii >= 'A' && keyAscii <= 'Z' ? keyAscii - 'A' + 'a' : keyAscii);
        const std::u32string& line =
            i >= 0 && i < kVerseLines ? p_.texts.RadicalLines[static_cast<std::size_t>(i)] : std::u32string();
        const bool right = !line.empty() && line.front() == letter;
        Labelzg[i].foreColor = right ? kRight : kWrong;
        CountItem(p_, {{}, {}, std::string(1, static_cast<char>(letter)), right});
        Imagepointerge[i].Clear();
        st.ItemIndex = static_cast<std::int16_t>(last ? 0 : i + 1);
        Imagepointerge[st.ItemIndex].Show(kPointerPicture);
        // The key pressed, not the right one.
        ImageKey.Show(KeyPicture(keyAscii));
        CopyStatistics();
    }
    // At the last line any key turns the page; a key that is no letter
    // leaves the pointer on the last line.
    if (last) {
        PickRadicalLines(p_, RadicalFile, kVerseLinesPerPage);
        for (int j = 0; j < p_.texts.LinesWanted && j < kVerseLines; ++j) {
            Labelzg[j].caption = VerseText(p_.texts.RadicalLines[static_cast<std::size_t>(j)]);
            Labelzg[j].foreColor = kNewPage;
        }
    }
}

}  // namespace qm
