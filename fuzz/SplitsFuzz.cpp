// The split data reader on arbitrary file contents: it reads the file or
// refuses it with a line number, never anything between; every split it
// keeps has its strokes tied to radicals it has, points inside the em square,
// and is written back by SplitLine to the same line. StrokeOwners on the
// radicals read and counts taken from the input gives one owner a stroke or
// nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "core/Splits.h"
#include "platform/Encoding.h"
#include "platform/Strings.h"

using namespace qm;
using qm::fuzz::Require;

namespace {

void CheckSplit(const CharacterSplit& s) {
    Require(s.radicals.size() <= kMaxSplitRadicals, "more radicals kept than a split may have");
    Require(s.idCode == 0 || (s.idCode >= 'a' && s.idCode <= 'y'), "an identification code outside a-y");
    for (const SplitStroke& st : s.strokes) {
        Require(st.radical >= 0 && static_cast<std::size_t>(st.radical) < s.radicals.size(),
                "a stroke tied to no radical");
        Require(st.points.size() >= 2, "a stroke of fewer than two points");
        for (const StrokePoint& p : st.points) Require(p.x < kStrokeEm && p.y < kStrokeEm, "a point off the square");
    }
    const std::string line = SplitLine(s);
    const auto again = SplitLibrary::Parse(line);
    Require(again && again->Size() == 1, "a split's own line is refused", line);
    const CharacterSplit* back = again->Find(s.character);
    Require(back && *back == s, "a split's own line reads back differently", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qm::fuzz::Input in(data, size);
    std::vector<int> counts;
    for (int i = 0, n = in.Byte() % 12; i < n; ++i) counts.push_back(in.Byte() % 8);
    const int strokeCount = in.Byte() % 40;
    const std::string text = in.Rest();

    std::string error;
    const auto library = SplitLibrary::Parse(text, &error);
    if (!library) {
        Require(error.rfind("line ", 0) == 0, "a refusal without its line", error);
        return 0;
    }
    std::size_t lines = 0;
    for (std::string_view line : Fields(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;  // a note
        ++lines;
        const std::u32string c = Utf8ToU32(Fields(line, '\t')[0]);
        Require(c.size() == 1, "a line kept whose first column is not one character");
        const CharacterSplit* s = library->Find(c[0]);
        Require(s != nullptr, "a line kept but not found");
        CheckSplit(*s);
        const std::vector<int> owners = StrokeOwners(s->radicals, counts, strokeCount);
        if (!owners.empty()) {
            Require(owners.size() == static_cast<std::size_t>(strokeCount), "owners for a different stroke count");
            for (int o : owners)
                Require(o >= 0 && static_cast<std::size_t>(o) < s->radicals.size(), "a stroke owned by no radical");
        }
    }
    Require(library->Size() == lines, "splits kept for a different number of lines");
    return 0;
}
