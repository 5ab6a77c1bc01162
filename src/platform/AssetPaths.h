#pragma once
// Asset paths are written Windows style ("\picture\Login\Main.GIF", any case,
// sometimes with '/'), relative to the program folder or prefixed with it.
// The resolver finds the real file under the program folder and refuses any
// path that would leave it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class AssetResolver {
public:
    // folder: the real program folder; appPath: the program folder as the
    // screens write it in front of relative names (usually the same text).
    explicit AssetResolver(std::filesystem::path folder, std::string appPath = {});

    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& AppPath() const { return appPath_; }

    // The existing file the path names, or nothing when the path is refused
    // or no such file exists.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

    // The path inside the program folder as normalised components joined by
    // '/', or nothing when it would leave the folder. No file system access.
    std::optional<std::string> Normalise(std::string_view path) const;

    // The path as a learner would look for it: inside the program folder,
    // with the system's separators (the text as given when it is refused).
    std::string Describe(std::string_view path) const;

private:
    std::filesystem::path folder_;
    std::string appPath_;
};

}  // namespace qm
