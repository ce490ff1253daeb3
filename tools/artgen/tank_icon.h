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

// The size of the icon the game's window shows, built into the game.
inline constexpr int32_t kWindowIconSize = 64;
// The window's icon as a C++ header, "quarn_window_icon.h": the game writes no file
// and reads none but its level and pictures, so the pixels go into the program.
GeneratedFile windowIconHeader();

}  // namespace quarn::artgen
