#include <gtest/gtest.h>

#include "platform/Encoding.h"

using namespace qm;

TEST(Encoding, CodePage936DecodesToOneCharacterEach) {
    // "五笔a1" in code page 936.
    EXPECT_EQ(Cp936ToU32("\xCE\xE5\xB1\xCA"
                         "a1"),
              U"五笔a1");
    EXPECT_EQ(Cp936ToU32(""), U"");
}

TEST(Encoding, InvalidBytesBecomeReplacementCharacters) {
    // A lead byte with a bad trail byte, and a lead byte cut off at the end.
    const std::u32string decoded = Cp936ToU32(
        "a\x81\x20"
        "b\xCE");
    EXPECT_EQ(decoded.front(), U'a');
    EXPECT_NE(decoded.find(U'b'), std::u32string::npos);
    EXPECT_EQ(decoded.back(), U'\xFFFD');
    EXPECT_NE(decoded.find(U'\xFFFD'), std::u32string::npos);
}

TEST(Encoding, EncodingToCodePage936RoundTripsAndFlagsWhatItCannotEncode) {
    std::string bytes;
    EXPECT_TRUE(U32ToCp936(U"五笔练习", bytes));
    EXPECT_EQ(Cp936ToU32(bytes), U"五笔练习");
    EXPECT_FALSE(U32ToCp936(U"a😀b", bytes));
    EXPECT_EQ(bytes, "a?b");
}

TEST(Encoding, Utf8RoundTripAndBrokenSequences) {
    EXPECT_EQ(U32ToUtf8(Utf8ToU32("五笔 ok")), "五笔 ok");
    EXPECT_EQ(Utf8ToU32("\xE4\xBA"), U"\xFFFD\xFFFD");
    EXPECT_EQ(NumberText(-12), U"-12");
    EXPECT_EQ(NumberText(0), U"0");
}
