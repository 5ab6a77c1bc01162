#pragma once
// Reading a fuzz input piece by piece, and stopping with a message when a
// target finds the code under test broken (libFuzzer, and the corpus replay,
// take the abort as a finding).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qm::fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Up to `max` bytes, ended early by the byte `end` (not included).
    std::string Piece(std::size_t max, char end = '\n') {
        std::string s;
        while (pos_ < size_ && s.size() < max) {
            const char c = static_cast<char>(data_[pos_++]);
            if (c == end) break;
            s.push_back(c);
        }
        return s;
    }
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
        pos_ = size_;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

[[noreturn]] inline void Broken(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "broken: %s %s\n", what, std::string(detail).c_str());
    std::abort();
}

inline void Require(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) Broken(what, detail);
}

}  // namespace qm::fuzz
