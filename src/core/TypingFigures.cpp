/*
 * Turns what a sitting counted into the shared typing figures and formats them as display lines.
 * FiguresOf computes the numbers, leaving a figure at 0 when its divisor (time, characters or
 * keys) is zero; FiguresLine prints them with fixed decimals, and ResultLine appends the character
 * count and the elapsed time.
 */
#include "core/TypingFigures.h"

#include <algorithm>
#include <cstdio>

#include "platform/Encoding.h"

namespace qm {

namespace {

std::u32string Fixed(double v, int decimals) {
    char buf[48];
    // The precision comes from the caller, so Fixed(3.6, 2) gives "3.60".
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return Utf8ToU32(buf);
}

}  // namespace

TypingFigures FiguresOf(const TypingCounts& c) {
    TypingFigures f;
    const double seconds = static_cast<double>(c.ms) / 1000.0;
    if (seconds > 0) {
        f.speed = static_cast<double>(c.chars) * 60.0 / seconds;
        f.keysPerSecond = static_cast<double>(c.keys) / seconds;
    }
    if (c.chars > 0) f.keysPerChar = static_cast<double>(c.keys) / static_cast<double>(c.chars);
    f.corrections = c.takenBack;
    if (c.keys > 0)
        f.keyAccuracy = std::max(0.0, 100.0 * static_cast<double>(c.keys - 2 * c.backspaces) / static_cast<double>(c.keys));
    return f;
}

std::u32string FiguresLine(const TypingCounts& c) {
    const TypingFigures f = FiguresOf(c);
    return U"速度 " + Fixed(f.speed, 1) + U" 击键 " + Fixed(f.keysPerSecond, 2) + U" 码长 " + Fixed(f.keysPerChar, 2) +
           U" 回改 " + Utf8ToU32(std::to_string(f.corrections)) + U" 键准 " + Fixed(f.keyAccuracy, 1) + U"%";
}

std::u32string ResultLine(const TypingCounts& c) {
    // Integer division drops the leftover milliseconds, so 351999 ms becomes 351 s, shown as
    // "5:51".
    const std::int64_t seconds = c.ms / 1000;
    char time[32];
    std::snprintf(time, sizeof time, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return FiguresLine(c) + U" 字数 " + Utf8ToU32(std::to_string(c.chars)) + U" 用时 " + Utf8ToU32(time);
}

}  // namespace qm
