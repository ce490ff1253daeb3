#pragma once
// Whether a renderer draws with the CPU: SDL's software renderer, or OpenGL on one
// of Mesa's software rasterisers, as in virtual machines and remote desktops.

#include <SDL.h>

namespace quarn {

bool rendersOnCpu(SDL_Renderer* renderer);

}  // namespace quarn
