#pragma once
// Practice and help files on disk: found through the resolver, read whole,
// split into lines ended by CR LF (a lone CR or LF also ends a line).
#include "platform/AssetPaths.h"
#include "platform/Services.h"

namespace qm {

class DiskTextFiles final : public ITextFiles {
public:
    explicit DiskTextFiles(const AssetResolver& resolver) : resolver_(resolver) {}
    std::unique_ptr<ITextReader> Open(const std::string& path) override;

private:
    const AssetResolver& resolver_;
};

// A reader over bytes already in memory; the disk reader and the tests use it.
std::unique_ptr<ITextReader> MakeTextReader(std::string bytes);

}  // namespace qm
