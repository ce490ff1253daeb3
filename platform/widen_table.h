#pragma once
// Every RGB565 value as an opaque 0xAARRGGBB pixel, so a present converts a frame
// with one look-up per pixel.

#include <array>
#include <cstdint>

namespace quarn {

const std::array<uint32_t, 65536>& argbOf565();

}  // namespace quarn
