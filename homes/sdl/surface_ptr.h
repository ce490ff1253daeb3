#pragma once
// An SDL surface that is freed with its owner.

#include <SDL.h>

#include <memory>

namespace quarn {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace quarn
