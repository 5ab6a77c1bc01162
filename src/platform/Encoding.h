#pragma once
// Conversions at the edges: UTF-8 (Qt, SQLite, sources), code page 936
// (practice files) and UTF-32 (texts inside the program, one char a character).
#include <string>
#include <string_view>

namespace qm {

std::u32string Utf8ToU32(std::string_view s);
std::string U32ToUtf8(std::u32string_view s);
// Bytes that are not valid code page 936 (GB18030 superset) become U+FFFD.
std::u32string Cp936ToU32(std::string_view bytes);
// Characters code page 936 cannot encode become '?'. Returns false if any did.
bool U32ToCp936(std::u32string_view s, std::string& out);
// The same for any character set iconv knows ("GB2312", ...).
bool U32ToCharset(std::u32string_view s, const char* charset, std::string& out);

// Decimal digits with a leading '-' for negatives.
std::u32string NumberText(long long n);

}  // namespace qm
