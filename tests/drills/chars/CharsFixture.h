#pragma once
// A small program folder for the single- and difficult-character screens:
// real Wubi-86 codes and short practice files in the formats of the five
// character-set files.
#include <gtest/gtest.h>

#include "drills/chars/FormDz.h"
#include "drills/chars/FormDznan.h"
#include "platform/headless/Headless.h"
#include "support/DrillTest.h"

namespace qm::testing {

// Stored by code and then by frequency, as the dictionary offers them. The
// word 工人 stands in the character table only to show how a hand-in of two
// characters is judged.
inline const std::vector<DictRow> kCharRows = {
    {"工", "a"},    {"式", "aa"},   {"工", "aaa"},  {"工", "aaaa"}, {"式", "aad"},  {"工人", "aaww"}, {"节", "ab"},
    {"节", "abj"},  {"基", "ad"},   {"基", "adwf"}, {"斟", "adwf"}, {"地", "f"},    {"地", "fb"},     {"地", "fbn"},
    {"未", "fii"},  {"夫", "fw"},   {"夫", "fwi"},  {"一", "g"},    {"天", "gd"},   {"天", "gdi"},    {"五", "gg"},
    {"五", "ggh"},  {"五", "gghg"}, {"王", "ggg"},  {"王", "gggg"}, {"一", "ggl"},  {"一", "ggll"},   {"事", "gk"},
    {"事", "gkv"},  {"事", "gkvh"}, {"末", "gs"},   {"末", "gsi"},  {"凸", "hgm"},  {"凸", "hgmg"},   {"鼎", "hnd"},
    {"鼎", "hndn"}, {"凹", "mmgd"}, {"己", "nng"},  {"己", "nngn"}, {"巳", "nngn"}, {"已", "nnnn"},   {"舞", "rlg"},
    {"舞", "rlgh"}, {"术", "sy"},   {"术", "syi"},  {"身", "tmd"},  {"身", "tmdt"}, {"乘", "tux"},    {"乘", "tuxv"},
};

class CharsTest : public DrillTest {
protected:
    CharsTest() : DrillTest("qm-chars", Write) {}
    static void Write(ProgramFolder& f) {
        f.WriteDictionary(kCharRows);
        // Hint picture name, then the five characters.
        f.WriteText("source/Dzzg.txt", {"zg001.gif工式节基斟", "zg002.gif事五王一地", "zg003.gif己已巳未末"});
        f.WriteText("source/Dzfh.txt", {"fh00001.gif凸凹鼎舞身", "fh00002.gif乘事五王一"});
        f.WriteText("source/Dzsb.txt", {"i未末天夫术", "d工式节基斟"});
        f.WriteText("source/Dzyh.txt", {"yh01.gif己已巳未末", "yh02.gif天夫未末术"});
        // One character a line, then its picture's name.
        f.WriteText("source/Dznan.txt", {"凸nan0001.gif", "凹nan0002.gif", "鼎nan0003.gif", "舞nan0004.gif",
                                         "身nan0005.gif", "乘nan0006.gif", "事nan0007.gif", "五nan0008.gif",
                                         "王nan0009.gif", "一nan0010.gif", "地nan0011.gif", "工nan0012.gif"});
    }
    template <class Screen>
    static std::u32string Cells(Screen& s) {
        std::u32string out;
        for (const Label& l : s.LabelDz) out += l.caption;
        return out;
    }
    template <class Screen>
    static std::vector<Color> Colours(Screen& s) {
        std::vector<Color> out;
        for (const Label& l : s.LabelDz) out.push_back(l.foreColor);
        return out;
    }
    // The one cell with the pointer under it, or -1.
    template <class Screen>
    static int PointerAt(Screen& s) {
        return qm::testing::PointerAt(s.ImagePointer);
    }
    static std::vector<std::u32string> Figures(const PracticeScreen& s) { return qm::testing::Figures(s); }

    FormDz& dz = rig.Screen<FormDz>(ScreenId::FormDz);
    FormDznan& nan = rig.Screen<FormDznan>(ScreenId::FormDznan);
};

}  // namespace qm::testing
