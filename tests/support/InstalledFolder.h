#pragma once
// The program folder the tests read: QM_DIR from the environment, else the
// one this build filled (QM_BUILT_DIR, defined by the test's CMake target).
#include <cstdlib>
#include <filesystem>

namespace qm::testing {

inline std::filesystem::path InstalledFolder() {
    const char* dir = std::getenv("QM_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(QM_BUILT_DIR);
}

}  // namespace qm::testing
