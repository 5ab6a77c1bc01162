#pragma once
// A small code dictionary for the fuzz targets, written by the dictionary
// builder's writer into a folder of its own: the first-level short codes, the
// key-name characters and a few words of two, three and five characters;
// and the checks of a text cut into its words.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/CodeDictionary.h"
#include "core/Lookup.h"
#include "platform/Encoding.h"
#include "support/ProgramFolder.h"

namespace qm::fuzz {

struct Dictionary {
    qm::testing::ProgramFolder folder{"qm-fuzz-dict"};
    CodeDictionary db;
    Dictionary() {
        // First-level short codes and the key-name characters (typed four times).
        folder.WriteDictionary(
            {{"一", "g"},    {"地", "f"},    {"在", "d"},    {"要", "s"},    {"工", "a"},    {"上", "h"},
             {"是", "j"},    {"中", "k"},    {"国", "l"},    {"同", "m"},    {"和", "t"},    {"的", "r"},
             {"有", "e"},    {"人", "w"},    {"我", "q"},    {"主", "y"},    {"产", "u"},    {"不", "i"},
             {"为", "o"},    {"这", "p"},    {"民", "n"},    {"了", "b"},    {"发", "v"},    {"以", "c"},
             {"经", "x"},    {"王", "gggg"}, {"土", "ffff"}, {"大", "dddd"}, {"木", "ssss"}, {"工", "aaaa"},
             {"目", "hhhh"}, {"日", "jjjj"}, {"口", "kkkk"}, {"田", "llll"}, {"山", "mmmm"}, {"禾", "tttt"},
             {"白", "rrrr"}, {"月", "eeee"}, {"人", "wwww"}, {"金", "qqqq"}, {"言", "yyyy"}, {"立", "uuuu"},
             {"水", "iiii"}, {"火", "oooo"}, {"之", "pppp"}, {"已", "nnnn"}, {"子", "bbbb"}, {"女", "vvvv"},
             {"又", "cccc"}, {"纟", "xxxx"}},
            {{"工人", "aaww"}, {"中国", "khlg"}, {"我们", "trwu"}, {"经济", "xciy"}, {"人民", "wwna"},
             {"中国人", "klww"}, {"中国共产党", "klai"}, {"我国", "trlg"}});
        db.Open((folder.Path() / "lib" / "qm86.mdb").string());
    }
};

// A text cut into the dictionary's words, as the lookup window shows it: at
// most `limit` characters read, none of them lost but the blanks, known only
// what the dictionary holds.
inline std::vector<TextItem> CheckSplitText(const Dictionary& dict, const std::u32string& pasted, std::size_t limit) {
    bool cut = false;
    const std::vector<TextItem> items = SplitText(dict.db, pasted, limit, &cut);
    Require(cut == (pasted.size() > limit), "the cut mark");
    std::u32string expected, joined;
    for (char32_t c : pasted.substr(0, limit))
        if (c != U' ' && c != U'\t' && c != U'\r' && c != U'\n' && c != U'\u3000') expected += c;
    for (const TextItem& it : items) {
        Require(!it.text.empty() && it.text.size() <= kLongestWord, "an item's length");
        Require(it.text.size() == 1 || it.known, "an unknown word of more than one character");
        Require(it.known == !dict.db.CodesOf(it.text).empty(), "known differs from the dictionary",
                U32ToUtf8(it.text));
        joined += it.text;
    }
    Require(joined == expected, "the items are not the text read");
    return items;
}

}  // namespace qm::fuzz
