// The media command parser on arbitrary command texts: players are only ever
// driven through handles they gave out, and only files of the program folder
// reach them (the folder's files hold "MThd" and "RIFF"; the one a link leads
// to outside holds "outside").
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
        fs::create_directories(outside);
        std::ofstream(outside / "2.mid") << "outside";
        fs::create_symlink(outside / "2.mid", path / "music" / "2.mid");
        fs::create_directory_symlink(outside, path / "out");
    }
    fs::path outside = fs::temp_directory_path() / ("qm-fuzz-media-outside-" + std::to_string(::getpid()));
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
        fs::remove_all(outside, ec);
    }
};

bool Inside(const std::string& bytes) { return bytes == "MThd" || bytes == "RIFF"; }

class CheckedMusic final : public qm::IMusicPlayer {
public:
    std::set<int> open;
    int next = 0;
    int Open(std::shared_ptr<const qm::FileBytes> midi) override {
        Require(Inside(midi->bytes), "music from outside the folder", midi->path);
        open.insert(next);
        return next++;
    }
    void Play(int h) override { Require(open.count(h) == 1, "play on a handle not open"); }
    void SeekToStart(int h) override { Require(open.count(h) == 1, "seek on a handle not open"); }
    void Close(int h) override { Require(open.erase(h) == 1, "close of a handle not open"); }
};

class CheckedSounds final : public qm::ISoundPlayer {
public:
    void Play(const qm::FileBytes& wav, bool) override {
        Require(Inside(wav.bytes), "sound from outside the folder", wav.path);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    qm::AssetResolver assets(folder.path, "C:\\qm");
    CheckedMusic music;
    CheckedSounds sounds;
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
