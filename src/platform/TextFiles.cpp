#include "platform/TextFiles.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Encoding.h"

namespace qm {

namespace {

class MemoryTextReader final : public ITextReader {
public:
    explicit MemoryTextReader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool AtEnd() const override { return pos_ >= bytes_.size(); }
    std::u32string ReadLine() override {
        std::size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
        std::string_view line(bytes_.data() + start, pos_ - start);
        if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        return Cp936ToU32(line);
    }
    void Rewind() override { pos_ = 0; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<ITextReader> MakeTextReader(std::string bytes) {
    return std::make_unique<MemoryTextReader>(std::move(bytes));
}

std::unique_ptr<ITextReader> DiskTextFiles::Open(const std::string& path) {
    auto real = resolver_.Resolve(path);
    if (!real) return nullptr;
    std::ifstream in(*real, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return MakeTextReader(std::move(bytes));
}

}  // namespace qm
