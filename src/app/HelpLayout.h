#pragma once
// The help window's pages: how many, where their files lie, and the labels
// that show their lines. The window and the help-page generator share these,
// so a line the generator lets through fits the label that shows it.
#include <cstdio>
#include <string>

namespace qm::help {

inline constexpr int kPageCount = 11;
inline constexpr int kLinesPerPage = 9;

// Labelhelp(0..8): left, width and height in twips; tops one by one.
inline constexpr int kLabelLeft = 1050;
inline constexpr int kLabelWidth = 8295;
inline constexpr int kLabelHeight = 375;
inline constexpr int kLabelTops[kLinesPerPage] = {1020, 1560, 2070, 2580, 3120, 3660, 4200, 4710, 5220};
inline constexpr const char* kLabelFont = "隶书";
inline constexpr double kLabelPoints = 14.25;

// "\help\helpid01.txt" … "\help\helpid11.txt", relative to the program folder.
inline std::string PageFile(int page) {
    char name[32];
    std::snprintf(name, sizeof name, "\\help\\helpid%02d.txt", page);
    return name;
}

}  // namespace qm::help
