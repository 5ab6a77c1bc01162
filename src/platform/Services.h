#pragma once
// The outside services a screen uses, as small interfaces. The real program
// and the tests plug in their own implementations.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual TimeOfDay Now() = 0;
};

// Uniform random numbers in [0, 1), reseeded from the time of day on request.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual void Randomize() = 0;
    virtual double Next() = 0;
};

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Beep() = 0;
    virtual void ErrorBox(const std::u32string& text, const std::u32string& title) = 0;
};

// Media commands as texts (open/play/seek/close of the music device) and WAV sounds.
class IMedia {
public:
    virtual ~IMedia() = default;
    virtual void SendCommand(const std::string& command) = 0;
    // Full path of a WAV file; async returns at once, otherwise after the sound ended.
    virtual void PlaySound(const std::string& path, bool async) = 0;
};

// A text file opened for sequential reading, decoded from code page 936.
class ITextReader {
public:
    virtual ~ITextReader() = default;
    virtual bool AtEnd() const = 0;
    virtual std::u32string ReadLine() = 0;  // without its line end
    virtual void Rewind() = 0;              // back to the first byte
};

enum class AssetKind;

class ITextFiles {
public:
    virtual ~ITextFiles() = default;
    // Full path (program folder + relative name, Windows style) of a file of
    // the kind given. Returns nullptr when the file is missing or larger than
    // LargestFile(kind). Either, and bytes that begin no character (which the
    // reader skips), is told to the reports once under that kind.
    virtual std::unique_ptr<ITextReader> Open(const std::string& path, AssetKind kind) = 0;
};

// The desktop beyond the program's windows: the clipboard's text, and a
// text file the learner chooses in the desktop's file dialog.
class IDesktop {
public:
    virtual ~IDesktop() = default;
    virtual std::u32string ClipboardText() = 0;
    virtual void SetClipboardText(const std::u32string& text) = 0;
    // The path chosen, or nothing when the learner cancelled.
    virtual std::optional<std::string> ChooseTextFile() = 0;
};

// No clipboard and no dialog: the program without a desktop, and the test rigs.
class NullDesktop final : public IDesktop {
public:
    std::u32string ClipboardText() override { return {}; }
    void SetClipboardText(const std::u32string&) override {}
    std::optional<std::string> ChooseTextFile() override { return std::nullopt; }
    static NullDesktop& Instance() {
        static NullDesktop none;
        return none;
    }
};

// Where the mouse pointer is on the desktop, in pixels.
struct ScreenPoint {
    int x = 0, y = 0;
};

class ICursor {
public:
    virtual ~ICursor() = default;
    virtual ScreenPoint Position() = 0;
};

// The kinds of installed file the program reads.
enum class AssetKind { Picture, Sound, Music, SoundFont, PracticeText, HelpPage, Dictionary, AudioModule, SplitData, LookupData };

// The largest file of a kind the program reads; a larger one is refused
// unread. Many times what the installed files need (their practice files
// hold a few kilobytes, the sounds and the music a few dozen), small enough
// to be read and decoded between two keys.
constexpr std::uint64_t LargestFile(AssetKind kind) {
    constexpr std::uint64_t kMiB = 1 << 20;
    return kind == AssetKind::Picture ? 16 * kMiB : kMiB;  // pictures; practice and help files, sounds, music
}

// What is wrong with a file that is there: larger than the program reads
// (it is not read), or holding bytes that begin no character (they are skipped).
enum class FileFault { TooLarge, Undecodable };

// What the learner is told about the record of practice (written, outside the
// folder): a cause that keeps items from being written for now (they wait in
// memory), or what was done with a file the program could not record into.
enum class RecordNotice {
    DiskFull,      // the record's disk has no room
    ReadOnly,      // its folder or file may not be written
    Busy,          // another program holds it
    NoFolder,      // its folder cannot be made (a file lies where it should be)
    CannotWrite,   // any other failure to write
    MovedAside,    // it was damaged: moved aside, a new one started with what could be read
    NewerVersion,  // it is of a newer version: left alone, this version records beside it
};

// Where a missing or damaged file of the installation is told: once per file
// and kind, however often the program asks for it.
class IFileReports {
public:
    virtual ~IFileReports() = default;
    // `path` as the program asked for it (Windows style, or a real path).
    virtual void Missing(AssetKind kind, std::string_view path) = 0;
    // A file that is there but is not used whole.
    virtual void Faulty(AssetKind kind, std::string_view path, FileFault fault) = 0;
    // `file` is the record; `other` the file the notice names beside it (the
    // damaged file moved aside, the file recorded into beside a newer one).
    virtual void Record(RecordNotice notice, std::string_view file, std::string_view other) = 0;
};

}  // namespace qm
