// Identifiers of the plug-in's classes and interfaces and of the host services it uses.
#pragma once

#include "XtraInterfaces.h"

namespace xtra {

namespace detail {
consteval std::uint32_t HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    throw "not a hexadecimal digit";  // fails the constant evaluation
}
consteval std::uint32_t Hex(const char* text, int digits) {
    std::uint32_t value = 0;
    for (int i = 0; i < digits; ++i) value = value << 4 | HexDigit(text[i]);
    return value;
}
}  // namespace detail

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", checked while compiling.
consteval XGuid Guid(const char (&text)[37]) {
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') throw "bad identifier";
    XGuid guid{};
    guid.data1 = detail::Hex(text, 8);
    guid.data2 = static_cast<std::uint16_t>(detail::Hex(text + 9, 4));
    guid.data3 = static_cast<std::uint16_t>(detail::Hex(text + 14, 4));
    guid.data4[0] = static_cast<std::uint8_t>(detail::Hex(text + 19, 2));
    guid.data4[1] = static_cast<std::uint8_t>(detail::Hex(text + 21, 2));
    for (int i = 0; i < 6; ++i) guid.data4[2 + i] = static_cast<std::uint8_t>(detail::Hex(text + 24 + 2 * i, 2));
    return guid;
}

inline constexpr std::uint32_t kClassVersion = 0x1000040;
inline constexpr std::uint32_t kUnknownVersion = 1;

inline constexpr XGuid kUnknownInterface = Guid("00000001-0000-0000-C000-000000000046");
inline constexpr XGuid kRegistrationClass = Guid("FAB51184-5833-46F1-A440-DFA08CBBD12F");
inline constexpr XGuid kRegistrationInterface = Guid("AC3E7803-0002-8FE5-0000-080007160DC3");
inline constexpr XGuid kScriptingClass = Guid("F018CC05-3B8B-494C-9080-01D654710371");
inline constexpr XGuid kScriptingInterface = Guid("AC401FB6-0001-F9B0-0000-0800072C6326");

// Host services of a scripting instance, in the order they are acquired. The third is an
// instance of a host class rather than an interface of the host's services object.
inline constexpr int kServiceCount = 9;
inline constexpr int kCreatedService = 2;  // zero-based: service 3
inline constexpr int kValueService = 3;    // service 4
inline constexpr int kCheckedService = 6;  // service 7, checked as soon as it is asked for
inline constexpr int kCallService = 7;     // service 8
inline constexpr XGuid kServiceIds[kServiceCount] = {
    Guid("AB9D9921-7F02-2F99-487F-080007160DC3"), Guid("ACC7E2B8-000A-B4D0-0000-080007160DC3"),
    Guid("A7EBAA8A-78EC-11D0-9037-00059A20195A"),  // interface of the created instance
    Guid("151A5780-32BD-11D0-8151-00AA005F3C08"), Guid("3F698780-32BE-11D0-8151-00AA005F3C08"),
    Guid("AC96CF98-0045-5C0B-0000-0040105023FB"), Guid("D9088161-32BF-11D0-8151-00AA005F3C08"),
    Guid("AC401B78-0000-FA7D-0000-0800072C6326"), Guid("AC96CFC0-0045-6597-0000-0040105023FB"),
};
inline constexpr XGuid kCreatedServiceClass = Guid("D394EB1A-78EC-11D0-9037-00059A20195A");

}  // namespace xtra
