// The dictionary lookups on arbitrary codes: at most the table's rows, every
// one an entry whose code begins with the letters typed.
#include <cstdint>
#include <string>

#include "FuzzDictionary.h"
#include "FuzzInput.h"
#include "core/CodeDictionary.h"
#include "platform/Encoding.h"
#include "platform/Strings.h"

using namespace qm;
using qm::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qm::fuzz::Dictionary dict;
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
