#pragma once
// The lookup window (查码) over any screen: how to type any character or word
// of the dictionary. Three ways in: Chinese text (typed through the system's
// input method or pasted), pinyin, or a Wubi code. For a character it shows
// its full code, its short codes with their levels, its split and
// identification code, its readings and the words it starts; for a word its
// code and how the rule for its length builds it from its characters.
#include <cstddef>
#include <string>
#include <vector>

#include "core/Lookup.h"
#include "core/Program.h"
#include "frame/DialogLayout.h"
#include "platform/Form.h"

namespace qm {

class FormLookup final : public Form {
public:
    explicit FormLookup(Program& p);
    void Load() override;
    void Unload() override;
    void KeyPress(int keyAscii) override;
    void KeyDown(int keyCode, int shift) override;
    void TextInput(const std::u32string& text) override;

    enum class Mode { Text, Pinyin, Code };
    static constexpr std::size_t kTextLimit = 200;   // characters of a paste read
    static constexpr std::size_t kPinyinLetters = 12;
    static constexpr std::size_t kPinyinFound = 60;  // candidates of a pinyin, ten a row

    ControlArray<Image> ImageMode;
    Label LabelQuery;
    ControlArray<Label> LabelPick;
    Label LabelBig;
    ControlArray<Label> LabelLine;
    Image ImageSplit;
    ControlArray<Label> LabelPart;
    Label LabelWords, LabelMore, LabelNote;
    Image ImageReturn;

    Mode mode = Mode::Pinyin;
    std::u32string query;
    std::vector<TextItem> items;  // what the query found, shown ten a row
    int row = 0;                  // the row of items shown
    int chosen = -1;              // index into items
    char32_t shownCharacter = 0;  // the character the result shows, 0 for a word or nothing
    // What the bottom line says of the query (empty: the line shows the keys).
    const std::u32string& Note() const { return note_; }

    void SetMode(Mode m);
    void Choose(int index);  // an index into items
    // Shows `text` as if pasted into a fresh 汉字 query.
    void LookUp(const std::u32string& text);

private:
    void Refresh();
    void ShowRow();
    void ClearResult();
    void SetNote(std::u32string note);
    void ShowItem(const TextItem& item);
    void ShowCharacter(char32_t c);
    void ShowWord(const std::u32string& word);
    void Close();

    Program& p_;
    CodeDictionary dict_;  // its own: a drill's dictionary stays as the drill left it
    const SplitLibrary* splits_ = nullptr;
    const LookupData* data_ = nullptr;
    bool cut_ = false;
    std::vector<WordPart> parts_;  // the word shown, character by character
    std::u32string note_;
};

}  // namespace qm
