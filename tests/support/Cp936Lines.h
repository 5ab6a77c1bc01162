#pragma once
// A practice file's bytes as the program reads them: UTF-8 lines written in
// code page 936, each ended by CR LF.
#include <string>
#include <vector>

#include "platform/Encoding.h"

namespace qm::testing {

inline std::string Cp936Lines(const std::vector<std::string>& utf8Lines) {
    std::string bytes, line;
    for (const std::string& l : utf8Lines) {
        U32ToCp936(Utf8ToU32(l), line);
        bytes += line + "\r\n";
    }
    return bytes;
}

}  // namespace qm::testing
