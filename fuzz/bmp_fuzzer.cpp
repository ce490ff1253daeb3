// BMP file bytes through the decoder, and the picture through the plain, stretched
// and rotated draws. Input: nine bytes that choose where and how to draw, then the
// file.

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/back_surface.h"
#include "core/checked_math.h"
#include "core/game_error.h"
#include "core/picture_load.h"
#include "homes/sdl/sdl_picture_decoder.h"

namespace {

using namespace quarn;

constexpr std::size_t kDrawBytes = 9;

// Coordinates near the surface's edges and at the ends of the 32-bit range; the
// high four bits of a byte add a small offset.
int32_t coordinate(uint8_t byte) {
    static constexpr std::array<int32_t, 16> kEdges = {
        0, 1, -1, 319, 320, 479, 480, 639, 640, -64, -32768, 100000, -100000, INT_MAX, INT_MIN, 5};
    return wrapAdd(kEdges[byte & 15], byte >> 4);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quarn::installPictureDecoder(quarn::decodeBmpWithSdl);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < kDrawBytes) return 0;
    TPictureCollectionItem item;
    try {
        item.picture = decodeBmp(data + kDrawBytes, size - kDrawBytes);
    } catch (const GameError&) {
        return 0;  // refused with a clear message
    }
    const Picture& picture = item.picture;
    if (picture.width < 1 || picture.height < 1 || picture.width > kMaxPictureSide ||
        picture.height > kMaxPictureSide ||
        picture.pixels.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        std::abort();

    static BackSurface surface;
    const uint8_t flags = data[0];
    item.Transparent = (flags & 1) != 0;
    item.TransparentColor = (flags & 2) != 0 ? 0 : 0xFFFFFF;
    const int32_t x = coordinate(data[1]);
    const int32_t y = coordinate(data[2]);
    surface.Draw(x, y, item, 0);
    surface.StretchDraw({x, y, coordinate(data[3]), coordinate(data[4])}, item, 0);
    surface.DrawRotate(x, y, coordinate(data[5]), coordinate(data[6]), item, 0,
                       ((flags >> 2) & 3) * 0.5, ((flags >> 4) & 3) * 0.5, data[7],
                       data[8] == 0    ? 0
                       : data[8] > 127 ? 255
                                       : data[8]);
    return 0;
}
