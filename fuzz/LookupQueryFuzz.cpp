// A lookup query on arbitrary input, as the lookup window asks it: Chinese
// text cut into words (each then shown on its card), a pinyin (every
// character with a reading that begins with its letters, the exact syllable
// first, each once, at most the limit), a code (letters a-y, at most four;
// every entry found begins with them and its card agrees with the dictionary).
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzDictionary.h"
#include "FuzzInput.h"
#include "core/Lookup.h"
#include "platform/Encoding.h"

using namespace qm;
using qm::fuzz::Require;

namespace {

// Real readings and words of the dictionary's characters.
constexpr const char* kLookupText =
    "# readings and words\n"
    "p\tzhong\t中\t100\np\tzhong\t种\t60\np\tguo\t国\t90\np\tren\t人\t95\np\two\t我\t80\n"
    "p\tdi\t地\t70\np\tde\t的\t200\np\tde\t地\t50\np\tzai\t在\t85\np\tyao\t要\t60\np\tgong\t工\t50\n"
    "p\tshang\t上\t75\np\tshi\t是\t150\np\ttong\t同\t40\np\the\t和\t90\np\thuo\t和\t5\n"
    "p\tyou\t有\t88\np\tzhu\t主\t45\np\tchan\t产\t30\np\tbu\t不\t120\np\twei\t为\t70\n"
    "p\tzhe\t这\t85\np\tmin\t民\t40\np\tle\t了\t180\np\tliao\t了\t10\np\tfa\t发\t50\n"
    "p\tyi\t以\t60\np\tyi\t一\t170\np\tjing\t经\t40\np\tlv\t绿\t20\n"
    "w\t中\t中国\tkhlg\nw\t中\t中国人\tklww\nw\t中\t中国共产党\tklai\nw\t人\t人民\twwna\n"
    "w\t工\t工人\taaww\nw\t我\t我们\ttrwu\nw\t我\t我国\ttrlg\nw\t经\t经济\txciy\n";

const LookupData& Data() {
    static const std::optional<LookupData> data = LookupData::Parse(kLookupText);
    Require(data.has_value(), "the lookup data refused");
    return *data;
}

void CheckCharacterCard(const qm::fuzz::Dictionary& dict, char32_t c) {
    const CharacterCard card = MakeCharacterCard(dict.db, nullptr, &Data(), c);
    const std::vector<std::string> codes = dict.db.CodesOf(std::u32string(1, c));
    Require(card.known == !codes.empty() && card.fullCode == (codes.empty() ? "" : codes.front()), "a card's code");
    for (const std::string& o : card.otherCodes) Require(o.size() == card.fullCode.size(), "another code's length");
    for (std::size_t i = 0; i < card.shortCodes.size(); ++i)
        Require(card.shortCodes[i].empty() || (card.shortCodes[i].size() == i + 1 && card.shortCodes[i].size() <
                                                                                       card.fullCode.size()),
                "a short code at the wrong level", card.shortCodes[i]);
    Require(card.words == Data().WordsOf(c), "a card's words");
}

void CheckWordCard(const qm::fuzz::Dictionary& dict, const std::u32string& word) {
    const WordCard card = MakeWordCard(dict.db, word);
    Require(card.known == (word.size() > 1 && !dict.db.CodesOf(word).empty()), "a word card's known mark");
    if (!card.known) return;
    Require(card.parts.size() == word.size(), "a part for each character");
    std::string taken;
    for (const WordPart& part : card.parts) {
        taken += part.taken;
        Require(part.characterCode.compare(0, part.taken.size(), part.taken) == 0 || part.characterCode.empty(),
                "a part's letters not from its character's code");
    }
    Require(taken == card.code.substr(0, taken.size()) && (card.code.size() != 4 || taken == card.code),
            "the parts do not make the word's code", taken);
}

void CheckPinyin(std::string_view asked, std::size_t limit) {
    std::string letters;
    for (char c : asked)
        if (c >= 'a' && c <= 'z') letters += c;
        else if (c >= 'A' && c <= 'Z') letters += static_cast<char>(c - 'A' + 'a');
    const std::vector<char32_t> found = Data().ByPinyin(asked, limit);
    Require(found.size() <= limit, "more characters than the limit");
    if (letters.empty()) {
        Require(found.empty(), "characters for no letters");
        return;
    }
    // Every character with such a reading, by brute force over the data.
    std::set<char32_t> all, exact;
    for (const char32_t c : U"中种国人我地的在要工上是同和有主产不为这民了发以一经绿")
        for (const std::string& r : Data().ReadingsOf(c)) {
            if (r.compare(0, letters.size(), letters) == 0) all.insert(c);
            if (r == letters) exact.insert(c);
        }
    Require(std::set<char32_t>(found.begin(), found.end()).size() == found.size(), "a character twice");
    for (char32_t c : found) Require(all.count(c) == 1, "a character without such a reading");
    Require(found.size() == std::min(limit, all.size()), "a character with such a reading missing");
    for (std::size_t i = 0; i < found.size(); ++i)
        if (exact.count(found[i]) == 0)
            for (std::size_t j = i + 1; j < found.size(); ++j)
                Require(exact.count(found[j]) == 0, "an exact reading after a longer one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qm::fuzz::Dictionary dict;
    qm::fuzz::Input in(data, size);
    const std::uint8_t mode = in.Byte();
    const std::size_t limit = in.Byte();
    const std::string asked = in.Rest();
    switch (mode % 3) {
        case 0:
            for (const TextItem& it : qm::fuzz::CheckSplitText(dict, Utf8ToU32(asked), limit)) {
                if (it.text.size() == 1) CheckCharacterCard(dict, it.text[0]);
                else CheckWordCard(dict, it.text);
            }
            break;
        case 1: CheckPinyin(asked, limit); break;
        default: {
            // The letters the window takes: a-y, at most four.
            std::u32string code;
            for (char c : asked) {
                const char l = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                if (l >= 'a' && l <= 'y' && code.size() < 4) code += static_cast<char32_t>(l);
            }
            for (CodeTable table : {CodeTable::Chars, CodeTable::Words}) {
                Matches m;
                const int n = dict.db.Find(table, code, m);
                for (int i = 0; i < n; ++i) {
                    const std::u32string& text = m.MatchText[static_cast<std::size_t>(i)];
                    const std::u32string& found = m.MatchCode[static_cast<std::size_t>(i)];
                    Require(found.compare(0, code.size(), code) == 0, "a code not begun", U32ToUtf8(found));
                    if (text.size() == 1) CheckCharacterCard(dict, text[0]);
                    else CheckWordCard(dict, text);
                }
            }
        }
    }
    return 0;
}
