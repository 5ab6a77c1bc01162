// Code page 936 and UTF-8 on arbitrary bytes: decoding never fails, and what
// the encoder accepts comes back unchanged.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "platform/Encoding.h"

using namespace qm;
using qm::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Decoded text: one character at most for every byte, every one a code point.
    const std::u32string text = Cp936ToU32(bytes);
    Require(text.size() <= bytes.size(), "cp936 decode longer than its bytes");
    for (char32_t c : text) Require(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF), "cp936 decode not a code point");

    // Encoded again: every character but the replacements comes back.
    std::string again;
    const bool all = U32ToCp936(text, again);
    std::u32string expected = text;
    for (char32_t& c : expected)
        if (c == 0xFFFD) c = U'?';
    Require(Cp936ToU32(again) == expected, "cp936 round trip");
    Require(all == (text.find(U'\uFFFD') == std::u32string::npos), "cp936 encodable flag");

    // The bytes taken as UTF-32: accepted text round-trips, refused text is flagged.
    std::u32string wide;
    for (std::size_t i = 0; i + 3 < size; i += 4)
        wide.push_back(static_cast<char32_t>(data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)) |
                       (static_cast<char32_t>(data[i + 3] & 0x1F) << 24));
    std::string encoded;
    if (U32ToCp936(wide, encoded)) Require(Cp936ToU32(encoded) == wide, "cp936 accepted text changed");

    // UTF-8: decoding and encoding again settles after one round.
    const std::u32string u = Utf8ToU32(bytes);
    Require(u.size() <= bytes.size(), "utf-8 decode longer than its bytes");
    const std::string utf8 = U32ToUtf8(u);
    Require(Utf8ToU32(utf8) == u, "utf-8 round trip");
    return 0;
}
