#pragma once
// Pictures as BMP files: 24 bits per pixel, uncompressed, bottom-up rows padded
// to four bytes, the form every picture loader reads.

#include <string>

#include "tools/artgen/raster.h"

namespace quarn::artgen {

std::string encodeBmp(const Raster& picture);

}  // namespace quarn::artgen
