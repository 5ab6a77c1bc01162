#pragma once
// The code entry every code-typing screen shares: the letters typed so far in
// the code line (Labelbm), the candidates of the last lookup in the hint line
// (Labeljm), and what each key asks the screen to do. The entry types, looks
// up and hints; the screen judges a hand-in and moves on.
//
// How the screens differ, as data (CodeEntryRules) and as the judging the
// screen asks for (Judging, for the screens typed cell by cell):
//
// clang-format off
//   screen          table shown digits beep on  capitals  one candidate  a hand-in is judged against  a wrong hand-in
//                               choose a miss             hint                                        moves on by
//   Formjm, FormDz, 86dz  4     1-4    yes      ignored   "1. 工 aaa"    the cells its text covers    by space its
//   FormDznan                                                                                         length, else 1
//   FormCi          86cz  3     1-3    yes      ignored   "1. 工 aaa"    the whole cell               1
//   FormCiMore      86cz  2     1-2    no       ignored   "1. 工 aaa"    the whole line               1
//   Formwz          86zk  3     1-3    no       the       "1. 工aaa"     (by the screen) one          its length
//                                               screen's                 character a cell
//   FormGame        86dz  4     1-4    no       letters   "1. 工 aaa"    (by the screen) the flying   -
//                                                                        character
// clang-format on
//
// Common to all: letters a-z (and A-Z where capitals are letters) go into the
// code line; after the first to third letter the hint lists the candidates
// with the letters still to type (or says that nothing matches); the fourth letter hands in a single
// candidate at once, lists several without their rests, or drops a code that
// matches nothing; backspace takes back a letter (with no letter typed it is
// the screen's key); the space hands in candidate 1 and a digit the candidate
// it names. A hand-in with nothing to hand in (an empty candidate, a digit
// beyond the candidates shown) is ignored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/CodeDictionary.h"
#include "platform/Controls.h"

namespace qm {

struct Program;

// The hint line after a letter that matches nothing: no candidate is offered.
inline constexpr std::u32string_view kNoMatchHint = U"无此编码";

struct CodeEntryRules {
    CodeTable table = CodeTable::Chars;
    int shown = 4;           // candidates the hint lists
    int choosingDigits = 4;  // the digits 1..n choose a candidate; higher digits are not the entry's
    bool beepOnMiss = true;  // a first to third letter (or backspace) that matches nothing beeps
    bool capitalsAreLetters = false;
    bool blankAfterSingleText = true;  // "1. 工 aaa" rather than "1. 工aaa"
};

inline constexpr CodeEntryRules kShortCodeEntry{CodeTable::Chars, 4, 4, true, false, true};
inline constexpr CodeEntryRules kSingleCharEntry = kShortCodeEntry;
inline constexpr CodeEntryRules kWordEntry{CodeTable::Words, 3, 4, true, false, true};
inline constexpr CodeEntryRules kVocabularyEntry{CodeTable::Words, 2, 2, false, false, true};
inline constexpr CodeEntryRules kArticleEntry{CodeTable::All, 3, 3, false, false, false};
inline constexpr CodeEntryRules kGameEntry{CodeTable::Chars, 4, 4, false, true, true};

// What a key came to.
enum class EntryOutcome : std::uint8_t {
    NotForEntry,  // a key the entry does not take (the screen may: Enter, signs, a digit or backspace, no code typed)
    Typing,       // a letter or backspace changed the code and the hint; nothing handed in
    Listed,       // a fourth letter left several candidates: listed, waiting for a choice
    Dropped,      // a fourth letter matched nothing: code and hint cleared
    HandIn,       // a candidate is handed in; code and hint cleared
    Pass,         // the space with no code typed
    Ignored,      // a choice with nothing to hand in
};

// How a candidate was handed in: the space, a digit, or a fourth letter that
// left one candidate.
enum class HandInKey : std::uint8_t { Space, Digit, FourthLetter };

struct EntryResult {
    EntryOutcome outcome = EntryOutcome::NotForEntry;
    std::u32string text{};  // the candidate handed in
    int slot = 0;           // its slot, 0-based
    HandInKey key = HandInKey::Space;
    std::string letters{};  // the letters typed for it
};

class CodeEntry {
public:
    CodeEntry(Program& p, Label& codeLine, Label& hintLine, const CodeEntryRules& rules)
        : p_(p), code_(codeLine), hint_(hintLine), rules_(rules) {}

    EntryResult Key(int keyAscii);
    // Forgets the typed code and the hint.
    void Clear();
    bool CodePending() const { return !code_.caption.empty(); }
    const Matches& Candidates() const { return last_; }

private:
    EntryResult Letter(char32_t letter);
    EntryResult Backspace();
    EntryResult Choose(int slot, HandInKey key);
    // Looks the code line up and keeps the result as the candidates.
    int LookUp();
    // The hint for the letters typed: candidates with their rests, or after
    // the fourth letter the texts only.
    std::u32string Hint(bool withRests) const;
    EntryResult HandIn(int slot, HandInKey key);

    Program& p_;
    Label& code_;
    Label& hint_;
    CodeEntryRules rules_;
    Matches last_;  // the slots of the last lookup
};

// Judging a hand-in on a screen typed cell by cell, with a pointer under the
// cell to type.
enum class Judging : std::uint8_t {
    Covered,    // the cells the text covers from the pointer, joined, must equal it
    WholeCell,  // the cell at the pointer must equal the whole text
};

// The cells of such a screen: their captions and colours, the pointer
// pictures, and the index of the cell to type.
class CellTrack {
public:
    CellTrack(ControlArray<Label>& cells, ControlArray<Image>& pointers) : cells_(cells), pointers_(pointers) {}

    int Count() const { return cells_.Count(); }
    // The cell to type next (past the last one once the last is done).
    std::int16_t Index() const { return itemIndex_; }
    void MoveTo(int cell) { itemIndex_ = static_cast<std::int16_t>(cell); }
    // Colours the cells the hand-in covers, moves the index past them and
    // says whether it was right. A wrong choice by digit or fourth letter
    // colours only the cell at the pointer and moves on by one.
    bool Judge(const std::u32string& text, HandInKey key, Judging judging);
    // What the hand-in was to type: the text it covers when right, otherwise
    // the cell at the pointer (or the whole cell, judged whole).
    std::u32string Target(const std::u32string& text, Judging judging) const;
    // After a key that moved the index: shows the pointer under the cell to
    // type and takes it from the one before. False when the index has passed
    // the last cell (the caller shows the next portion and calls Restart).
    bool MovePointer();
    // Back to the first cell of freshly shown texts: every cell untyped, the
    // pointer under cell 0.
    void Restart();
    // The cells show `texts` in the untyped colour (no pointer change).
    template <class Texts>
    void ShowTexts(const Texts& texts) {
        for (int i = 0; i < Count(); ++i) {
            cells_[i].caption = i < static_cast<int>(std::size(texts)) ? texts[static_cast<std::size_t>(i)] : U"";
            cells_[i].foreColor = kUntyped;
        }
    }
    // Every cell empty and untyped, no pointer.
    void Clear();
    void HidePointers();

private:
    ControlArray<Label>& cells_;
    ControlArray<Image>& pointers_;
    std::int16_t itemIndex_ = 0;  // outlives unloading, as a screen's own values do
};

inline constexpr const char* kPointerPicture = "\\picture\\pointer\\pointer.gif";

}  // namespace qm
