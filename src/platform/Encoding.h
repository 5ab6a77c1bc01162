#pragma once
// Conversions at the edges: UTF-8 (Qt, SQLite, sources), code page 936
// (practice files) and UTF-32 (texts inside the program, one char a character).
#include <string>
#include <string_view>

namespace qm {

std::u32string Utf8ToU32(std::string_view s);
std::string U32ToUtf8(std::u32string_view s);
// Code page 936: ASCII, the euro sign as 0x80, and the two-byte GBK
// sequences. A byte that begins no character becomes one U+FFFD.
std::u32string Cp936ToU32(std::string_view bytes);
// The same, leaving out every byte that begins no character; `skipped` is
// set when one was left out.
std::u32string Cp936ToU32(std::string_view bytes, bool& skipped);
// GB18030: code page 936 and the four-byte sequences (every other Unicode
// character), leaving out what begins no character as above.
std::u32string Gb18030ToU32(std::string_view bytes, bool& skipped);
// Characters code page 936 cannot encode become '?'. Returns false if any did.
// Every character it encodes decodes back to itself through Cp936ToU32.
bool U32ToCp936(std::u32string_view s, std::string& out);
// The same for any character set iconv knows ("GB2312", ...).
bool U32ToCharset(std::u32string_view s, const char* charset, std::string& out);

// Decimal digits with a leading '-' for negatives.
std::u32string NumberText(long long n);

}  // namespace qm
