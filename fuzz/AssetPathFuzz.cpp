// The asset resolver on arbitrary paths, over a program folder with links
// inside it and out of it: nothing outside the folder is ever found or opened.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "platform/AssetPaths.h"

namespace fs = std::filesystem;
using qm::fuzz::Require;

namespace {

struct Fixture {
    fs::path root, folder, outside;
    Fixture() {
        root = fs::temp_directory_path() / ("qm-fuzz-assets-" + std::to_string(::getpid()));
        folder = root / "qm";
        outside = root / "outside";
        fs::remove_all(root);
        fs::create_directories(folder / "picture" / "Login");
        fs::create_directories(folder / "source");
        fs::create_directories(outside / "deep");
        std::ofstream(folder / "picture" / "Login" / "Main.GIF") << "GIF89a";
        std::ofstream(folder / "source" / "jianma1.txt") << "a";
        std::ofstream(outside / "secret.txt") << "secret";
        std::ofstream(outside / "deep" / "Main.GIF") << "secret";
        fs::create_symlink(outside / "secret.txt", folder / "source" / "abs.txt");
        fs::create_symlink("../../outside/secret.txt", folder / "source" / "Rel.TXT");
        fs::create_symlink(outside, folder / "Away");
        fs::create_symlink("../outside/deep", folder / "picture" / "Deep");
        fs::create_symlink("..", folder / "source" / "up");
        fs::create_symlink("loop", folder / "source" / "loop");
        fs::create_symlink("../picture/Login/Main.GIF", folder / "source" / "main.gif");
        fs::create_symlink("/proc/self/environ", folder / "environ");
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static const Fixture& Get() {
        static const Fixture f;
        return f;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fixture& fx = Fixture::Get();
    const std::string path(reinterpret_cast<const char*>(data), size);
    const fs::path canonicalFolder = fs::canonical(fx.folder);

    for (const qm::AssetResolver& r : {qm::AssetResolver(fx.folder), qm::AssetResolver(fx.folder, "C:\\qm")}) {
        if (auto rel = r.Normalise(path)) {
            Require(!rel->empty() && rel->front() != '/' && rel->find('\0') == std::string::npos &&
                        rel->find(':') == std::string::npos,
                    "normalised path", *rel);
            for (const auto& part : fs::path(*rel)) Require(part != ".." && part != ".", "normalised part", *rel);
        }
        if (auto found = r.Resolve(path)) {
            const std::string s = found->string();
            Require(s.compare(0, canonicalFolder.string().size() + 1, canonicalFolder.string() + "/") == 0,
                    "resolved outside the folder", s);
            Require(fs::is_regular_file(*found), "resolved to no file", s);
            Require(fs::canonical(*found) == *found, "resolved path not canonical", s);
        }
        // With the folder standing still, Open opens exactly what Resolve finds.
        const std::optional<qm::OpenedFile> opened = r.Open(path);
        Require(opened.has_value() == r.Resolve(path).has_value(), "opened what was not found, or the reverse", path);
        if (opened) {
            const std::optional<std::string> bytes = opened->Read(64);
            Require(bytes && *bytes != "secret", "opened a file outside the folder", path);
        }
        (void)r.Describe(path);
    }
    return 0;
}
