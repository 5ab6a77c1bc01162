// The dictionary lookups on arbitrary codes: at most the table's rows, every
// one an entry whose code begins with the letters typed.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "core/CodeDictionary.h"
#include "platform/Encoding.h"
#include "platform/Strings.h"
#include "support/ProgramFolder.h"

using namespace qm;
using qm::fuzz::Require;

namespace {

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
            {{"工人", "aaww"}, {"中国", "khlg"}, {"我们", "trwu"}, {"经济", "xciy"}, {"人民", "wwna"}});
        db.Open((folder.Path() / "lib" / "qm86.mdb").string());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Dictionary dict;
    Require(dict.db.IsOpen(), "dictionary not open");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const std::u32string& code : {Utf8ToU32(bytes), Cp936ToU32(bytes)}) {
        std::u32string low = code;
        for (char32_t& c : low) c = AsciiLower(c);
        for (CodeTable table : {CodeTable::Chars, CodeTable::Words, CodeTable::All}) {
            Matches m;
            const int n = dict.db.Find(table, code, m);
            Require(n >= 0 && n <= CodeDictionary::RowLimit(table), "row count");
            for (int i = 0; i < n; ++i) {
                const std::u32string& found = m.MatchCode[static_cast<std::size_t>(i)];
                Require(!m.MatchText[static_cast<std::size_t>(i)].empty(), "an empty entry");
                Require(found.size() >= low.size() && found.compare(0, low.size(), low) == 0, "a code not begun",
                        U32ToUtf8(found));
            }
            for (int i = n; i < 5; ++i) Require(m.MatchText[static_cast<std::size_t>(i)].empty(), "a slot written");
        }
    }
    return 0;
}
