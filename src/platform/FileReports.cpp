#include "platform/FileReports.h"

#include <cstdio>
#include <filesystem>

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
        case AssetKind::AudioModule: return "audio module";
        case AssetKind::SplitData: return "split data";
        case AssetKind::LookupData: return "lookup data";
    }
    return "file";
}

std::u32string MissingFileMessage(AssetKind kind, const std::string& describedPath) {
    switch (kind) {
        case AssetKind::Dictionary:
            return U"Could not open the code dictionary " + Utf8ToU32(describedPath) +
                   U". Typed codes will find no characters.";
        case AssetKind::PracticeText: return U"Could not open the practice file " + Utf8ToU32(describedPath) + U".";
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
    const std::string described = assets_.Describe(path);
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

const char* RecordNoticeName(RecordNotice notice) {
    switch (notice) {
        case RecordNotice::DiskFull: return "disk full";
        case RecordNotice::ReadOnly: return "read-only";
        case RecordNotice::Busy: return "held by another program";
        case RecordNotice::NoFolder: return "its folder cannot be made";
        case RecordNotice::CannotWrite: return "cannot be written";
        case RecordNotice::MovedAside: return "damaged, moved aside to";
        case RecordNotice::NewerVersion: return "of a newer version, recording into";
    }
    return "";
}

std::u32string RecordMessage(RecordNotice notice, const std::string& file, const std::string& other) {
    const std::u32string f = Utf8ToU32(file), o = Utf8ToU32(other);
    const std::u32string kept = U"\n刚才的练习先留在内存里，";
    switch (notice) {
        case RecordNotice::DiskFull: return U"练习记录所在的磁盘已满：" + f + kept + U"腾出空间后会自动补写。";
        case RecordNotice::ReadOnly: return U"练习记录只能读、不能写：" + f + kept + U"可以写入后会自动补写。";
        case RecordNotice::Busy: return U"练习记录正被另一个程序占用：" + f + kept + U"对方放开后会自动补写。";
        case RecordNotice::NoFolder:
            return U"练习记录的文件夹无法建立（那里有一个同名的文件）：" +
                   Utf8ToU32(std::filesystem::path(file).parent_path().string()) + kept + U"文件夹建好后会自动补写。";
        case RecordNotice::CannotWrite: return U"练习记录无法写入：" + f + kept + U"稍后会再试。";
        case RecordNotice::MovedAside:
            return U"练习记录已损坏。旧文件改名保存在：" + o + U"\n能读出的练习已抄入新的记录：" + f;
        case RecordNotice::NewerVersion:
            return U"练习记录来自较新版本的五笔练习，本版本不改动它：" + f + U"\n这次的练习记在：" + o;
    }
    return {};
}

void FileReports::Record(RecordNotice notice, std::string_view file, std::string_view other) {
    {
        std::lock_guard lock(mutex_);
        if (!toldRecord_.emplace(notice, std::string(other)).second) return;
    }
    std::fprintf(stderr, "qm: practice record %.*s: %s%s%.*s\n", static_cast<int>(file.size()), file.data(),
                 RecordNoticeName(notice), other.empty() ? "" : " ", static_cast<int>(other.size()), other.data());
    system_.ErrorBox(RecordMessage(notice, std::string(file), std::string(other)), U"五笔练习");
}

}  // namespace qm
