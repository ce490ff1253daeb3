#pragma once
// Every RGB565 value as an opaque 0xAARRGGBB pixel, so a present converts a frame
// with one look-up per pixel.

#include <array>
#include <cstdint>

#include "core/back_surface.h"

namespace quarn {

const std::array<uint32_t, 65536>& argbOf565();

// The whole frame widened into 32-bit rows of `pitch` bytes each.
void widenFrame(const BackSurface& surface, void* pixels, int pitch);

}  // namespace quarn
