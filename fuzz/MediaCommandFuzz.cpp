// The media command parser on arbitrary command texts: players are only ever
// driven through handles they gave out, and only files of the program folder
// reach them.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "FuzzInput.h"
#include "platform/Media.h"
#include "platform/headless/Headless.h"

namespace fs = std::filesystem;
using qm::fuzz::Require;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        path = fs::temp_directory_path() / ("qm-fuzz-media-" + std::to_string(::getpid()));
        fs::create_directories(path / "music");
        fs::create_directories(path / "sound");
        std::ofstream(path / "music" / "1.mid") << "MThd";
        std::ofstream(path / "music" / "two words.mid") << "MThd";
        std::ofstream(path / "sound" / "click.wav") << "RIFF";
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

class CheckedMusic final : public qm::IMusicPlayer {
public:
    std::set<int> open;
    int next = 0;
    std::string folder;
    int Open(const std::string& realPath) override {
        Require(realPath.compare(0, folder.size(), folder) == 0, "music outside the folder", realPath);
        open.insert(next);
        return next++;
    }
    void Play(int h) override { Require(open.count(h) == 1, "play on a handle not open"); }
    void SeekToStart(int h) override { Require(open.count(h) == 1, "seek on a handle not open"); }
    void Close(int h) override { Require(open.erase(h) == 1, "close of a handle not open"); }
};

class CheckedSounds final : public qm::ISoundPlayer {
public:
    std::string folder;
    void Play(const std::string& realPath, bool) override {
        Require(realPath.compare(0, folder.size(), folder) == 0, "sound outside the folder", realPath);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string canonical = fs::canonical(folder.path).string() + "/";
    qm::AssetResolver assets(folder.path, "C:\\qm");
    CheckedMusic music;
    CheckedSounds sounds;
    music.folder = sounds.folder = canonical;
    qm::headless::RecordingReports reports;
    {
        qm::MediaCommands media(assets, music, sounds, reports);
        qm::fuzz::Input in(data, size);
        while (!in.Empty()) {
            const std::uint8_t how = in.Byte();
            std::string text = in.Piece(200);
            if (how % 8 == 0)
                media.PlaySound(text, (how & 16) != 0);
            else
                media.SendCommand(text);
            // One device a file at most: the folder holds three.
            Require(music.open.size() <= 3, "a file opened twice");
        }
    }
    // The commands' owner closes what is still open when it goes.
    Require(music.open.empty(), "devices left open");
    return 0;
}
