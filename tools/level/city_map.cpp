/*
 * Draws the city in two passes over the same tables. The first gathers the world rectangle that
 * holds the start, the floor tiles with pictures and the buildings; the scale and the map's size
 * follow from it. The second paints background, floor tiles, roofs and start marker, each over the
 * one before. WorldBox counts in world units and PixelBox in map pixels, with MapCanvas turning
 * one into the other. Both passes must leave out the same tiles and buildings, or the rectangle no
 * longer fits what is drawn.
 */
#include "tools/level/city_map.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

#include "level/wall_strip_counts.h"

namespace quarn::level_tool {

namespace {

// A rectangle of the world; right and bottom exclusive.
struct WorldBox {
    int64_t left, top, right, bottom;
};

void widen(WorldBox& box, const WorldBox& part) {
    box.left = std::min(box.left, part.left), box.top = std::min(box.top, part.top);
    box.right = std::max(box.right, part.right), box.bottom = std::max(box.bottom, part.bottom);
}

// A rectangle of the map; right and bottom exclusive.
struct PixelBox {
    int64_t left, top, right, bottom;
};

// Null when the tile's item number is outside the list or the item has no picture; both passes
// then leave the tile out.
const Picture* floorPicture(const CheckedFolder& city, int32_t n) {
    const TDXImageList& so = city.images->so;
    const int32_t item = city.level->FloorTileTable.tF[n];
    if (item < 0 || item >= so.Count() || !so.Items(item).hasPicture()) return nullptr;
    return &so.Items(item).picture;
}

// A tile has no size of its own in the table: it covers one world unit for each pixel of its
// picture.
WorldBox floorTileBox(const CheckedFolder& city, int32_t n, const Picture& picture) {
    const int64_t x = city.level->FloorTileTable.xF[n], y = city.level->FloorTileTable.yF[n];
    return {x, y, x + picture.width, y + picture.height};
}

// The footprint, whichever way its extents point.
WorldBox footprint(const Buildings& b, int32_t n) {
    // An extent may be negative: xu 100 with bu -40 gives left 60 and right 100.
    const int64_t x = b.xu[n], y = b.yu[n];
    const int64_t x2 = x + b.bu[n], y2 = y + b.hu[n];
    return {std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)};
}

// True only when every strip of the set has a picture; one missing strip is enough to have the
// building drawn as a plain box.
bool hasItems(const TDXImageList& list, int32_t set, int32_t strips) {
    for (int32_t strip = 0; strip < strips; ++strip) {
        const int32_t item = wallStripItem(strips, set, strip);
        if (item < 0 || item >= list.Count() || !list.Items(item).hasPicture()) return false;
    }
    return true;
}

// The roof, and the strips of every wall set the building draws with.
bool hasAllPictures(const TMainFormComponents& images, const Buildings& b, int32_t n) {
    const int32_t roof = b.du[n];
    if (roof < 0 || roof >= images.dach.Count() || !images.dach.Items(roof).hasPicture())
        return false;
    if (!hasItems(images.uo, b.tou[n], kUpperStrips) ||
        !hasItems(images.rl, b.tou[n], kUpperStrips))
        return false;
    // A building without a ground floor needs no strips from buo and brl, so its set number is not
    // looked up there.
    return b.bou[n] == NoGroundFloor || (hasItems(images.buo, b.bou[n], kGroundFloorStrips) &&
                                         hasItems(images.brl, b.bou[n], kGroundFloorStrips));
}

class MapCanvas {
public:
    MapCanvas(CityMap& map, const WorldBox& world) : map_(map), world_(world) {}

    // At least one pixel, so that nothing of the city vanishes at a small scale.
    PixelBox toPixels(const WorldBox& box) const {
        // The edges are rounded, not the width, so that boxes sharing an edge in the world share
        // it on the map. At scale 0.25, 10 to 13 becomes 2 to 3; 10 to 11 would become 2 to 2 and
        // is widened to 3.
        PixelBox pixels{toPixel(box.left - world_.left), toPixel(box.top - world_.top),
                        toPixel(box.right - world_.left), toPixel(box.bottom - world_.top)};
        pixels.right = std::max(pixels.right, pixels.left + 1);
        pixels.bottom = std::max(pixels.bottom, pixels.top + 1);
        return pixels;
    }

    // The picture scaled to the box, each pixel taking the picture's nearest one.
    void stretch(const PixelBox& box, const Picture& picture) {
        const int64_t width = box.right - box.left, height = box.bottom - box.top;
        forEachPixel(box, [&](int64_t x, int64_t y) {
            // A picture 64 wide in a box 16 wide gives pixel 5 the column 20 and the last pixel,
            // 15, the column 60, so the index stays inside the picture. The box must not be empty,
            // which toPixels sees to.
            const int64_t sx = (x - box.left) * picture.width / width;
            const int64_t sy = (y - box.top) * picture.height / height;
            return picture.pixels[static_cast<std::size_t>(sy * picture.width + sx)];
        });
    }

    void outlinedBox(const PixelBox& box, Pixel fill, Pixel outline) {
        forEachPixel(box, [&](int64_t x, int64_t y) {
            const bool edge =
                x == box.left || y == box.top || x == box.right - 1 || y == box.bottom - 1;
            return edge ? outline : fill;
        });
    }

    // Centred on the world point.
    void startMarker(int64_t worldX, int64_t worldY) {
        // The marker keeps its size at every scale: 7 / 2 is 3, which leaves three pixels on
        // either side of the middle one.
        const int64_t x = toPixel(worldX - world_.left) - kStartMarkerSize / 2;
        const int64_t y = toPixel(worldY - world_.top) - kStartMarkerSize / 2;
        outlinedBox({x, y, x + kStartMarkerSize, y + kStartMarkerSize}, kStartMarkerFill,
                    kStartMarkerFrame);
    }

private:
    int64_t toPixel(int64_t world) const {
        return static_cast<int64_t>(std::floor(static_cast<double>(world) * map_.scale));
    }

    // Sets every pixel of the box that lies on the map to colour(x, y).
    template <typename Colour>
    void forEachPixel(const PixelBox& box, Colour colour) {
        // Only the loop is clipped, while colour still gets map coordinates, so a box cut by the
        // map's edge keeps its picture in place. With the start in the left column the marker runs
        // from -3 to 4 and its columns 0 to 3 are painted.
        const int64_t left = std::max<int64_t>(box.left, 0);
        const int64_t right = std::min<int64_t>(box.right, map_.width);
        for (int64_t y = std::max<int64_t>(box.top, 0);
             y < std::min<int64_t>(box.bottom, map_.height); ++y) {
            for (int64_t x = left; x < right; ++x)
                map_.pixels[static_cast<std::size_t>(y * map_.width + x)] = colour(x, y);
        }
    }

    CityMap& map_;
    WorldBox world_;
};

int32_t mapSide(int64_t extent, double scale) {
    // Rounded up, so that a started pixel counts: 10 units at 0.25 make 3 pixels. A side that is
    // too large comes back as kMaxMapSide + 1 without the cast, since a double beyond int32_t's
    // range cannot be converted.
    const double side = std::max(1.0, std::ceil(static_cast<double>(extent) * scale));
    return side > kMaxMapSide ? kMaxMapSide + 1 : static_cast<int32_t>(side);
}

}  // namespace

CityMap drawCityMap(const CheckedFolder& city, std::optional<double> scale) {
    const Buildings& b = city.level->BuildingTable;
    // Beginning with one unit at the origin keeps the start on the map and both extents at 1 or
    // more, even for an empty city, so the division by longest has no zero.
    WorldBox world{0, 0, 1, 1};  // the start
    // The tables count from 1, so the loops run up to and including fnz and anz.
    for (int32_t n = 1; n <= city.level->fnz; ++n)
        if (const Picture* picture = floorPicture(city, n))
            widen(world, floorTileBox(city, n, *picture));
    for (int32_t n = 1; n <= city.level->anz; ++n)
        if (b.bu[n] != 0) widen(world, footprint(b, n));

    const int64_t longest = std::max(world.right - world.left, world.bottom - world.top);
    CityMap map;
    // A longest side of 8192 gives 0.5; one of 1000 would give 4.096 and is held at 1.
    map.scale = scale.value_or(
        std::min(1.0, static_cast<double>(kDefaultLongestSide) / static_cast<double>(longest)));
    map.width = mapSide(world.right - world.left, map.scale);
    map.height = mapSide(world.bottom - world.top, map.scale);
    // Checked before the pixels are allocated, as a large scale could ask for far more memory than
    // there is.
    if (map.width > kMaxMapSide || map.height > kMaxMapSide)
        throw std::invalid_argument("the map would be larger than " + std::to_string(kMaxMapSide) +
                                    " pixels on a side; choose a smaller --scale");
    map.pixels.assign(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height),
                      packedTo565(city.level->GF));

    MapCanvas canvas(map, world);
    for (int32_t n = 1; n <= city.level->fnz; ++n)
        if (const Picture* picture = floorPicture(city, n))
            canvas.stretch(canvas.toPixels(floorTileBox(city, n, *picture)), *picture);

    // Lower roofs first, so that a taller building covers a lower one.
    std::vector<int32_t> order(static_cast<std::size_t>(std::max(city.level->anz, 0)));
    std::iota(order.begin(), order.end(), 1);
    // Stable, so that buildings with equal tu keep their table order and the later one lies on
    // top.
    std::stable_sort(order.begin(), order.end(),
                     [&b](int32_t m, int32_t n) { return b.tu[m] < b.tu[n]; });
    for (const int32_t n : order) {
        if (b.bu[n] == 0) continue;  // no building: the game leaves it out too
        const PixelBox box = canvas.toPixels(footprint(b, n));
        if (hasAllPictures(*city.images, b, n))
            canvas.stretch(box, city.images->dach.Items(b.du[n]).picture);
        else
            canvas.outlinedBox(box, kMissingBoxFill, kMissingBoxOutline);
    }
    canvas.startMarker(0, 0);
    return map;
}

}  // namespace quarn::level_tool
