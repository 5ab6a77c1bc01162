#pragma once
// Reading the generators' inputs, and writing the program folder's text
// files: code page 936, every line ended by CR LF, as the program reads them.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WubiTable.h"

namespace qm::dict {

// An input file the generator cannot do without: throws when it cannot be read.
std::ifstream OpenInput(const std::filesystem::path& path);

// Written beside `path` and renamed into place, so a failed build never
// leaves half a file. Throws when a line has a character code page 936
// cannot hold, or the file cannot be written.
void WriteCp936Lines(const std::filesystem::path& path, const std::vector<std::u32string>& lines, Cp936& cp936);

}  // namespace qm::dict
