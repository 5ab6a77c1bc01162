#pragma once
// Every character the single-character drills split has a small picture of
// its split: the radicals in writing order with their keys, and the code they
// spell. The picture generator draws one per character under this folder,
// named by the character's code point; the mistakes notebook shows it. A
// character without split data has no such file.
#include <cstdio>
#include <string>

namespace qm {

inline constexpr const char* kCharacterSplitFolder = "\\picture\\dz\\char\\";
// The picture's size in pixels (the difficult-character cells' hint size).
inline constexpr int kCharacterSplitWidth = 120, kCharacterSplitHeight = 50;

// "\picture\dz\char\9f0e.GIF" for 鼎.
inline std::string CharacterSplitPicture(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "%04x.GIF", static_cast<unsigned>(c));
    return kCharacterSplitFolder + std::string(name);
}

}  // namespace qm
