/*
 * Builds the wall designs for upper storeys, picked by set number. Each function starts a painter
 * with a wall colour, paints from back to front in columns and strips, and gives up the painter to
 * get the finished elevation. Strips count upwards from the floor line, so a sill has a lower
 * number than its lintel. Later paint covers earlier paint, so the order of calls is part of each
 * design.
 */
#include <stdexcept>
#include <utility>

#include "tools/artgen/facade_art.h"

namespace quarn::artgen {

namespace {

// The bay loops divide the facade width by this, so the width must be a multiple of it or the
// remainder gets no window.
constexpr int32_t kBay = 16;  // four window bays across a wall
constexpr Rgb kDarkGlass{40, 54, 76};
constexpr Rgb kSkyGlass{132, 162, 192};

Elevation redBrick() {
    FacadePainter p(kUpperStrips, Rgb{150, 62, 46});
    p.brick(0, kFacadeWidth, 1, kUpperStrips, Rgb{150, 62, 46}, 1);
    p.fill(0, kFacadeWidth, 0, 1, Rgb{196, 186, 164});  // string course at the floor line
    for (int32_t bay = 0; bay < kFacadeWidth / kBay; ++bay) {
        // Ranges leave out their end: in the first bay the window takes columns 4 to 11 and the
        // sill 3 to 12, one wider on each side. Six columns of brick separate it from the next
        // sill.
        const int32_t left = bay * kBay + 4;
        p.fill(left - 1, left + 9, 4, 5, Rgb{204, 196, 176});    // sill
        p.fill(left - 1, left + 9, 12, 13, Rgb{204, 196, 176});  // lintel
        p.window(left, left + 8, 5, 12, Rgb{226, 222, 210}, kDarkGlass, kSkyGlass, true);
    }
    return std::move(p).finish(10, 0.05);
}

Elevation concreteRibbon() {
    constexpr Rgb concrete{168, 168, 162};
    FacadePainter p(kUpperStrips, concrete);
    p.fill(0, kFacadeWidth, 0, 1, Rgb{118, 118, 116});
    p.fill(0, kFacadeWidth, 4, 5, Rgb{186, 186, 180});
    // The joints stop at strip 5 and resume at 12, so they do not cross the glass, which has its
    // own bars twice as close.
    p.verticalBars(kBay, 1, 5, Rgb{140, 140, 136});  // panel joints
    p.verticalBars(kBay, 12, kUpperStrips, Rgb{140, 140, 136});
    p.glass(0, kFacadeWidth, 5, 12, Rgb{44, 74, 86}, Rgb{140, 180, 190});
    p.verticalBars(8, 5, 12, Rgb{58, 62, 68});
    return std::move(p).finish(11, 0.04);
}

Elevation glassCurtain() {
    constexpr Rgb steel{48, 54, 62};
    FacadePainter p(kUpperStrips, steel);
    p.glass(0, kFacadeWidth, 5, kUpperStrips, Rgb{34, 66, 98}, Rgb{150, 192, 218});
    p.fill(0, kFacadeWidth, 1, 4, Rgb{28, 40, 56});  // opaque spandrel glass
    p.fill(0, kFacadeWidth, 0, 1, steel);
    p.fill(0, kFacadeWidth, 4, 5, steel);
    // Drawn last over the full height, so the steel runs unbroken across glass and spandrel.
    p.verticalBars(8, 0, kUpperStrips, steel);
    return std::move(p).finish(12, 0.02);
}

Elevation ochreShutters() {
    constexpr Rgb shutter{60, 110, 64};
    FacadePainter p(kUpperStrips, Rgb{214, 170, 96});
    p.fill(0, kFacadeWidth, 0, 1, Rgb{232, 226, 210});  // cornice
    for (int32_t bay = 0; bay < kFacadeWidth / kBay; ++bay) {
        const int32_t left = bay * kBay + 2;
        p.fill(left + 2, left + 10, 4, 5, Rgb{232, 226, 210});
        // Strips 5 to 12, one higher than the window's top. Alternating two greens by odd and even
        // strip makes the slats.
        for (int32_t strip = 5; strip < 13; ++strip) {
            const Rgb slat = strip % 2 == 0 ? shutter : Rgb{46, 88, 50};
            p.fill(left, left + 3, strip, strip + 1, slat);
            p.fill(left + 9, left + 12, strip, strip + 1, slat);
        }
        p.window(left + 3, left + 9, 5, 12, Rgb{236, 232, 220}, kDarkGlass, kSkyGlass, false);
    }
    return std::move(p).finish(13, 0.05);
}

Elevation sandstone() {
    constexpr Rgb stone{200, 178, 136};
    FacadePainter p(kUpperStrips, stone);
    p.stone(0, kFacadeWidth, 0, kUpperStrips, stone, 8, 3, 14);
    for (int32_t bay = 0; bay < kFacadeWidth / kBay; ++bay) {
        const int32_t left = bay * kBay;
        // Full height at the start of each bay, so the pilasters line up when storeys with this
        // design are stacked.
        p.fill(left, left + 2, 0, kUpperStrips, Rgb{218, 200, 160});  // pilaster
        p.fill(left + 4, left + 14, 3, 4, Rgb{222, 206, 170});
        p.window(left + 5, left + 13, 4, 12, Rgb{90, 70, 50}, kDarkGlass, kSkyGlass, true);
        // One column narrower than the window on each side, which makes the top look rounded.
        p.fill(left + 6, left + 12, 12, 13, Rgb{90, 70, 50});     // arched head
        p.fill(left + 8, left + 10, 13, 14, Rgb{222, 206, 170});  // keystone
    }
    return std::move(p).finish(15, 0.04);
}

Elevation whiteBalconies() {
    constexpr Rgb rail{112, 118, 124};
    FacadePainter p(kUpperStrips, Rgb{226, 226, 222});
    p.fill(0, kFacadeWidth, 0, 1, Rgb{176, 176, 172});
    for (int32_t bay = 0; bay < kFacadeWidth / kBay; ++bay) {
        const int32_t left = bay * kBay + 2;
        p.window(left, left + 12, 4, 12, Rgb{44, 44, 46}, Rgb{30, 36, 46}, Rgb{110, 124, 140},
                 true);
        // Painted after the window so the railing stands in front of it. In the first bay the bars
        // take every other column from 1 to 13, with glass showing between.
        for (int32_t x = left - 1; x < left + 13; x += 2) p.fill(x, x + 1, 4, 6, rail);
        p.fill(left - 1, left + 13, 6, 7, rail);  // handrail
    }
    return std::move(p).finish(16, 0.03);
}

Elevation darkBrickSash() {
    constexpr Rgb white{230, 228, 220};
    FacadePainter p(kUpperStrips, Rgb{104, 70, 54});
    p.brick(0, kFacadeWidth, 1, kUpperStrips, Rgb{104, 70, 54}, 17);
    p.fill(0, kFacadeWidth, 0, 1, white);
    for (int32_t bay = 0; bay < kFacadeWidth / kBay; ++bay) {
        const int32_t left = bay * kBay + 4;
        p.fill(left - 1, left + 9, 13, 14, Rgb{70, 44, 34});  // soldier course
        p.fill(left - 1, left + 9, 4, 5, white);
        p.window(left, left + 8, 5, 13, white, Rgb{36, 44, 58}, Rgb{120, 140, 160}, true);
        // Has to follow the window call, which would cover it. It leaves strips 5 to 8 below and
        // 10 to 12 above.
        p.fill(left, left + 8, 9, 10, white);  // glazing bar between the sashes
    }
    return std::move(p).finish(18, 0.05);
}

}  // namespace

// Sets run from 0 to 6; any other number raises std::invalid_argument.
Elevation upperStoreyElevation(int32_t set) {
    switch (set) {
        case 0:
            return redBrick();
        case 1:
            return concreteRibbon();
        case 2:
            return glassCurtain();
        case 3:
            return ochreShutters();
        case 4:
            return sandstone();
        case 5:
            return whiteBalconies();
        case 6:
            return darkBrickSash();
        default:
            throw std::invalid_argument("no such upper-storey set");
    }
}

}  // namespace quarn::artgen
