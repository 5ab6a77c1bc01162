// The program folder's files carry the modes any new file of the build gets
// (0644 and 0755 under the usual umask 022), so that once installed every user
// can read them. A generator whose library creates files for their owner alone
// (giflib: 0600) fails here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

mode_t BuildUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(ProgramFolder, EveryFileHasTheModeTheUmaskGives) {
    const mode_t mask = BuildUmask();
    const mode_t dataMode = 0666 & ~mask, executableMode = 0777 & ~mask;
    std::vector<std::string> wrong;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(QM_BUILT_DIR)) {
        struct stat st {};
        ASSERT_EQ(::lstat(e.path().c_str(), &st), 0) << e.path();
        const mode_t mode = st.st_mode & 07777;
        if (S_ISDIR(st.st_mode)) {
            if (mode != executableMode) wrong.push_back(e.path().string());
        } else if (S_ISREG(st.st_mode)) {
            ++files;
            if (mode != dataMode && mode != executableMode) wrong.push_back(e.path().string());
        }
    }
    EXPECT_GT(files, 1000) << "the program folder looks unbuilt";
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " with another mode, the first " << wrong.front();
}

}  // namespace
