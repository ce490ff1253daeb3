#include "checker/tick_failures.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/game_error.h"
#include "level/wall_strip_counts.h"
#include "render/buildings.h"
#include "render/draw_limits.h"
#include "render/visible_list.h"
#include "render/walls.h"

namespace quarn {

namespace {

bool inList(int32_t item, const TDXImageList& list) {
    return item >= 0 && item < list.Count();
}

bool setInLists(int32_t strips, int32_t set, const TDXImageList& a, const TDXImageList& b) {
    for (int32_t strip = 0; strip < strips; ++strip) {
        const int32_t item = wallStripItem(strips, set, strip);
        if (!inList(item, a) || !inList(item, b)) return false;
    }
    return true;
}

// Whether no place can make the building fail: every picture it may look up is in
// its list, and the renderer keeps its draws clear of the float and 32-bit limits.
bool cannotFail(const Buildings& b, int32_t n, const TMainFormComponents& lists) {
    if (!inList(b.du[n], lists.dach)) return false;
    if (!setInLists(kUpperStrips, b.tou[n], lists.uo, lists.rl)) return false;
    if (b.bou[n] != NoGroundFloor &&
        !setInLists(kGroundFloorStrips, b.bou[n], lists.buo, lists.brl))
        return false;
    return buildingWithinDrawLimits(b.tu[n], b.au[n], b.bu[n], b.hu[n]);
}

// Where the corner of a footprint of this size may stand, in view coordinates, while
// the footprint overlaps the view window: the corner's place at the tank's start,
// on the centre line, with the far edge on it, near both ends and spread between.
std::vector<double> cornerPlaces(int32_t corner, int32_t size) {
    // Plain names: the browser build's clang captures no structured binding.
    const ListedCornerRange range = listedCornerRange(size);
    const double low = range.low, high = range.high;
    std::vector<double> places;
    if (!(low < high)) return places;
    places = {static_cast<double>(corner), 0.0, -static_cast<double>(size), low + 0.5, high - 0.5};
    for (int k = 1; k < 8; ++k) places.push_back(low + (high - low) * k / 8);
    std::erase_if(places, [&](double p) { return !(p > low && p < high); });
    return places;
}

// The scroll that puts the corner at that place, and where the corner then is.
double placeAtScroll(int32_t corner, double place) {
    return corner + static_cast<double>(static_cast<float>(place - corner));
}

void count(BuildingTicks& ticks, DrawnPart part, const std::string& message) {
    for (TickFailure& failure : ticks.failures) {
        if (failure.part == part && failure.message == message) {
            ++failure.places;
            return;
        }
    }
    ticks.failures.push_back({part, message, 1});
}

}  // namespace

BuildingTicks buildingTicks(const Buildings& b, int32_t n, const TMainFormComponents& lists) {
    BuildingTicks ticks;
    if (b.bu[n] == 0 || cannotFail(b, n, lists)) return ticks;
    std::set<std::pair<double, double>> tried;
    for (const double xPlace : cornerPlaces(b.xu[n], b.bu[n])) {
        for (const double yPlace : cornerPlaces(b.yu[n], b.hu[n])) {
            const double x = placeAtScroll(b.xu[n], xPlace);
            const double y = placeAtScroll(b.yu[n], yPlace);
            if (!footprintInViewWindow(x, y, b.bu[n], b.hu[n]) || !tried.insert({x, y}).second)
                continue;
            ++ticks.places;
            const BuildingInView building{x,       y,        b.bu[n],  b.hu[n], b.tu[n],
                                          b.au[n], b.tou[n], b.bou[n], b.du[n]};
            try {
                lookUpWalls(building, lists);
            } catch (const GameError& error) {
                count(ticks, DrawnPart::Walls, error.what());
                continue;
            }
            ++ticks.roofReached;
            try {
                lookUpRoof(building, lists.dach);
            } catch (const GameError& error) {
                count(ticks, DrawnPart::Roof, error.what());
            }
        }
    }
    return ticks;
}

}  // namespace quarn
