/*
 * Turns a BMP held in memory into a Picture of tightly packed RGB565 pixels. SDL parses the data
 * and converts it to that format, then the rows are copied out, so the result owns its pixels and
 * no SDL surface outlives the call. The failures checked on the way are thrown as GameError.
 */
#include "platform/sdl/sdl_picture_decoder.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "platform/game_error.h"
#include "platform/picture_load.h"

namespace quarn {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr loadSurface(const uint8_t* data, std::size_t size) {
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<std::size_t>(INT_MAX)) throw GameError(kInvalidBitmap);
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr)
        throw GameError(std::string("Bitmap kann nicht gelesen werden: ") + SDL_GetError());
    // The 1 hands the stream to SDL, which closes it even when loading fails.
    SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) throw GameError(std::string(kInvalidBitmap) + ": " + SDL_GetError());
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
    if (!converted)
        throw GameError(std::string("Bitmap kann nicht umgewandelt werden: ") + SDL_GetError());
    return converted;
}

Picture copyPixels(SDL_Surface& surface) {
    if (SDL_LockSurface(&surface) != 0)
        throw GameError(std::string("Bitmap kann nicht gelesen werden: ") + SDL_GetError());
    Picture picture;
    picture.width = surface.w;
    picture.height = surface.h;
    picture.pixels.resize(static_cast<std::size_t>(surface.w) *
                          static_cast<std::size_t>(surface.h));
    const auto* source = static_cast<const uint8_t*>(surface.pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * sizeof(Pixel);
    // Row by row, because SDL may pad rows: at 3 pixels wide a row holds 6 bytes, but its pitch is
    // 8.
    for (int32_t y = 0; y < surface.h; ++y) {
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * surface.w,
                    source + static_cast<std::size_t>(y) * surface.pitch, rowBytes);
    }
    SDL_UnlockSurface(&surface);
    return picture;
}

}  // namespace

Picture decodeBmpWithSdl(const uint8_t* data, std::size_t size) {
    const SurfacePtr surface = loadSurface(data, size);
    return copyPixels(*surface);
}

}  // namespace quarn
