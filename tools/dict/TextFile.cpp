#include "TextFile.h"

#include <fstream>
#include <stdexcept>

namespace qm::dict {

std::ifstream OpenInput(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return in;
}

void WriteCp936Lines(const std::filesystem::path& path, const std::vector<std::u32string>& lines, Cp936& cp936) {
    std::string bytes, line;
    for (const auto& text : lines) {
        if (!cp936.Encode(text, line)) throw std::runtime_error("not code page 936: " + path.string());
        bytes += line;
        bytes += "\r\n";
    }
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

}  // namespace qm::dict
