#pragma once
// A fixed-seed random source of our own (SplitMix64), so that what is generated from
// it, the city and the draws' test cases, is the same on every machine and with every
// standard library.

#include <cstdint>

namespace quarn::artgen {

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from lowest to highest, both included.
    int32_t between(int32_t lowest, int32_t highest) {
        const auto span = static_cast<uint64_t>(static_cast<int64_t>(highest) - lowest + 1);
        return static_cast<int32_t>(lowest + static_cast<int64_t>(next() % span));
    }

    // True in about `percent` of a hundred calls.
    bool chance(int32_t percent) { return between(0, 99) < percent; }

private:
    uint64_t state_;
};

}  // namespace quarn::artgen
