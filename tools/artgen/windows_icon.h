#pragma once
// The game's icon as Windows wants it in a program's resources: one .ico file with
// the sizes Explorer, the taskbar and the window's corner pick from.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/art_pack.h"

namespace quarn::artgen {

inline constexpr std::array<int32_t, 4> kWindowsIconSizes{16, 32, 48, 256};

// One square picture: size x size RGBA pixels, rows from the top.
struct IconImage {
    int32_t size = 0;
    std::vector<uint8_t> rgba;
};

// The .ico file of the given pictures, in their order. Up to 48 pixels each is a
// 32-bit bitmap with its transparency mask, as every Windows reads them; the 256-pixel
// one is a PNG, as Windows stores its large icons. Throws std::invalid_argument for a
// size outside 1 to 256 or pixels that do not fill the picture.
std::string encodeIco(const std::vector<IconImage>& images);

// The tank icon in kWindowsIconSizes as "quarn.ico".
GeneratedFile windowsTankIcon();

}  // namespace quarn::artgen
