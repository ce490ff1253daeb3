#pragma once
// Reads a PNG file back with libpng, so tests can see what was encoded.

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::testing {

struct DecodedPng {
    int32_t width = 0;
    int32_t height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, whatever the file stores
};

// Throws std::runtime_error when libpng cannot read the bytes.
DecodedPng decodePng(const std::string& bytes);

}  // namespace quarn::testing
