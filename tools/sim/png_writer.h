#pragma once

#include <string>

#include "core/back_surface.h"

namespace quarn::sim {

// The surface as a 640x480 RGB PNG, each channel widened by repeating its top
// bits. Throws std::runtime_error when the file cannot be written.
void writeSurfacePng(const BackSurface& surface, const std::string& path);

}  // namespace quarn::sim
