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

// Characters and their bytes both ways; a character without bytes is written
// as '?' and flagged.
TEST(Encoding, CodePage936Table) {
    struct Case {
        std::u32string text;
        std::string bytes;  // empty: not encodable
    } cases[] = {
        {U"a~\x7F", "a~\x7F"},
        {U"啊", "\xB0\xA1"},            // first GB2312 character
        {U"齄", "\xF7\xFE"},            // last GB2312 character
        {U"丂", "\x81\x40"},            // first two-byte sequence, outside GB2312
        {U"€", "\x80"},                 // the one single byte above ASCII
        {U"·", "\xA1\xA4"},             // middle dot
        {U"—", "\xA1\xAA"},             // em dash
        {U"、。", "\xA1\xA2\xA1\xA3"},  // ideographic comma and full stop
        {U"\uE000", "\xAA\xA1"},        // first character of the user-defined area
        {U"😀", ""},                     // beyond the two-byte range
        {U"\U000E0041", ""},            // a tag character
        {U"\uFFFD", ""},
        {U"\u0E01", ""},  // Thai
    };
    for (const Case& c : cases) {
        std::string out;
        const bool encodable = U32ToCp936(c.text, out);
        EXPECT_EQ(encodable, !c.bytes.empty()) << U32ToUtf8(c.text);
        if (encodable) {
            EXPECT_EQ(out, c.bytes) << U32ToUtf8(c.text);
            EXPECT_EQ(Cp936ToU32(c.bytes), c.text) << U32ToUtf8(c.text);
        } else {
            EXPECT_EQ(out, "?") << U32ToUtf8(c.text);
        }
    }
    // Sequences that stand for nothing: an unused lead byte, 0x7F and 0xFF as trails.
    EXPECT_EQ(Cp936ToU32("\xFF\xA1\x7F\x81\xFF"), U"\uFFFD\uFFFD\x7F\uFFFD\uFFFD");
}

// One definition of encodable: every character the encoder accepts decodes
// back to itself, and every two-byte sequence that decodes to a character is
// that character's encoding.
TEST(Encoding, CodePage936RoundTripsEveryCharacterItAccepts) {
    std::string bytes;
    int accepted = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const std::u32string text(1, cp);
        if (!U32ToCp936(text, bytes)) {
            ASSERT_EQ(bytes, "?") << std::hex << static_cast<unsigned>(cp);
            continue;
        }
        ++accepted;
        ASSERT_FALSE(bytes.empty()) << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(Cp936ToU32(bytes), text) << std::hex << static_cast<unsigned>(cp);
    }
    EXPECT_GT(accepted, 21000);  // ASCII and GBK at least
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u32string text = Cp936ToU32(pair);
            if (text.size() != 1) continue;  // not a character: two units at least
            ASSERT_TRUE(U32ToCp936(text, bytes)) << std::hex << lead << " " << trail;
            ASSERT_EQ(bytes, pair) << std::hex << lead << " " << trail;
        }
}

TEST(Encoding, Utf8RoundTripsWellFormedText) {
    EXPECT_EQ(U32ToUtf8(Utf8ToU32("五笔 ok \xF0\x9F\x98\x80")), "五笔 ok \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToU32("\xF4\x8F\xBF\xBF"), U"\U0010FFFF");  // the largest code point
    EXPECT_EQ(Utf8ToU32("\xED\x9F\xBF"), U"\uD7FF");          // just below the surrogates
    EXPECT_EQ(NumberText(-12), U"-12");
    EXPECT_EQ(NumberText(0), U"0");
}

// Ill-formed UTF-8 never becomes a character it does not stand for: every
// maximal ill-formed part is one U+FFFD and decoding goes on after it.
TEST(Encoding, MalformedUtf8BecomesReplacementCharacters) {
    const std::u32string R = U"\uFFFD";
    struct Case {
        const char* why;
        std::string bytes;
        std::u32string text;
    } cases[] = {
        {"truncated three-byte form", "\xE4\xBA", R},
        {"truncated, then ASCII",
         "\xE4\xBA"
         "a",
         R + U"a"},
        {"truncated four-byte form at the end", "a\xF0\x9F\x98", U"a" + R},
        {"stray continuation bytes", "\x80\xBF", R + R},
        {"overlong slash (two bytes)", "\xC0\xAF", R + R},
        {"overlong NUL", "\xC1\x80", R + R},
        {"overlong three-byte form", "\xE0\x80\xAF", R + R + R},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", R + R + R + R},
        {"high surrogate", "\xED\xA0\x80", R + R + R},
        {"low surrogate", "\xED\xBF\xBF", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", R + R + R + R + R},
        {"bytes never used", "\xFE\xFF", R + R},
        {"a lead byte between characters", "五\xE4笔", U"五" + R + U"笔"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToU32(c.bytes), c.text) << c.why;
}
