#pragma once
// The own-text window (自选文章), over the article screen: the learner pastes
// a text or opens a file, is told how many characters it holds and which no
// key types (to drop, or to keep for the drill to write itself), takes up a
// kept text where they stopped, or picks one of the last ten; at the end of
// a sitting it shows the result line, which a button copies.
#include <string>
#include <unordered_set>
#include <vector>

#include "core/OwnText.h"
#include "core/Program.h"
#include "frame/DialogLayout.h"
#include "platform/Form.h"

namespace qm {

class FormOwn final : public Form {
public:
    explicit FormOwn(Program& p);
    void Load() override;
    void KeyPress(int keyAscii) override;

    Label LabelHeading, LabelReport, LabelResult;
    // Picture buttons: paste, open and return (and copy) stand in the
    // backgrounds and show only their pressed pictures; the others show their
    // own pictures while they are offered.
    Image ImagePaste, ImageOpen, ImageReturn, ImageDrop, ImageKeep, ImageStart, ImageResume, ImageCopy;
    ControlArray<Label> LabelShelf;  // the last ten texts

    // The buttons' work, for the tests as for the clicks.
    void Paste();
    void OpenFile();
    void Pick(int shelfIndex);
    void ChooseDrop(bool drop);
    void Start(bool fromPlace);
    void CopyResult();

    // The text waiting to be practised, as checked.
    struct Pending {
        std::u32string text, title, untypeable;
        std::size_t characters = 0, untypeableCount = 0;
        std::string shelfId;  // a kept text's id
        int place = 0;        // where the learner stopped in it
        bool drop = false;
    };
    const Pending& Waiting() const { return pending_; }
    bool HasWaiting() const { return !pending_.text.empty(); }

private:
    void ShowChooser();
    void ShowResult();
    void ShowShelf();
    // Cleans and checks a text; `source` names where it came from in a message.
    void Prepare(std::u32string_view raw, const std::u32string& fileName, std::u32string notes);
    void ShowButtons();
    void Close();

    Program& p_;
    Pending pending_;
    std::vector<ShelfEntry> shelf_;
    std::unordered_set<char32_t> dictChars_;
    bool dictRead_ = false;
};

}  // namespace qm
