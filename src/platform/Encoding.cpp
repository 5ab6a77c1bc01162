#include "platform/Encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// Decodes well-formed UTF-8. Every ill-formed part becomes one U+FFFD per
// maximal ill-formed prefix (as Unicode recommends): overlong forms,
// surrogates, values above U+10FFFF, stray continuation bytes and sequences
// cut short.
std::u32string Utf8ToU32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        // The allowed range of the second byte narrows for the first byte's edge cases.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            if (c == 0xE0) lo = 0xA0;  // overlong
            if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;  // overlong
            if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
        }
        std::size_t k = 1;
        if (len != 0) {
            for (; k < len && i + k < s.size(); ++k) {
                const unsigned char cc = byte(i + k);
                if (cc < (k == 1 ? lo : 0x80) || cc > (k == 1 ? hi : 0xBF)) break;
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        if (len != 0 && k == len) {
            out.push_back(cp);
            i += len;
        } else {
            out.push_back(0xFFFD);
            i += k;  // the bytes that began a valid sequence go with it
        }
    }
    return out;
}

std::string U32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size() * 3);
    for (char32_t cp : s) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return cd_; }

private:
    iconv_t cd_;
};

}  // namespace

namespace {

// Code page 936 as one table, read once from the system's GB18030 converter:
// ASCII, the euro sign at 0x80 (as the Windows code page has it), and every
// two-byte sequence (lead 0x81-0xFE, trail 0x40-0xFE but 0x7F) the converter
// maps to a character. Decoding and encoding both use it, so a character is
// encodable exactly when its bytes decode back to it.
class Cp936Table {
public:
    static const Cp936Table& Get() {
        static const Cp936Table table;
        return table;
    }

    // The character of a two-byte sequence, or 0 where there is none.
    char32_t Pair(unsigned char lead, unsigned char trail) const {
        if (lead < kLeadFirst || lead > kLeadLast || trail < kTrailFirst || trail > kTrailLast) return 0;
        return pairs_[Slot(lead, trail)];
    }
    // The bytes of a character (one or two), or 0 bytes when it has none.
    int Encode(char32_t cp, char (&out)[2]) const {
        if (cp < 0x80) {
            out[0] = static_cast<char>(cp);
            return 1;
        }
        if (cp == kEuro) {
            out[0] = static_cast<char>(kEuroByte);
            return 1;
        }
        if (cp >= kBmpEnd) return 0;
        const std::uint16_t bytes = bytesOf_[cp];
        if (bytes == 0) return 0;
        out[0] = static_cast<char>(bytes >> 8);
        out[1] = static_cast<char>(bytes & 0xFF);
        return 2;
    }

    static constexpr unsigned char kEuroByte = 0x80;
    static constexpr char32_t kEuro = 0x20AC;

private:
    static constexpr unsigned char kLeadFirst = 0x81, kLeadLast = 0xFE;
    static constexpr unsigned char kTrailFirst = 0x40, kTrailLast = 0xFE;
    static constexpr std::size_t kTrails = kTrailLast - kTrailFirst + 1;
    static constexpr char32_t kBmpEnd = 0x10000;  // every two-byte sequence stands for a BMP character

    static std::size_t Slot(unsigned char lead, unsigned char trail) {
        return (lead - kLeadFirst) * kTrails + (trail - kTrailFirst);
    }

    Cp936Table() : pairs_((kLeadLast - kLeadFirst + 1) * kTrails, 0), bytesOf_(kBmpEnd, 0) {
        iconv_t cd = iconv_open("UTF-32LE", "GB18030");
        if (cd == reinterpret_cast<iconv_t>(-1)) return;  // ASCII and the euro sign only
        for (unsigned lead = kLeadFirst; lead <= kLeadLast; ++lead) {
            for (unsigned trail = kTrailFirst; trail <= kTrailLast; ++trail) {
                if (trail == 0x7F) continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                unsigned char out[8];
                char* inp = in;
                char* outp = reinterpret_cast<char*>(out);
                std::size_t inLeft = 2, outLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
                    outLeft != sizeof out - 4)
                    continue;
                const char32_t cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
                // A character reached twice keeps its first sequence; the euro sign keeps its byte.
                if (cp < 0x80 || cp >= kBmpEnd || cp == kEuro || bytesOf_[cp] != 0) continue;
                pairs_[Slot(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))] = cp;
                bytesOf_[cp] = static_cast<std::uint16_t>((lead << 8) | trail);
            }
        }
        iconv_close(cd);
    }

    std::vector<char32_t> pairs_;
    std::vector<std::uint16_t> bytesOf_;
};

}  // namespace

namespace {

// The character of a GB18030 four-byte sequence at the start of `bytes`
// (first and third byte 0x81-0xFE, second and fourth a digit), or 0.
char32_t Gb18030FourBytes(std::string_view bytes) {
    if (bytes.size() < 4) return 0;
    const auto u = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const auto lead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
    const auto digit = [](unsigned char c) { return c >= 0x30 && c <= 0x39; };
    if (!lead(u(0)) || !digit(u(1)) || !lead(u(2)) || !digit(u(3))) return 0;
    thread_local Iconv cd("UTF-32LE", "GB18030");
    if (!cd.Ok()) return 0;
    iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
    char in[4] = {bytes[0], bytes[1], bytes[2], bytes[3]};
    unsigned char out[4] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inLeft = 4, outLeft = 4;
    if (iconv(cd.Get(), &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || outLeft != 0) return 0;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24);
}

// Decodes, handing every byte that begins no character to `undecodable`;
// GB18030's four-byte sequences too where `fourBytes` is set.
template <class Undecodable>
std::u32string DecodeCp936(std::string_view bytes, Undecodable undecodable, bool fourBytes = false) {
    const Cp936Table& table = Cp936Table::Get();
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (const char32_t four = fourBytes ? Gb18030FourBytes(bytes.substr(i)) : 0) {
            out.push_back(four);
            i += 4;
        } else if (b < 0x80) {
            out.push_back(b);
            ++i;
        } else if (b == Cp936Table::kEuroByte) {
            out.push_back(Cp936Table::kEuro);
            ++i;
        } else if (char32_t cp = i + 1 < bytes.size() ? table.Pair(b, static_cast<unsigned char>(bytes[i + 1])) : 0) {
            out.push_back(cp);
            i += 2;
        } else {
            // A byte that begins no character: the next byte starts afresh.
            undecodable(out);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::u32string Cp936ToU32(std::string_view bytes) {
    return DecodeCp936(bytes, [](std::u32string& out) { out.push_back(0xFFFD); });
}

std::u32string Cp936ToU32(std::string_view bytes, bool& skipped) {
    return DecodeCp936(bytes, [&skipped](std::u32string&) { skipped = true; });
}

std::u32string Gb18030ToU32(std::string_view bytes, bool& skipped) {
    return DecodeCp936(bytes, [&skipped](std::u32string&) { skipped = true; }, /*fourBytes*/ true);
}

bool U32ToCp936(std::u32string_view s, std::string& out) {
    const Cp936Table& table = Cp936Table::Get();
    out.clear();
    out.reserve(s.size() * 2);
    bool all = true;
    char bytes[2];
    for (char32_t cp : s) {
        const int n = table.Encode(cp, bytes);
        if (n == 0) {
            out.push_back('?');
            all = false;
        } else {
            out.append(bytes, static_cast<std::size_t>(n));
        }
    }
    return all;
}

bool U32ToCharset(std::u32string_view s, const char* charset, std::string& out) {
    out.clear();
    // One converter per thread and character set.
    thread_local std::map<std::string, std::unique_ptr<Iconv>> converters;
    std::unique_ptr<Iconv>& slot = converters[charset];
    if (!slot) slot = std::make_unique<Iconv>(charset, "UTF-32LE");
    Iconv& cd = *slot;
    if (cd.Ok()) iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
    bool all = true;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                      static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF)};
        char buf[8];
        char* inp = in;
        std::size_t inLeft = 4;
        char* outp = buf;
        std::size_t outLeft = sizeof buf;
        // A character the converter passes over without writing anything (the
        // Unicode tag characters) is not encodable either.
        if (!cd.Ok() || iconv(cd.Get(), &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
            outLeft == sizeof buf) {
            out.push_back('?');
            all = false;
            if (cd.Ok()) iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
        } else {
            out.append(buf, sizeof buf - outLeft);
        }
    }
    return all;
}

std::u32string NumberText(long long n) {
    std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

}  // namespace qm
