/*
 * Paints the ground floors, one function for each, picked by set number. Each starts from a plain
 * wall, lays broad surfaces, then paints openings and trim over them, so moving a call can hide a
 * detail or bring back a bed joint. Strips run from 0 at the bottom to 24 at the top, and right
 * and high bounds are exclusive. Each finishes with its own grain seed.
 */
#include <stdexcept>
#include <utility>

#include "tools/artgen/facade_art.h"

namespace quarn::artgen {

namespace {

constexpr Rgb kGranite{66, 66, 70};
constexpr Rgb kShopLight{206, 176, 116};  // a lit shop interior seen through glass
constexpr Rgb kShopReflection{130, 156, 176};

Elevation shopsUnderAwning() {
    constexpr Rgb plaster{220, 206, 176};
    FacadePainter p(kGroundFloorStrips, plaster);
    p.fill(0, kFacadeWidth, 0, 2, kGranite);
    // Two bays of 32 columns: the first has its window on columns 2 to 23 and its door on 25 to
    // 30, the second the same 32 columns further on.
    for (int32_t shop = 0; shop < 2; ++shop) {
        const int32_t left = shop * 32;
        p.window(left + 2, left + 24, 2, 16, Rgb{40, 70, 50}, kShopLight, kShopReflection, false);
        p.fill(left + 25, left + 31, 2, 15, Rgb{40, 70, 50});  // door
        p.glass(left + 26, left + 30, 6, 14, kShopLight, kShopReflection);
    }
    for (int32_t x = 0; x < kFacadeWidth; x += 4) {
        // Sixteen stripes of four columns begin with red and end with the light colour, so the
        // alternation continues where the picture's two ends meet.
        const Rgb stripe = (x / 4) % 2 == 0 ? Rgb{186, 38, 40} : Rgb{236, 230, 220};
        p.fill(x, x + 4, 17, 21, stripe);
        p.fill(x, x + 4, 17, 18, shade(stripe, 0.75));  // awning's shaded valance
    }
    p.fill(0, kFacadeWidth, 23, 24, Rgb{236, 230, 214});  // cornice
    p.fill(0, kFacadeWidth, 24, 25, Rgb{150, 146, 136});
    return std::move(p).finish(20, 0.04);
}

Elevation stoneArcade() {
    constexpr Rgb stone{152, 150, 142};
    constexpr Rgb shadow{40, 38, 36};
    FacadePainter p(kGroundFloorStrips, stone);
    // The base painted next covers the lowest course and clears its bed joint.
    p.stone(0, kFacadeWidth, 0, 22, stone, 8, 2, 21);
    p.fill(0, kFacadeWidth, 0, 2, Rgb{110, 108, 104});
    for (int32_t arch = 0; arch < 4; ++arch) {
        // Openings ten columns wide repeat every 16, the first on columns 3 to 12. The head
        // narrows to eight columns at strip 15 and four at strip 16, which steps it into an arch.
        const int32_t left = arch * 16 + 3;
        p.fill(left, left + 10, 2, 15, shadow);
        p.fill(left + 1, left + 9, 2, 5, Rgb{96, 80, 60});  // lit floor inside the arcade
        p.fill(left + 1, left + 9, 15, 16, shadow);
        p.fill(left + 3, left + 7, 16, 17, shadow);
        p.fill(left + 4, left + 6, 17, 18, Rgb{190, 188, 180});  // keystone
    }
    p.fill(0, kFacadeWidth, 22, 24, Rgb{180, 178, 170});  // entablature
    p.fill(0, kFacadeWidth, 24, 25, Rgb{120, 118, 112});
    return std::move(p).finish(22, 0.04);
}

Elevation glassLobby() {
    constexpr Rgb steel{50, 56, 64};
    FacadePainter p(kGroundFloorStrips, Rgb{190, 188, 182});
    p.fill(0, kFacadeWidth, 0, 2, kGranite);
    // One call makes one pane, so a single streak climbs the whole front, from columns 2 and 3 at
    // strip 2 to columns 19 and 20 at strip 19.
    p.glass(0, kFacadeWidth, 2, 20, Rgb{46, 70, 90}, Rgb{168, 198, 214});
    p.verticalBars(16, 2, 20, steel);
    p.fill(0, kFacadeWidth, 14, 15, steel);
    // The doors cover the bar at column 32, and their mullion, at (24 + 41) / 2 = 32, puts it back
    // in line.
    p.window(24, 41, 2, 14, steel, Rgb{30, 40, 50}, Rgb{200, 180, 130}, true);  // entrance doors
    p.fill(0, kFacadeWidth, 20, 22, Rgb{70, 76, 84});                           // canopy
    p.fill(0, kFacadeWidth, 21, 22, Rgb{120, 126, 134});
    // Three strips form one course, so only strip 24 shows a bed joint; the 16-column blocks line
    // up with the bars below.
    p.stone(0, kFacadeWidth, 22, 25, Rgb{190, 188, 182}, 16, 3, 23);
    return std::move(p).finish(24, 0.02);
}

Elevation brickGarages() {
    constexpr Rgb frame{90, 92, 96};
    FacadePainter p(kGroundFloorStrips, Rgb{140, 84, 60});
    p.brick(0, kFacadeWidth, 2, kGroundFloorStrips, Rgb{140, 84, 60}, 25);
    p.fill(0, kFacadeWidth, 0, 2, Rgb{96, 92, 88});
    for (const int32_t left : {3, 37}) {
        // Starting at strip 0 after the base is painted, the frame cuts the opening down to the
        // ground. The ribs stop at strip 14, leaving strip 15 as the frame's head.
        p.fill(left - 1, left + 25, 0, 16, frame);
        for (int32_t strip = 0; strip < 15; ++strip) {
            // The ribs of a roller door.
            p.fill(left, left + 24, strip, strip + 1,
                   strip % 2 == 0 ? Rgb{152, 156, 160} : Rgb{124, 128, 132});
        }
        p.fill(left - 1, left + 25, 16, 18, Rgb{172, 170, 162});  // concrete lintel
    }
    p.fill(29, 35, 0, 13, Rgb{50, 70, 112});  // side door
    p.fill(30, 34, 8, 12, Rgb{120, 150, 180});
    p.fill(0, kFacadeWidth, 24, 25, Rgb{96, 92, 88});
    return std::move(p).finish(26, 0.04);
}

Elevation plasterSignboard() {
    constexpr Rgb frame{70, 72, 76};
    FacadePainter p(kGroundFloorStrips, Rgb{170, 196, 190});
    p.fill(0, kFacadeWidth, 0, 2, Rgb{96, 100, 100});
    p.window(2, 23, 3, 15, frame, kShopLight, kShopReflection, true);
    p.window(41, 62, 3, 15, frame, kShopLight, kShopReflection, true);
    // Unlike the windows, which start at strip 3, the door starts at strip 0 and so interrupts the
    // base.
    p.window(26, 38, 0, 15, frame, Rgb{60, 50, 40}, kShopReflection, true);  // glazed door
    p.fill(0, kFacadeWidth, 16, 19, Rgb{40, 70, 150});                       // sign board
    for (int32_t x = 6; x < 58; x += 3) {
        // Strokes two columns wide stand every three columns; leaving out 12, 24, 36 and 48 breaks
        // them into word-like groups.
        if (x % 12 != 0) p.fill(x, x + 2, 17, 18, Rgb{240, 236, 200});  // its lettering
    }
    p.fill(0, kFacadeWidth, 22, 23, Rgb{214, 226, 222});  // cornice
    p.fill(0, kFacadeWidth, 24, 25, Rgb{120, 130, 128});
    return std::move(p).finish(28, 0.04);
}

}  // namespace

Elevation groundFloorElevation(int32_t set) {
    switch (set) {
        case 0:
            return shopsUnderAwning();
        case 1:
            return stoneArcade();
        case 2:
            return glassLobby();
        case 3:
            return brickGarages();
        case 4:
            return plasterSignboard();
        // Numbers other than 0 to 4 are refused, so a further set needs its own case here.
        default:
            throw std::invalid_argument("no such ground-floor set");
    }
}

}  // namespace quarn::artgen
