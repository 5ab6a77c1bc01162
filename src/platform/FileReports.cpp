#include "platform/FileReports.h"

#include <cstdio>

#include "platform/Encoding.h"

namespace qm {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture: return "picture";
        case AssetKind::Sound: return "sound";
        case AssetKind::Music: return "music";
        case AssetKind::SoundFont: return "sound font";
        case AssetKind::PracticeText: return "practice file";
        case AssetKind::HelpPage: return "help page";
        case AssetKind::Dictionary: return "dictionary";
        case AssetKind::PracticeRecord: return "practice record";
        case AssetKind::AudioModule: return "audio module";
        case AssetKind::SplitData: return "split data";
    }
    return "file";
}

std::u32string MissingFileMessage(AssetKind kind, const std::string& describedPath) {
    switch (kind) {
        case AssetKind::Dictionary:
            return U"Could not open the code dictionary " + Utf8ToU32(describedPath) +
                   U". Typed codes will find no characters.";
        case AssetKind::PracticeText: return U"Could not open the practice file " + Utf8ToU32(describedPath) + U".";
        case AssetKind::PracticeRecord:
            return U"The practice record " + Utf8ToU32(describedPath) +
                   U" cannot be written (damaged, or in use by another copy of the program). "
                   U"Practice goes on without keeping it.";
        default: return {};  // the program goes on without it: pictures show nothing, sounds are silent
    }
}

std::u32string FaultyFileMessage(AssetKind kind, FileFault fault, const std::string& describedPath) {
    if (kind != AssetKind::PracticeText) return {};  // the program goes on without it, or without those bytes
    if (fault == FileFault::TooLarge)
        return U"The practice file " + Utf8ToU32(describedPath) + U" is larger than " +
               NumberText(static_cast<long long>(LargestFile(kind) >> 20)) + U" MB and is not read.";
    return U"The practice file " + Utf8ToU32(describedPath) +
           U" holds bytes that are no character in code page 936. They are left out.";
}

bool FileReports::First(AssetKind kind, std::string_view path, int cause) {
    // Not held while a message box is open: the box runs events that may report again.
    std::lock_guard lock(mutex_);
    return told_.emplace(kind, std::string(path), cause).second;
}

void FileReports::Missing(AssetKind kind, std::string_view path) {
    if (!First(kind, path, -1)) return;
    // The practice record lies outside the program folder: its path as it stands.
    const std::string described = kind == AssetKind::PracticeRecord ? std::string(path) : assets_.Describe(path);
    std::fprintf(stderr, "qm: %s not found or unreadable: %s\n", AssetKindName(kind), described.c_str());
    const std::u32string message = MissingFileMessage(kind, described);
    if (!message.empty()) system_.ErrorBox(message, U"五笔练习");
}

void FileReports::Faulty(AssetKind kind, std::string_view path, FileFault fault) {
    if (!First(kind, path, static_cast<int>(fault))) return;
    const std::string described = assets_.Describe(path);
    if (fault == FileFault::TooLarge)
        std::fprintf(stderr, "qm: %s larger than %llu bytes, not read: %s\n", AssetKindName(kind),
                     static_cast<unsigned long long>(LargestFile(kind)), described.c_str());
    else
        std::fprintf(stderr, "qm: %s holds bytes that are no character, skipped: %s\n", AssetKindName(kind),
                     described.c_str());
    const std::u32string message = FaultyFileMessage(kind, fault, described);
    if (!message.empty()) system_.ErrorBox(message, U"五笔练习");
}

}  // namespace qm

namespace qm {

std::optional<std::string> ReadAsset(const AssetResolver& assets, IFileReports& reports, std::string_view path,
                                     AssetKind kind) {
    const std::optional<OpenedFile> file = assets.Open(path);
    if (file && file->Size() > LargestFile(kind)) {
        reports.Faulty(kind, path, FileFault::TooLarge);
        return std::nullopt;
    }
    std::optional<std::string> bytes = file ? file->Read(LargestFile(kind)) : std::nullopt;
    if (!bytes) reports.Missing(kind, path);
    return bytes;
}

}  // namespace qm
