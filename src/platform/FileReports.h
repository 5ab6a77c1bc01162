#pragma once
// The program's report of missing and damaged files: a line on stderr for
// every file, and a message box for the files without which a drill cannot
// run (the dictionary and the practice texts) and for what keeps the record
// of practice from being written. The audio module's thread reports too; the
// kinds that open a message box are reported only by the program's own thread.
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/AssetPaths.h"
#include "platform/Services.h"

namespace qm {

class FileReports final : public IFileReports {
public:
    FileReports(const AssetResolver& assets, ISystem& system) : assets_(assets), system_(system) {}
    void Missing(AssetKind kind, std::string_view path) override;
    void Faulty(AssetKind kind, std::string_view path, FileFault fault) override;
    void Record(RecordNotice notice, std::string_view file, std::string_view other) override;

private:
    // True the first time a file is told for a cause.
    bool First(AssetKind kind, std::string_view path, int cause);

    const AssetResolver& assets_;
    ISystem& system_;
    std::mutex mutex_;
    std::set<std::tuple<AssetKind, std::string, int>> told_;
    std::set<std::pair<RecordNotice, std::string>> toldRecord_;
};

// The bytes of a file of the program folder (see AssetResolver::Open), or
// nothing when it is missing or larger than LargestFile(kind): told once.
std::optional<std::string> ReadAsset(const AssetResolver& assets, IFileReports& reports, std::string_view path,
                                     AssetKind kind);

// "picture", "practice file", … as the reports name a kind.
const char* AssetKindName(AssetKind kind);

// What the learner is told, if anything, about a missing file of a kind.
std::u32string MissingFileMessage(AssetKind kind, const std::string& describedPath);
// The same for a file that is there but is not used whole.
std::u32string FaultyFileMessage(AssetKind kind, FileFault fault, const std::string& describedPath);

// What the learner is told about the record of practice, in Chinese.
std::u32string RecordMessage(RecordNotice notice, const std::string& file, const std::string& other);
// "disk full", "read-only", … as the line on stderr names a notice.
const char* RecordNoticeName(RecordNotice notice);

}  // namespace qm
