#pragma once
// Practice and help files on disk: opened inside the program folder, read
// whole (up to LargestFile of their kind), split into lines ended by CR LF (a lone CR
// or LF also ends a line).
#include <functional>

#include "platform/AssetPaths.h"
#include "platform/Services.h"

namespace qm {

class DiskTextFiles final : public ITextFiles {
public:
    DiskTextFiles(const AssetResolver& resolver, IFileReports& reports) : resolver_(resolver), reports_(reports) {}
    std::unique_ptr<ITextReader> Open(const std::string& path, AssetKind kind) override;

private:
    const AssetResolver& resolver_;
    IFileReports& reports_;
};

// A reader over bytes already in memory; the disk reader and the tests use
// it. Bytes that begin no character are left out of the lines, and the first
// time one is met `onUndecodable` is called.
std::unique_ptr<ITextReader> MakeTextReader(std::string bytes, std::function<void()> onUndecodable = {});

}  // namespace qm
