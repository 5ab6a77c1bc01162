#include "platform/AlsaMixer.h"

#include <alsa/asoundlib.h>

#include <array>
#include <string_view>

namespace qm {

namespace {

// Without a sound card the ALSA library explains at length why; the options
// window reports it in its own words.
void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

// Names cards give the element that sets what the speakers play, and the one
// that sets the microphone's recording level, most fitting first.
constexpr std::array<std::string_view, 5> kSpeakerNames{"Master", "Speaker", "PCM", "Headphone", "Front"};
constexpr std::array<std::string_view, 5> kMicNames{"Mic", "Capture", "Internal Mic", "Front Mic", "Rear Mic"};

class AlsaMixerHandle final : public IMixerHandle {
public:
    explicit AlsaMixerHandle(snd_mixer_t* mixer) : mixer_(mixer) {}
    ~AlsaMixerHandle() override { snd_mixer_close(mixer_); }

    std::optional<VolumeRange> FindControl(MixerLine line) override {
        snd_mixer_elem_t* e = Element(line);
        if (!e) return std::nullopt;
        long min = 0, max = 0;
        const int err = line == MixerLine::Speakers ? snd_mixer_selem_get_playback_volume_range(e, &min, &max)
                                                    : snd_mixer_selem_get_capture_volume_range(e, &min, &max);
        if (err < 0) return std::nullopt;
        return VolumeRange{min, max};
    }

    bool SetVolume(MixerLine line, long value) override {
        snd_mixer_elem_t* e = Element(line);
        if (!e) return false;
        return (line == MixerLine::Speakers ? snd_mixer_selem_set_playback_volume_all(e, value)
                                            : snd_mixer_selem_set_capture_volume_all(e, value)) == 0;
    }

    std::optional<long> Volume(MixerLine line) override {
        snd_mixer_elem_t* e = Element(line);
        if (!e) return std::nullopt;
        long value = 0;
        const int err = line == MixerLine::Speakers
                            ? snd_mixer_selem_get_playback_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &value)
                            : snd_mixer_selem_get_capture_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &value);
        if (err < 0) return std::nullopt;
        return value;
    }

private:
    snd_mixer_elem_t* Element(MixerLine line) {
        const bool speakers = line == MixerLine::Speakers;
        snd_mixer_elem_t*& cached = speakers ? speaker_ : mic_;
        if (cached) return cached;
        const auto& names = speakers ? kSpeakerNames : kMicNames;
        snd_mixer_elem_t* best = nullptr;
        std::size_t bestRank = names.size() + 1;
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer_); e; e = snd_mixer_elem_next(e)) {
            if (!snd_mixer_selem_is_active(e)) continue;
            if (speakers ? !snd_mixer_selem_has_playback_volume(e) : !snd_mixer_selem_has_capture_volume(e)) continue;
            const std::string_view name = snd_mixer_selem_get_name(e);
            // A boost is a fixed preamplifier step, not a recording level.
            if (!speakers && name.find("Boost") != std::string_view::npos) continue;
            std::size_t rank = names.size();  // any other element with a volume
            for (std::size_t i = 0; i < names.size(); ++i)
                if (name == names[i]) rank = i;
            if (rank < bestRank) best = e, bestRank = rank;
        }
        return cached = best;
    }

    snd_mixer_t* mixer_;
    snd_mixer_elem_t* speaker_ = nullptr;
    snd_mixer_elem_t* mic_ = nullptr;
};

class AlsaMixer final : public IMixer {
public:
    AlsaMixer(std::function<void(double)> ownVolume, std::string device)
        : ownVolume_(std::move(ownVolume)), device_(std::move(device)) {}

    std::unique_ptr<IMixerHandle> Open(int& error) override {
        snd_lib_error_set_handler(&SilentAlsa);
        snd_mixer_t* m = nullptr;
        error = snd_mixer_open(&m, 0);
        if (error < 0) return nullptr;
        if ((error = snd_mixer_attach(m, device_.c_str())) < 0 ||
            (error = snd_mixer_selem_register(m, nullptr, nullptr)) < 0 || (error = snd_mixer_load(m)) < 0) {
            snd_mixer_close(m);
            return nullptr;
        }
        error = 0;
        return std::make_unique<AlsaMixerHandle>(m);
    }

    void SetOwnVolume(double fraction) override {
        if (ownVolume_) ownVolume_(fraction);
    }

private:
    std::function<void(double)> ownVolume_;
    std::string device_;
};

}  // namespace

std::unique_ptr<IMixer> MakeAlsaMixer(std::function<void(double)> ownVolume, std::string device) {
    return std::make_unique<AlsaMixer>(std::move(ownVolume), std::move(device));
}

}  // namespace qm
