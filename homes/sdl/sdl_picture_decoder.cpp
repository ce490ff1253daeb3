#include "homes/sdl/sdl_picture_decoder.h"

#include <SDL.h>

#include <climits>
#include <string>

#include "core/game_error.h"
#include "core/picture_load.h"
#include "homes/sdl/surface_ptr.h"

namespace quarn {

namespace {

SurfacePtr loadSurface(const uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) throw GameError(kInvalidBitmap);
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr)
        throw GameError(std::string("Bitmap kann nicht gelesen werden: ") + SDL_GetError());
    SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) throw GameError(std::string(kInvalidBitmap) + ": " + SDL_GetError());
    if (loaded->w < 1 || loaded->h < 1 || loaded->w > kMaxPictureSide ||
        loaded->h > kMaxPictureSide)
        throw GameError(kInvalidBitmap);
    return loaded;
}

// Converts straight into the picture's own pixels, so that a picture is held at most
// twice while it is decoded: as loaded and as converted.
Picture convertPixels(SDL_Surface& loaded) {
    Picture picture;
    picture.width = loaded.w;
    picture.height = loaded.h;
    picture.pixels.resize(static_cast<std::size_t>(loaded.w) * static_cast<std::size_t>(loaded.h));
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(
        picture.pixels.data(), loaded.w, loaded.h, 16, loaded.w * static_cast<int>(sizeof(Pixel)),
        SDL_PIXELFORMAT_RGB565));
    // A copy, never a blend, also for pictures with an alpha channel.
    if (!target || SDL_SetSurfaceBlendMode(&loaded, SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(&loaded, nullptr, target.get(), nullptr) != 0)
        throw GameError(std::string("Bitmap kann nicht umgewandelt werden: ") + SDL_GetError());
    return picture;
}

}  // namespace

Picture decodeBmpWithSdl(const uint8_t* data, std::size_t size) {
    const SurfacePtr loaded = loadSurface(data, size);
    return convertPixels(*loaded);
}

}  // namespace quarn
