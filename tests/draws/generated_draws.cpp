// Generated draws on the back surface, one line per case: the case's draws and a hash
// of the surface after them. The browser build runs the same program under Node, and
// tests/web/draws_test.mjs sets its lines against the desktop build's: the browser's
// own draw paths (its vector loads and shuffles) must draw what the desktop's do.
//
// Usage: quarn-draws [CASES]   (default 4000)

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/back_surface.h"
#include "tools/artgen/prng.h"

namespace {

using quarn::BackSurface;
using quarn::Picture;
using quarn::Pixel;
using quarn::Rect;
using quarn::TPictureCollectionItem;

using Numbers = quarn::artgen::SplitMix64;

// Mostly small pictures, whose rows are shorter than the draws' eight-pixel loads,
// and whose last row ends the picture's memory.
int32_t pictureSide(Numbers& numbers) {
    return numbers.chance(60) ? numbers.between(1, 12) : numbers.between(13, 96);
}

// Some pixels of the transparent colour, the rest anything.
TPictureCollectionItem generatedItem(Numbers& numbers) {
    TPictureCollectionItem item;
    item.Transparent = numbers.chance(25);
    item.TransparentColor = static_cast<int32_t>(numbers.next() & 0xFFFFFF);
    const Pixel key = quarn::packedTo565(item.TransparentColor);
    Picture& picture = item.picture;
    picture.width = pictureSide(numbers);
    picture.height = pictureSide(numbers);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    for (Pixel& pixel : picture.pixels)
        pixel = numbers.chance(15) ? key : static_cast<Pixel>(numbers.next());
    return item;
}

// A destination side for a picture side: enlarged, reduced, the same, or empty.
int32_t destinationSide(Numbers& numbers, int32_t pictureSide) {
    switch (numbers.between(0, 5)) {
        case 0:
            return pictureSide;
        case 1:
            return numbers.between(1, 7);  // the side walls' narrow strips
        case 2:
            return numbers.between(0, 2) - 1;  // nothing to draw
        case 3: {                              // reduced by up to 20 times, or enlarged
            const int32_t times = numbers.between(2, 40);
            return pictureSide * times / numbers.between(1, 40);
        }
        default:
            return numbers.between(pictureSide, 8 * pictureSide + 8);
    }
}

// A corner on, or partly off, the surface.
int32_t corner(Numbers& numbers, int32_t side, int32_t limit) {
    return numbers.chance(70) ? numbers.between(0, limit - 1) : numbers.between(-side, limit + 8);
}

std::string describeItem(const TPictureCollectionItem& item) {
    char text[64];
    std::snprintf(text, sizeof text, "%" PRId32 "x%" PRId32 "%s", item.picture.width,
                  item.picture.height, item.Transparent ? " keyed" : "");
    return text;
}

// Draws one generated draw and says what it drew.
std::string drawGenerated(Numbers& numbers, BackSurface& surface) {
    const TPictureCollectionItem item = generatedItem(numbers);
    const int32_t width = destinationSide(numbers, item.picture.width);
    const int32_t height = destinationSide(numbers, item.picture.height);
    const int32_t left = corner(numbers, width, quarn::kSurfaceWidth);
    const int32_t top = corner(numbers, height, quarn::kSurfaceHeight);
    char text[160];
    switch (numbers.between(0, 9)) {
        case 0:
            surface.Draw(left, top, item, 0);
            std::snprintf(text, sizeof text, "draw %s at %" PRId32 ",%" PRId32,
                          describeItem(item).c_str(), left, top);
            break;
        case 1:
        case 2: {
            const double fx = numbers.between(0, 4) / 4.0, fy = numbers.between(0, 4) / 4.0;
            const int32_t angle = numbers.between(-300, 300);
            surface.DrawRotate(left, top, width, height, item, 0, fx, fy, angle, 256);
            std::snprintf(text, sizeof text,
                          "rotate %s at %" PRId32 ",%" PRId32 " size %" PRId32 "x%" PRId32
                          " pivot %.2f,%.2f angle %" PRId32,
                          describeItem(item).c_str(), left, top, width, height, fx, fy, angle);
            break;
        }
        default: {
            const Rect dest{left, top, left + width, top + height};
            surface.StretchDraw(dest, item, 0);
            std::snprintf(text, sizeof text,
                          "stretch %s to %" PRId32 ",%" PRId32 "-%" PRId32 ",%" PRId32,
                          describeItem(item).c_str(), dest.Left, dest.Top, dest.Right, dest.Bottom);
            break;
        }
    }
    return text;
}

// FNV-1a over the pixels, low byte first.
uint64_t hashOf(const BackSurface& surface) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (int32_t i = 0; i < quarn::kSurfaceWidth * quarn::kSurfaceHeight; ++i) {
        const Pixel pixel = surface.pixels()[i];
        for (const int shift : {0, 8}) {
            hash ^= static_cast<uint8_t>(pixel >> shift);
            hash *= 0x100000001B3u;
        }
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    const long cases = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 4000;
    if (argc > 2 || cases <= 0) {
        std::fprintf(stderr, "usage: quarn-draws [CASES]\n");
        return 2;
    }
    const auto surface = std::make_unique<BackSurface>();
    for (long index = 0; index < cases; ++index) {
        Numbers numbers(static_cast<uint64_t>(index));
        surface->Fill(static_cast<Pixel>(numbers.next()));
        std::string drawn;
        for (int32_t draw = numbers.between(1, 3); draw > 0; --draw)
            drawn += (drawn.empty() ? "" : "; ") + drawGenerated(numbers, *surface);
        std::printf("%ld %016" PRIx64 " %s\n", index, hashOf(*surface), drawn.c_str());
    }
    return 0;
}
