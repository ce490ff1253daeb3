#pragma once
// The game's icon: the tank from above, hull and turret as they stand at the start,
// on a transparent square, in the sizes of the desktop's hicolor icon theme and in
// the two a web app's manifest names.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/artgen/art_pack.h"

namespace quarn::artgen {

inline constexpr std::array<int32_t, 8> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};
inline constexpr std::array<int32_t, 2> kWebAppIconSizes{192, 512};

// size x size RGBA pixels, rows from the top. From 64 pixels up the tank is
// enlarged by a whole factor, so its pixels stay sharp squares; below, each icon
// pixel averages the part of the tank it covers.
std::vector<uint8_t> tankIconPixels(int32_t size);

// The icon in every size as PNG files under "<N>x<N>/apps/quarn.png".
std::vector<GeneratedFile> tankIcons();

// The web app's icons as PNG files "icon-<N>.png".
std::vector<GeneratedFile> webAppIcons();

}  // namespace quarn::artgen
