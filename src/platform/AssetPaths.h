#pragma once
// Asset paths are written Windows style ("\picture\Login\Main.GIF", any case,
// sometimes with '/'), relative to the program folder or prefixed with it.
// The resolver finds the real file under the program folder and refuses any
// path that would leave it, by its name or through a link.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The learner's data folder, never the program folder: $XDG_DATA_HOME/qm,
// or ~/.local/share/qm.
std::filesystem::path UserDataFolder();

// A file opened for reading; closed with the object.
class OpenedFile {
public:
    explicit OpenedFile(int fd);
    ~OpenedFile();
    OpenedFile(OpenedFile&& other) noexcept;
    OpenedFile& operator=(OpenedFile&&) = delete;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int Fd() const { return fd_; }
    // A name that opens this same file again, whatever became of its path
    // since, for a library that opens files only by name. Good while this
    // object lives.
    std::string ProcName() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // Its size when it was opened.
    std::uint64_t Size() const { return size_; }
    // Its bytes from the start, or nothing when a read fails or it holds
    // more than `limit` (however it grew since it was opened).
    std::optional<std::string> Read(std::uint64_t limit) const;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

class AssetResolver {
public:
    // folder: the real program folder; appPath: the program folder as the
    // screens write it in front of relative names (usually the same text).
    explicit AssetResolver(std::filesystem::path folder, std::string appPath = {});

    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& AppPath() const { return appPath_; }

    // The existing file the path names, with every link followed (its
    // canonical path), or nothing when the path is refused, no such file
    // exists, or the file it leads to lies outside the program folder.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

    // The file Resolve finds, opened for reading. The opening itself keeps
    // to the program folder: it walks down from the folder one name at a
    // time and follows no link on the way, so a folder swapped for a link
    // after the check is refused, not followed. Nothing when the path is
    // refused or the file is not a regular file inside the folder.
    std::optional<OpenedFile> Open(std::string_view path) const;

    // The path inside the program folder as normalised components joined by
    // '/', or nothing when it would leave the folder or holds a NUL. No file
    // system access.
    std::optional<std::string> Normalise(std::string_view path) const;

    // The path as a learner would look for it: inside the program folder,
    // with the system's separators (the text as given when it is refused).
    std::string Describe(std::string_view path) const;

private:
    // The canonical path of a file found, if it lies inside the program folder.
    std::optional<std::filesystem::path> Inside(const std::filesystem::path& found) const;

    std::filesystem::path folder_;
    std::filesystem::path canonical_;  // the program folder with every link followed
    std::string appPath_;
};

// The sharper twin of a picture drawn at `scale` (2 or 3), beside it:
// "\picture\Login\Main.GIF" -> "\picture\Login\Main@2x.GIF". A BMP's twin is a
// PNG ("formjm@2x.png"): four times the pixels uncompressed would swell the
// program folder. Scale 1 is the picture itself.
std::string ScaledPicturePath(std::string_view path, int scale);

// The pictures cheap enough to have a 3× twin as well: those of at most this
// many logical pixels (buttons, highlights, captions, tiles, keys, pointers,
// split pictures, the game's figure). Backgrounds and the large hint
// pictures stop at 2×, which the Qt back end scales up above 200 %.
inline constexpr int kThreeTimesMostPixels = 20000;
constexpr bool HasThreeTimesTwin(int width, int height) { return width * height <= kThreeTimesMostPixels; }

}  // namespace qm
