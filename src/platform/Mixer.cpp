#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

namespace qm {

clsVolume::clsVolume(IMixer& mixer) : mixer_(mixer) {}

clsVolume::~clsVolume() = default;

void clsVolume::meOpenMixer() {
    int error = 0;
    handle_ = mixer_.Open(error);
    if (!handle_) {
        mixerErr_ = error != 0 ? error : -1;
        speaker_.found = mic_.found = false;
        return;
    }
    mixerErr_ = 0;
    for (auto [line, control] : {std::pair{MixerLine::Speakers, &speaker_}, std::pair{MixerLine::Microphone, &mic_}}) {
        const std::optional<VolumeRange> range = handle_->FindControl(line);
        // A control without any travel cannot carry a volume.
        control->found = range && range->max > range->min;
        if (control->found) control->range = *range;
    }
}

long clsVolume::ToCard(std::int32_t value, VolumeRange range) {
    const double fraction = std::clamp(value, 0, kScaleMax) / static_cast<double>(kScaleMax);
    return range.min + std::lround(fraction * static_cast<double>(range.max - range.min));
}

std::int32_t clsVolume::FromCard(long value, VolumeRange range) {
    if (range.max <= range.min) return 0;
    const double fraction = static_cast<double>(std::clamp(value, range.min, range.max) - range.min) /
                            static_cast<double>(range.max - range.min);
    return static_cast<std::int32_t>(std::lround(fraction * kScaleMax));
}

void clsVolume::Write(MixerLine line, Control& c, std::int32_t value) {
    c.written = value;
    if (c.found) {
        // A card that refuses the value leaves it as it was, as the slider's
        // next move will try again.
        handle_->SetVolume(line, ToCard(value, c.range));
    } else if (line == MixerLine::Speakers) {
        mixer_.SetOwnVolume(std::clamp(value, 0, kScaleMax) / static_cast<double>(kScaleMax));
    }
}

void clsVolume::prSpeakerVolume(std::int32_t value) { Write(MixerLine::Speakers, speaker_, value); }

void clsVolume::prMicVolume(std::int32_t value) { Write(MixerLine::Microphone, mic_, value); }

std::optional<VolumeRange> clsVolume::CardRange(MixerLine line) const {
    const Control& c = Of(line);
    if (!c.found) return std::nullopt;
    return c.range;
}

std::optional<std::int32_t> clsVolume::CardVolume(MixerLine line) const {
    const Control& c = Of(line);
    if (!c.found) return std::nullopt;
    const std::optional<long> v = handle_->Volume(line);
    if (!v) return std::nullopt;
    return FromCard(*v, c.range);
}

}  // namespace qm
