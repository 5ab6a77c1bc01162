#include "drills/radicals/RadicalScreen.h"

#include <cstdio>

#include "core/Radicals.h"

namespace qm {

namespace {

constexpr int kFirstKeyCode = 'A', kLastKeyCode = 'Y';

std::string KeyboardPicture(int index, bool pressed) {
    return "/picture/zg/zg-" + std::to_string(index + 1) + (pressed ? "@" : "") + ".GIF";
}

}  // namespace

RadicalScreen::RadicalScreen(Program& p, ScreenId id) : PracticeScreen(p, id) {
    DeclareArray(ImageZg, "ImageZg", kRadicalsPerPage);
    DeclareArray(ImagePointer, "ImagePointer", kRadicalsPerPage);
    const int pointerLefts[2][8] = {{2640, 3450, 4260, 5070, 5910, 6720, 7530, 8340},
                                    {2640, 3480, 4290, 5100, 5910, 6720, 7530, 8340}};
    for (int i = 0; i < kRadicalsPerPage; ++i) {
        const int row = i / 8, col = i % 8;
        Image& radical = ImageZg[i];
        radical.left = 2520 + 810 * col;
        radical.top = row == 0 ? 1110 : 2820;
        radical.width = 765;
        radical.height = 510;
        Image& pointer = ImagePointer[i];
        pointer.left = pointerLefts[row][col];
        pointer.top = row == 0 ? 1710 : 3420;
        pointer.width = 615;
        pointer.height = 375;
    }

    DeclareArray(Labelzg, "Labelzg", kVerseLines);
    DeclareArray(Imagepointerge, "Imagepointerge", kVerseLines);
    const int lineTops[kVerseLines] = {870, 1680, 2430, 3210, 3990};
    const int pointerTops[kVerseLines] = {1080, 1890, 2640, 3420, 4200};
    for (int i = 0; i < kVerseLines; ++i) {
        Label& line = Labelzg[i];
        line.left = 3000;
        line.top = lineTops[i];
        line.width = 4935;
        line.height = 585;
        line.alignment = Alignment::Center;
        line.transparent = true;
        line.fontName = "隶书";
        line.fontSize = 14.25;
        Image& pointer = Imagepointerge[i];
        pointer.left = 7950;
        pointer.top = pointerTops[i];
        pointer.width = 615;
        pointer.height = 375;
    }

    DeclareImage(ImageKey, "ImageKey", kKeyChart.left, kKeyChart.top, kKeyChart.width, kKeyChart.height);
    DeclareArray(Imageanj, "Imageanj", kRadicalKeys);
    const auto keys = RadicalKeyboard();
    for (int i = 0; i < kRadicalKeys; ++i) {
        const ControlPlace& k = keys[static_cast<std::size_t>(i)];
        Image& key = Imageanj[i];
        key.left = k.left;
        key.top = k.top;
        key.width = k.width;
        key.height = k.height;
        key.Click = [this] { p_.PlayClick(); };
    }
}

bool RadicalScreen::IsKeyLetter(int c) { return (c >= kFirstKeyCode && c <= kLastKeyCode) || (c >= 'a' && c <= 'y'); }

std::string RadicalScreen::KeyPicture(int letter) {
    char name[32];
    std::snprintf(name, sizeof name, "\\picture\\key\\%04d.GIF", RadicalKeyNumber(static_cast<char32_t>(letter)));
    return name;
}

void RadicalScreen::KeyDown(int keyCode, int shift) {
    PracticeScreen::KeyDown(keyCode, shift);
    if (keyCode >= kFirstKeyCode && keyCode <= kLastKeyCode)
        Imageanj[keyCode - kFirstKeyCode].Show(KeyboardPicture(keyCode - kFirstKeyCode, true));
}

void RadicalScreen::KeyUp(int keyCode, int /*shift*/) {
    if (keyCode >= kFirstKeyCode && keyCode <= kLastKeyCode)
        Imageanj[keyCode - kFirstKeyCode].Show(KeyboardPicture(keyCode - kFirstKeyCode, false));
}

void RadicalScreen::ClearRadicals() {
    for (Image& img : ImageZg) img.Clear();
    for (Image& img : ImagePointer) img.Clear();
}

void RadicalScreen::ClearVerseLines() {
    for (Label& line : Labelzg) line.caption.clear();
    for (Image& img : Imagepointerge) img.Clear();
}

bool RadicalScreen::AtLastItem() const { return st.ItemIndex == p_.texts.LinesWanted - 1; }

}  // namespace qm
