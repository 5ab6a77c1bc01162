#pragma once
// The radical drill: sixteen radical pictures a page, answered by a radical's
// four-key code (the single strokes, the key-name radicals, the radicals that
// are characters) or by the key it lies on. The drill chosen last
// (RadicalSet) is resumed whenever the screen is opened.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Radicals.h"
#include "drills/radicals/RadicalScreen.h"

namespace qm {

class FormZg final : public RadicalScreen {
public:
    explicit FormZg(Program& p);
    void Load() override;
    void KeyPress(int keyAscii) override;

    // A drill of this screen, by its set number.
    struct Set {
        std::int16_t number;  // RadicalSet: 1, 3, 4 or 5
        const char* button;
        const char* file;   // "\source\zg01.txt" …
        const char* chart;  // the key chart shown when the set starts
        // The radicals answered by their four-key code; none for set 5,
        // which is answered by a key.
        std::optional<RadicalRole> codes;
    };
    static const std::array<Set, 4> kSets;

    // The keys typed so far for the current radical in a four-key set; each
    // set keeps its own until it judges an answer.
    struct TypedCodeState {
        std::u32string TypedCode;
        std::int16_t TypedKeys = 0;
    };
    const TypedCodeState& Typed(std::int16_t set) const { return typed_[SlotOf(set)]; }

    // The radical number a line of a set's file carries in its characters 16
    // to 20, read as a whole number (0 where they hold none).
    static int NumberOf(const std::u32string& line);

    // Under the pointer in a four-key set: the keys typed so far for the
    // radical; after a wrong answer, under that radical, its code.
    Label LabelTyped;

protected:
    void GroupClick(const NavButtonSpec& button) override;

private:
    static std::size_t SlotOf(std::int16_t set);
    const Set* Running() const;
    void StartSet(const Set& set);
    void ShowPage();
    void JudgeCode(const Set& set, char32_t key);
    void JudgeKey(int key);
    // The answer at the pointer was judged: its picture, the count, the pointer on.
    void ShowAnswer(int number, bool right, std::string letters);
    // LabelTyped under the radical `i` of the page, showing `text`.
    void ShowTyped(int i, std::u32string text, Color ink);

    std::array<TypedCodeState, 3> typed_{};
};

}  // namespace qm
