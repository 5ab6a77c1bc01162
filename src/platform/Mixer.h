#pragma once
// The volume control of the options window. The sound card's mixer is reached
// through `IMixer`, so the window and its tests can use a fake; `clsVolume`
// is the object the window creates at Load and releases at Unload.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Services.h"

namespace qm {

enum class MixerLine { Speakers, Microphone };

// Bounds of a volume control, in the card's own units.
struct VolumeRange {
    long min = 0;
    long max = 0;
};

// One opened mixer.
class IMixerHandle {
public:
    virtual ~IMixerHandle() = default;
    // The volume control of a line (speaker playback, microphone capture),
    // when the card has one.
    virtual std::optional<VolumeRange> FindControl(MixerLine line) = 0;
    // Sets every channel of the line's control; false when that failed.
    virtual bool SetVolume(MixerLine line, long value) = 0;
    // The control's current value (its first channel).
    virtual std::optional<long> Volume(MixerLine line) = 0;
};

// The platform's mixer service.
class IMixer {
public:
    virtual ~IMixer() = default;
    // Opens the mixer of the default sound device. On failure: null, and a
    // nonzero code in `error`.
    virtual std::unique_ptr<IMixerHandle> Open(int& error) = 0;
    // The program's own output level, 0 to 1, applied to the music and the
    // sounds it plays.
    virtual void SetOwnVolume(double fraction) = 0;
};

// Volumes are written on the scale of a classic sound-card mixer, 0 to 65535,
// and mapped linearly onto the range of the card's control. Where no mixer can
// be opened, or it has no speaker volume, the speaker volume sets the
// program's own output level instead, so the slider is always heard.
class clsVolume {
public:
    static constexpr std::int32_t kScaleMax = 65535;

    explicit clsVolume(IMixer& mixer);
    ~clsVolume();
    clsVolume(const clsVolume&) = delete;
    clsVolume& operator=(const clsVolume&) = delete;

    // Opens the mixer and looks up both volume controls. A mixer that cannot
    // be opened is no error: the slider then sets the program's own level
    // (UsesOwnVolume), which the options window says beside it.
    void meOpenMixer();

    std::int32_t prMixerErr() const { return mixerErr_; }
    std::int32_t prSpeakerMinVolume() const { return 0; }
    std::int32_t prSpeakerMaxVolume() const { return speaker_.found ? kScaleMax : 0; }
    std::int32_t prSpeakerVolume() const { return speaker_.written; }
    void prSpeakerVolume(std::int32_t value);
    std::int32_t prMicMinVolume() const { return 0; }
    std::int32_t prMicMaxVolume() const { return mic_.found ? kScaleMax : 0; }
    std::int32_t prMicVolume() const { return mic_.written; }
    void prMicVolume(std::int32_t value);

    // True when the speaker volume drives the program's own output level.
    bool UsesOwnVolume() const { return !speaker_.found; }
    // The card's control behind a line, in the card's units (for reports).
    std::optional<VolumeRange> CardRange(MixerLine line) const;
    // What the card's control holds now, on the 0 to 65535 scale.
    std::optional<std::int32_t> CardVolume(MixerLine line) const;

    // The 0 to 65535 scale onto a card's range and back, rounded to nearest;
    // values outside the scale are held at its ends.
    static long ToCard(std::int32_t value, VolumeRange range);
    static std::int32_t FromCard(long value, VolumeRange range);

private:
    struct Control {
        bool found = false;
        VolumeRange range;
        std::int32_t written = 0;
    };
    const Control& Of(MixerLine line) const { return line == MixerLine::Speakers ? speaker_ : mic_; }
    void Write(MixerLine line, Control& c, std::int32_t value);

    IMixer& mixer_;
    std::unique_ptr<IMixerHandle> handle_;
    std::int32_t mixerErr_ = 0;
    Control speaker_, mic_;
};

}  // namespace qm
