#include "platform/Encoding.h"

#include <iconv.h>

#include <cerrno>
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

std::u32string Cp936ToU32(std::string_view bytes) {
    std::u32string out;
    if (bytes.empty()) return out;
    // One converter per thread: opening one costs more than decoding a line.
    thread_local Iconv cd("UTF-32LE", "GB18030");
    if (!cd.Ok()) {
        for (char c : bytes) out.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<char32_t>(c) : 0xFFFD);
        return out;
    }
    iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    std::vector<char> in(bytes.begin(), bytes.end());
    char* inp = in.data();
    std::size_t inLeft = in.size();
    std::vector<char> buf(in.size() * 4 + 16);
    while (inLeft > 0) {
        char* outp = buf.data();
        std::size_t outLeft = buf.size();
        std::size_t r = iconv(cd.Get(), &inp, &inLeft, &outp, &outLeft);
        std::size_t produced = buf.size() - outLeft;
        for (std::size_t k = 0; k + 3 < produced; k += 4) {
            char32_t cp = static_cast<unsigned char>(buf[k]) | (static_cast<unsigned char>(buf[k + 1]) << 8) |
                          (static_cast<unsigned char>(buf[k + 2]) << 16) |
                          (static_cast<char32_t>(static_cast<unsigned char>(buf[k + 3])) << 24);
            out.push_back(cp);
        }
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) continue;
            // Invalid or truncated sequence: one replacement character, skip a byte.
            out.push_back(0xFFFD);
            ++inp;
            --inLeft;
            iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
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
        if (!cd.Ok() || iconv(cd.Get(), &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1)) {
            out.push_back('?');
            all = false;
            if (cd.Ok()) iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
        } else {
            out.append(buf, sizeof buf - outLeft);
        }
    }
    return all;
}

bool U32ToCp936(std::u32string_view s, std::string& out) { return U32ToCharset(s, "CP936", out); }

std::u32string NumberText(long long n) {
    std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

}  // namespace qm
