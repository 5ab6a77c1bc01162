// The WAV length reader on arbitrary files: a length, when there is one, is
// never more than the file's bytes can hold.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "platform/Media.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<double> seconds =
        qm::WavDurationOf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (seconds) {
        qm::fuzz::Require(std::isfinite(*seconds) && *seconds >= 0, "wav length not a length");
        // At least 1000 samples of one byte a second.
        qm::fuzz::Require(*seconds <= static_cast<double>(size) / 1000.0, "wav length beyond the file");
    }
    return 0;
}
