#pragma once
// An empty folder of its own under the system's temporary folder, removed
// with everything in it when the test is done.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qm::testing {

class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace qm::testing
