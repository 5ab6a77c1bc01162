// The plug-in's command core on arbitrary command words and whatever the
// system reports (names of any length and bytes, numbers of any size): the reply is
// always a terminated text of at most 255 bytes, zeros after it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Command.h"
#include "FuzzInput.h"

using qm::fuzz::Require;

namespace {

class FuzzedProbe final : public xtra::SystemProbe {
public:
    explicit FuzzedProbe(qm::fuzz::Input& in) : in_(in) {}
    xtra::ProcessorInfo Processors() override {
        xtra::ProcessorInfo p;
        p.count = Number();
        p.type = Number();
        p.level = static_cast<std::uint16_t>(Number());
        p.model = in_.Piece(300, '\0');
        return p;
    }
    bool Version(xtra::OsVersion& v) override {
        v.platform = Number();
        v.major = Number();
        v.minor = Number();
        return in_.Byte() & 1;
    }
    bool Printers(std::vector<std::string>& names) override {
        const int n = in_.Byte() % 40;
        for (int i = 0; i < n; ++i) names.push_back(in_.Piece(300, '\0'));
        return in_.Byte() & 1;
    }
    // The command asks for every device's name: a count in the thousands at most.
    std::uint32_t WaveOutCount() override { return Number() % 4096; }
    bool WaveOutName(std::uint32_t, std::string& name) override {
        name = in_.Piece(300, '\0');
        return in_.Byte() & 1;
    }

private:
    std::uint32_t Number() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | in_.Byte();
        // Small numbers most of the time, any of them now and then.
        return (v & 0x80000000u) ? v : v % 64;
    }
    qm::fuzz::Input& in_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qm::fuzz::Input in(data, size);
    char command[xtra::kCommandSize];
    std::memset(command, 0, sizeof command);
    const std::string word = in.Piece(xtra::kCommandSize, '\n');
    std::memcpy(command, word.data(), word.size());  // may fill all 127 bytes, with no zero
    FuzzedProbe probe(in);
    char reply[xtra::kReplySize];
    std::memset(reply, 'x', sizeof reply);
    xtra::RunCommand(command, probe, reply);
    const std::size_t length = strnlen(reply, sizeof reply);
    Require(length < sizeof reply, "reply not terminated");
    for (std::size_t i = length; i < sizeof reply; ++i) Require(reply[i] == 0, "reply tail not zero");
    return 0;
}
