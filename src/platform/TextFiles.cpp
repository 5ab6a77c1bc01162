#include "platform/TextFiles.h"

#include <vector>

#include "platform/Encoding.h"
#include "platform/FileReports.h"

namespace qm {

namespace {

class MemoryTextReader final : public ITextReader {
public:
    MemoryTextReader(std::string bytes, std::function<void()> onUndecodable)
        : bytes_(std::move(bytes)), onUndecodable_(std::move(onUndecodable)) {}
    bool AtEnd() const override { return pos_ >= bytes_.size(); }
    std::u32string ReadLine() override {
        std::size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
        std::string_view line(bytes_.data() + start, pos_ - start);
        if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        // A byte that is no character would be shown, judged and kept as a
        // mistake that can never be typed: it is left out.
        bool skipped = false;
        std::u32string text = Cp936ToU32(line, skipped);
        if (skipped && onUndecodable_) {
            onUndecodable_();
            onUndecodable_ = nullptr;
        }
        return text;
    }
    void Rewind() override { pos_ = 0; }

private:
    std::string bytes_;
    std::function<void()> onUndecodable_;
    std::size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<ITextReader> MakeTextReader(std::string bytes, std::function<void()> onUndecodable) {
    return std::make_unique<MemoryTextReader>(std::move(bytes), std::move(onUndecodable));
}

std::unique_ptr<ITextReader> DiskTextFiles::Open(const std::string& path, AssetKind kind) {
    std::optional<std::string> bytes = ReadAsset(resolver_, reports_, path, kind);
    if (!bytes) return nullptr;
    return MakeTextReader(std::move(*bytes),
                          [this, path, kind] { reports_.Faulty(kind, path, FileFault::Undecodable); });
}

}  // namespace qm
