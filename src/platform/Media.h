#pragma once
// Media commands as texts, the way the screens send them ("open P alias
// Mainmidi", "play P", "seek Mainmidi to start", "play Mainmidi", "close P",
// "close Mainmidi"), and WAV sounds.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetPaths.h"
#include "platform/Services.h"

namespace qm {

// Plays MIDI files; a handle stands for one opened file.
class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    // Sets up what the music is played through. A player that needs a while
    // for it keeps the calls made before in order and carries them out once
    // it is ready; one that needs nothing ignores it.
    virtual void StartUp() {}
    virtual int Open(const std::string& realPath) = 0;  // < 0: cannot play it (stays silent)
    virtual void Play(int handle) = 0;
    virtual void SeekToStart(int handle) = 0;
    virtual void Close(int handle) = 0;
    // Output level, 0 to 1, of everything it plays; a player without one ignores it.
    virtual void SetVolume(double /*fraction*/) {}
};

// Plays WAV files, asynchronously (cutting off the sound before) or to the end.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const std::string& realPath, bool async) = 0;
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

    const AssetResolver& resolver_;
    IMusicPlayer& music_;
    ISoundPlayer& sounds_;
    IFileReports& reports_;
    std::vector<Device> devices_;
};

// Seconds an uncompressed WAV file lasts: the samples the file really holds
// (never more than its size allows, whatever its header claims) at the rate
// of its header. Nothing when it is not such a file or its header is damaged.
std::optional<double> WavDuration(const std::string& realPath);
// The same for a file's bytes in memory.
std::optional<double> WavDurationOf(std::string_view bytes);

}  // namespace qm
