#include "homes/sdl/window_icon.h"

#include "homes/sdl/surface_ptr.h"

namespace quarn {

void setWindowIcon([[maybe_unused]] SDL_Window* window, [[maybe_unused]] const WindowIcon& icon) {
#ifndef _WIN32
    if (icon.size <= 0 || !icon.rgba) return;
    // SDL reads the pixels in place; they are copied into the window's icon here.
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba), icon.size, icon.size,
                                           32, icon.size * 4, SDL_PIXELFORMAT_ABGR8888));
    if (surface) SDL_SetWindowIcon(window, surface.get());
#endif
}

}  // namespace quarn
