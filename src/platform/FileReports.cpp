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

void FileReports::Missing(AssetKind kind, std::string_view path) {
    {
        // Not held while a message box is open: the box runs events that may report again.
        std::lock_guard lock(mutex_);
        if (!told_.emplace(kind, std::string(path)).second) return;
    }
    // The practice record lies outside the program folder: its path as it stands.
    const std::string described = kind == AssetKind::PracticeRecord ? std::string(path) : assets_.Describe(path);
    std::fprintf(stderr, "qm: %s not found or unreadable: %s\n", AssetKindName(kind), described.c_str());
    const std::u32string message = MissingFileMessage(kind, described);
    if (!message.empty()) system_.ErrorBox(message, U"五笔练习");
}

}  // namespace qm
