#pragma once
// PNG files from 8-bit pixels in memory: the simulator's frames and the icons.

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::png {

enum class PixelFormat { Rgb, Rgba };

// The PNG file of width x height pixels given row by row from the top, 3 (RGB) or 4
// (RGBA) bytes a pixel. The same pixels always give the same bytes: no time stamp.
// Throws std::invalid_argument when the pixels do not fill the picture and
// std::runtime_error when libpng fails.
std::string encodePng(int32_t width, int32_t height, PixelFormat format,
                      const std::vector<uint8_t>& pixels);

}  // namespace quarn::png
