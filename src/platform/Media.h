#pragma once
// Media commands as texts, the way the screens send them ("open P alias
// Mainmidi", "play P", "seek Mainmidi to start", "play Mainmidi", "close P",
// "close Mainmidi"), and WAV sounds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetPaths.h"
#include "platform/Services.h"

namespace qm {

// The longest a sound played to the end holds up its caller, the screen:
// the game's shots last under 0.3 s.
inline constexpr double kLongestSoundWait = 0.5;

// A file read from the program folder; `path` names it in reports.
struct FileBytes {
    std::string path;
    std::string bytes;
};

// Plays MIDI files; a handle stands for one opened file.
class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    // Sets up what the music is played through. A player that needs a while
    // for it keeps the calls made before in order and carries them out once
    // it is ready; one that needs nothing ignores it.
    virtual void StartUp() {}
    virtual int Open(std::shared_ptr<const FileBytes> midi) = 0;  // < 0: cannot play it (stays silent)
    virtual void Play(int handle) = 0;
    virtual void SeekToStart(int handle) = 0;
    virtual void Close(int handle) = 0;
    // Output level, 0 to 1, of everything it plays; a player without one ignores it.
    virtual void SetVolume(double /*fraction*/) {}
};

// Plays WAV files, asynchronously (cutting off the sound before) or to the
// end, though never holding the caller up longer than kLongestSoundWait.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const FileBytes& wav, bool async) = 0;
    // Output level, 0 to 1, of the sounds played from now on.
    virtual void SetVolume(double /*fraction*/) {}
};

// Turns command texts into player calls. A device is known by its alias and
// by the file it was opened on; a command naming a device that is not open
// does nothing, and so does a command it does not understand.
class MediaCommands final : public IMedia {
public:
    MediaCommands(const AssetResolver& resolver, IMusicPlayer& music, ISoundPlayer& sounds, IFileReports& reports);
    ~MediaCommands() override;
    void SendCommand(const std::string& command) override;
    void PlaySound(const std::string& path, bool async) override;

    bool IsOpen(const std::string& name) const;
    // The program's own output level, 0 to 1, for the music and the sounds.
    void SetOutputVolume(double fraction);

private:
    struct Device {
        std::string alias;
        std::string element;  // normalised path inside the program folder
        int handle = -1;
    };
    Device* Find(const std::string& name);
    const Device* Find(const std::string& name) const;
    std::string Key(const std::string& name) const;
    // A file's bytes, or nothing when it is missing or larger than the
    // largest of its kind (told once).
    std::optional<std::string> Read(const std::string& path, AssetKind kind);

    const AssetResolver& resolver_;
    IMusicPlayer& music_;
    ISoundPlayer& sounds_;
    IFileReports& reports_;
    std::vector<Device> devices_;
};

// Holds the calling thread for a sound of `seconds` played to the end, at
// most kLongestSoundWait.
void WaitForSound(double seconds);

// Seconds an uncompressed WAV file's bytes last: the samples the file really
// holds (never more than its size allows, whatever its header claims) at the
// rate of its header. Nothing when it is not such a file or its header is damaged.
std::optional<double> WavDurationOf(std::string_view bytes);

}  // namespace qm
