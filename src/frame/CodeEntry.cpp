#include "frame/CodeEntry.h"

#include <algorithm>
#include <utility>

#include "core/Program.h"

namespace qm {

namespace {

// The labels of the hint: "1. ", " 2. ", " 3. ", " 4. ". Every number after
// the first is set off by a blank, so that the rest of a code never runs into
// the next number ("3. 惠h 4. 亘g", not "3. 惠h4. 亘g").
std::u32string_view Number(int k) {
    static constexpr std::u32string_view kNumbers[4] = {U"1. ", U" 2. ", U" 3. ", U" 4. "};
    return kNumbers[k];
}

}  // namespace

EntryResult CodeEntry::Key(int keyAscii) {
    if (keyAscii >= 'a' && keyAscii <= 'z') return Letter(static_cast<char32_t>(keyAscii));
    if (rules_.capitalsAreLetters && keyAscii >= 'A' && keyAscii <= 'Z') return Letter(static_cast<char32_t>(keyAscii));
    if (keyAscii == kKeyBackspace) return Backspace();
    if (keyAscii == kKeySpace) {
        if (!CodePending()) return {EntryOutcome::Pass};
        return Choose(0, HandInKey::Space);
    }
    if (keyAscii >= '1' && keyAscii < '1' + rules_.choosingDigits) {
        // With no code typed a digit is not a choice (the article screen types it).
        if (!CodePending() && hint_.caption.empty()) return {EntryOutcome::NotForEntry};
        if (hint_.caption.empty()) return {EntryOutcome::Ignored};
        return Choose(keyAscii - '1', HandInKey::Digit);
    }
    return {EntryOutcome::NotForEntry};
}

void CodeEntry::Clear() {
    code_.caption.clear();
    hint_.caption.clear();
}

int CodeEntry::LookUp() { return Lookup(p_, rules_.table, code_.caption, last_); }

std::u32string CodeEntry::Hint(bool withRests) const {
    const int count = std::min<int>(last_.MatchCount, rules_.shown);
    const std::size_t typed = code_.caption.size();
    auto rest = [&](int k) {
        const std::u32string_view code = last_.MatchCode[static_cast<std::size_t>(k)];
        return code.size() > typed ? code.substr(typed) : std::u32string_view();
    };
    std::u32string hint;
    hint.reserve(48);
    for (int k = 0; k < count; ++k) {
        hint += Number(k);
        hint += last_.MatchText[static_cast<std::size_t>(k)];
        if (!withRests) continue;
        // A single candidate: its rest set off by a blank on most screens.
        if (count == 1 && rules_.blankAfterSingleText) hint += U' ';
        hint += rest(k);
    }
    return hint;
}

EntryResult CodeEntry::Letter(char32_t letter) {
    if (code_.caption.size() < 3) {
        code_.caption += letter;
        if (LookUp() == 0) {
            // The letter stays; the hint says that nothing matches rather than
            // offering the candidates of the shorter code.
            if (rules_.beepOnMiss) p_.sv.system.Beep();
            hint_.caption = kNoMatchHint;
        } else {
            hint_.caption = Hint(true);
        }
        return {EntryOutcome::Typing};
    }
    code_.caption += letter;
    const int found = LookUp();
    if (found == 0) {
        Clear();
        return {EntryOutcome::Dropped};
    }
    if (found == 1) return HandIn(0, HandInKey::FourthLetter);
    hint_.caption = Hint(false);
    return {EntryOutcome::Listed};
}

EntryResult CodeEntry::Backspace() {
    // With no code typed the key is the screen's (the article screen takes
    // back a cell).
    if (!CodePending()) {
        Clear();
        return {EntryOutcome::NotForEntry};
    }
    if (code_.caption.size() < 2) {
        Clear();
        return {EntryOutcome::Typing};
    }
    code_.caption.pop_back();
    if (LookUp() == 0) {
        if (rules_.beepOnMiss) p_.sv.system.Beep();
        hint_.caption = kNoMatchHint;
    } else {
        hint_.caption = Hint(true);
    }
    return {EntryOutcome::Typing};
}

EntryResult CodeEntry::Choose(int slot, HandInKey key) {
    // Only what the hint offers can be handed in: not a slot beyond the rows
    // found or shown (it may hold a stale text of an earlier lookup), nor an
    // empty one.
    const int offered = std::min<int>(last_.MatchCount, rules_.shown);
    if (slot >= offered || last_.MatchText[static_cast<std::size_t>(slot)].empty()) return {EntryOutcome::Ignored};
    return HandIn(slot, key);
}

EntryResult CodeEntry::HandIn(int slot, HandInKey key) {
    EntryResult r{EntryOutcome::HandIn, last_.MatchText[static_cast<std::size_t>(slot)], slot, key, {}};
    for (char32_t c : code_.caption) r.letters += static_cast<char>(c < 0x80 ? c : '?');
    Clear();
    return r;
}

// ---- cells -------------------------------------------------------------------------

std::u32string CellTrack::Target(const std::u32string& text, Judging judging) const {
    const auto& cells = std::as_const(cells_);
    const int at = itemIndex_;
    if (judging == Judging::WholeCell) return cells[at].caption;
    std::u32string covered;
    for (int i = at; i < at + static_cast<int>(text.size()); ++i) covered += cells[i].caption;
    return covered == text ? covered : cells[at].caption;
}

bool CellTrack::Judge(const std::u32string& text, HandInKey key, Judging judging) {
    const int at = itemIndex_;
    if (judging == Judging::WholeCell) {
        const bool right = std::as_const(cells_)[at].caption == text;
        cells_[at].foreColor = right ? kRight : kWrong;
        itemIndex_ = static_cast<std::int16_t>(at + 1);
        return right;
    }
    const int n = static_cast<int>(text.size());
    std::u32string covered;
    for (int i = at; i < at + n; ++i) covered += std::as_const(cells_)[i].caption;
    const bool right = covered == text;
    if (!right && key != HandInKey::Space) {
        cells_[at].foreColor = kWrong;
        itemIndex_ = static_cast<std::int16_t>(at + 1);
        return false;
    }
    for (int i = at; i < at + n; ++i) cells_[i].foreColor = right ? kRight : kWrong;
    itemIndex_ = static_cast<std::int16_t>(at + n);
    return right;
}

bool CellTrack::MovePointer() {
    if (itemIndex_ >= Count()) return false;
    pointers_[itemIndex_].Show(kPointerPicture);
    if (itemIndex_ > 0) pointers_[itemIndex_ - 1].Clear();
    return true;
}

void CellTrack::Restart() {
    pointers_[Count() - 1].Clear();
    for (Label& cell : cells_) cell.foreColor = kUntyped;
    itemIndex_ = 0;
    pointers_[0].Show(kPointerPicture);
}

void CellTrack::Clear() {
    for (Label& cell : cells_) {
        cell.caption.clear();
        cell.foreColor = kUntyped;
    }
    HidePointers();
}

void CellTrack::HidePointers() {
    for (Image& pointer : pointers_) pointer.Clear();
}

}  // namespace qm
