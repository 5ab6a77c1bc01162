#pragma once
// The program's report of missing and damaged files: a line on stderr for
// every file, and a message box for the files without which a drill cannot
// run (the dictionary and the practice texts) and for what keeps the record
// of practice from being written. The audio module's thread reports too; the
// kinds that open a message box are reported only by the program's own thread.
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/AssetPaths.h"
#include "platform/Services.h"

namespace qm {

class FileReports final : public IFileReports {
public:
    FileReports(const AssetResolver& assets, ISystem& system) : assets_(assets), system_(system) {}
    void Missing(AssetKind kind, std::string_view path) override;
    void Record(RecordNotice notice, std::string_view file, std::string_view other) override;

private:
    const AssetResolver& assets_;
    ISystem& system_;
    std::mutex mutex_;
    std::set<std::pair<AssetKind, std::string>> told_;
    std::set<std::pair<RecordNotice, std::string>> toldRecord_;
};

// "picture", "practice file", … as the reports name a kind.
const char* AssetKindName(AssetKind kind);

// What the learner is told, if anything, about a missing file of a kind.
std::u32string MissingFileMessage(AssetKind kind, const std::string& describedPath);

// What the learner is told about the record of practice, in Chinese.
std::u32string RecordMessage(RecordNotice notice, const std::string& file, const std::string& other);
// "disk full", "read-only", … as the line on stderr names a notice.
const char* RecordNoticeName(RecordNotice notice);

}  // namespace qm
