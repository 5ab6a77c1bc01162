#pragma once
// The figures typists share, from what a sitting counted: characters, keys,
// backspaces, written characters taken back, and the time. One definition
// each (docs/figures.md):
//   速度 characters × 60 ÷ seconds      击键 keys ÷ seconds
//   码长 keys ÷ characters               回改 written characters taken back
//   键准 share of keys not taken back: every backspace takes back itself and
//        the key before it, so (keys − 2 × backspaces) ÷ keys, never below 0.
#include <cstdint>
#include <string>

namespace qm {

struct TypingCounts {
    std::int64_t chars = 0, keys = 0, backspaces = 0, takenBack = 0;
    std::int64_t ms = 0;
};

struct TypingFigures {
    double speed = 0;          // 字/分
    double keysPerSecond = 0;  // 击键
    double keysPerChar = 0;    // 码长
    std::int64_t corrections = 0;  // 回改
    double keyAccuracy = 0;    // 键准, percent
};

TypingFigures FiguresOf(const TypingCounts& c);

// "速度 85.3 击键 5.12 码长 3.60 回改 2 键准 98.6% 字数 500 用时 5:51"
std::u32string ResultLine(const TypingCounts& c);
// The live line of the own-text screen: the same figures without 字数 and 用时.
std::u32string FiguresLine(const TypingCounts& c);

}  // namespace qm
