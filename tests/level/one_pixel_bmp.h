#pragma once
// Tiny BMP pictures to fill a game folder with, and a picture decoder for them, so
// that loading a whole catalogue is tested without a home's decoder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_error.h"
#include "core/image_list.h"

namespace quarn::testing {

// A 1x1 BMP file of 24 bits per pixel.
inline std::string onePixelBmp(uint8_t red, uint8_t green, uint8_t blue) {
    std::string file;
    const auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file += "BM";
    put(14 + 40 + 4, 4);  // file size: headers and one padded row
    put(0, 4);
    put(14 + 40, 4);  // pixel offset
    put(40, 4);       // info header size
    put(1, 4);        // width
    put(1, 4);        // height
    put(1, 2);        // planes
    put(24, 2);       // bits per pixel
    put(0, 4);        // no compression
    put(4, 4);        // pixel bytes
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    file += static_cast<char>(blue);
    file += static_cast<char>(green);
    file += static_cast<char>(red);
    file += '\0';  // row padding to four bytes
    return file;
}

// A picture decoder for the files onePixelBmp writes, so that the catalogue's
// loading is tested without a home's decoder.
inline Picture decodeOnePixelBmp(const uint8_t* data, std::size_t size) {
    constexpr std::size_t kPixelOffset = 14 + 40;
    if (size < kPixelOffset + 3) throw GameError("not a one-pixel picture");
    const uint8_t blue = data[kPixelOffset], green = data[kPixelOffset + 1],
                  red = data[kPixelOffset + 2];
    Picture picture;
    picture.width = picture.height = 1;
    picture.pixels.assign(1, static_cast<Pixel>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3));
    return picture;
}

}  // namespace quarn::testing
