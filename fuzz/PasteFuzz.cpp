// A pasted text on arbitrary clipboard contents (UTF-16 from the desktop,
// unpaired surrogates included), through the pieces the windows call: the
// own-text window cleans, checks and lays it out and keeps it on the shelf,
// from which it reads back the same; the lookup window cuts it into the
// dictionary's words, reading at most its limit of characters, losing none
// of them and marking known only what the dictionary holds.
#include <QString>
#include <cstdint>
#include <string>

#include "FuzzDictionary.h"
#include "FuzzInput.h"
#include "OwnTextChecks.h"
#include "platform/qt/QtText.h"
#include "support/TempFolder.h"

using namespace qm;
using qm::fuzz::Require;

namespace {

void CheckOwnPaste(const std::u32string& pasted) {
    static qm::testing::TempFolder shelfFolder("qm-fuzz-shelf");
    const std::u32string text = qm::fuzz::CheckOwnTextSteps(pasted, {});
    if (text.find_first_not_of(U" \n\u3000") == std::u32string::npos) return;  // the window takes nothing
    OwnTextShelf shelf(shelfFolder.Path());
    CleanNotes notes;
    const int rows = static_cast<int>(LayOutRows(text, notes).size());
    const std::string id = shelf.Keep(text, TitleOf(text), rows, 1);
    const std::optional<std::u32string> back = shelf.Text(id);
    Require(back && *back == text, "a kept text reads back differently");
    const std::vector<ShelfEntry> entries = shelf.Entries();
    Require(!entries.empty() && entries.front().id == id && entries.front().title == TitleOf(text) &&
                entries.front().rows == rows,
            "the shelf's first entry is not the text kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qm::fuzz::Dictionary dict;
    qm::fuzz::Input in(data, size);
    const std::size_t limit = in.Byte();
    const std::string rest = in.Rest();
    QString clip;
    for (std::size_t i = 0; i + 1 < rest.size(); i += 2)
        clip += QChar(static_cast<char16_t>(static_cast<unsigned char>(rest[i]) |
                                            static_cast<unsigned char>(rest[i + 1]) << 8));
    const std::u32string pasted = ToU32(clip);
    for (char32_t c : pasted) Require(qm::fuzz::AValidCharacter(c), "an invalid character from the clipboard");
    CheckOwnPaste(pasted);
    qm::fuzz::CheckSplitText(dict, pasted, limit);
    qm::fuzz::CheckSplitText(dict, pasted, 200);  // the lookup window's limit
    return 0;
}
