#pragma once
// A mixer for tests: a card with chosen controls, or none at all, that
// records every volume written to it and to the program's own output.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Mixer.h"

namespace qm::headless {

class FakeMixer final : public IMixer {
public:
    int openError = 0;  // nonzero: the mixer cannot be opened
    std::map<MixerLine, VolumeRange> controls{{MixerLine::Speakers, {0, 65535}}, {MixerLine::Microphone, {0, 65535}}};
    std::map<MixerLine, long> cardVolume;            // what the card holds
    std::vector<std::pair<MixerLine, long>> writes;  // card writes, in order
    std::vector<double> ownVolumes;                  // the program's own level, in order
    int opened = 0;
    int handlesAlive = 0;

    std::unique_ptr<IMixerHandle> Open(int& error) override {
        error = openError;
        if (openError != 0) return nullptr;
        ++opened;
        return std::make_unique<Handle>(*this);
    }
    void SetOwnVolume(double fraction) override { ownVolumes.push_back(fraction); }

private:
    class Handle final : public IMixerHandle {
    public:
        explicit Handle(FakeMixer& m) : m_(m) { ++m_.handlesAlive; }
        ~Handle() override { --m_.handlesAlive; }
        std::optional<VolumeRange> FindControl(MixerLine line) override {
            auto it = m_.controls.find(line);
            if (it == m_.controls.end()) return std::nullopt;
            return it->second;
        }
        bool SetVolume(MixerLine line, long value) override {
            if (!m_.controls.count(line)) return false;
            m_.writes.emplace_back(line, value);
            m_.cardVolume[line] = value;
            return true;
        }
        std::optional<long> Volume(MixerLine line) override {
            auto it = m_.cardVolume.find(line);
            if (it == m_.cardVolume.end()) return std::nullopt;
            return it->second;
        }

    private:
        FakeMixer& m_;
    };
};

}  // namespace qm::headless
