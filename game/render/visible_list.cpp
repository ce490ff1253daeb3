#include "render/visible_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/checked_math.h"
#include "form/game_state.h"
#include "form/view_centre.h"
#include "level/column_walk.h"

namespace quarn {
namespace {

// The unscaled footprint in view coordinates.
struct Footprint {
    double x0, x1, y0, y1;
};

Footprint footprintOf(int32_t i) {
    const Buildings& b = game.level.BuildingTable;
    const double x0 = b.xu[i] + static_cast<double>(game.scrollX);
    const double y0 = b.yu[i] + static_cast<double>(game.scrollY);
    return {x0, x0 + b.bu[i], y0, y0 + b.hu[i]};
}

int32_t buildingCount() {
    return std::min(game.level.anz, kMaxBuildings);
}

double cornerDistance(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Centre off both spans or on an edge line: the first corner, then each later one that
// is strictly nearer than the distance kept so far.
float nearestCornerDistance(const Footprint& f) {
    float nearest = toSingle(cornerDistance(f.x0, f.y0));
    for (const auto& [x, y] :
         {std::pair{f.x1, f.y0}, std::pair{f.x0, f.y1}, std::pair{f.x1, f.y1}}) {
        const double distance = cornerDistance(x, y);
        if (distance < nearest) nearest = toSingle(distance);
    }
    return nearest;
}

// Strict comparisons throughout: a centre exactly on an edge line falls through to
// the corners.
float distanceFromCentre(const Footprint& f) {
    if (f.y0 < 0 && f.x0 < 0 && f.y1 > 0 && f.x1 > 0) return 0.0f;
    if (f.y0 > 0 && f.x0 < 0 && f.x1 > 0) return toSingle(f.y0);
    if (f.x0 > 0 && f.y0 < 0 && f.y1 > 0) return toSingle(f.x0);
    if (f.y1 < 0 && f.x0 < 0 && f.x1 > 0) return toSingle(std::fabs(f.y1));
    if (f.x1 < 0 && f.y0 < 0 && f.y1 > 0) return toSingle(std::fabs(f.x1));
    return nearestCornerDistance(f);
}

bool inViewWindow(int32_t i) {
    const Footprint f = footprintOf(i);
    return footprintInViewWindow(f.x0, f.y0, game.level.BuildingTable.bu[i],
                                 game.level.BuildingTable.hu[i]);
}

using Selection = std::array<int32_t, kVisibleListCapacity>;

// The chosen building that comes last in a stable order by dist: the farthest, and
// of equally far ones the latest in the table.
int32_t lastInDepthOrder(const Selection& chosen) {
    const auto& dist = game.level.BuildingTable.dist;
    int32_t last = 0;
    for (int32_t slot = 1; slot < kVisibleListCapacity; ++slot) {
        const int32_t candidate = chosen[slot];
        const int32_t current = chosen[last];
        if (dist[candidate] > dist[current] ||
            (dist[candidate] == dist[current] && candidate > current))
            last = slot;
    }
    return last;
}

void copyToEntry(int32_t k, int32_t i) {
    forEachColumnWith(game.VisibleList, game.level.BuildingTable,
                      [k, i](auto& entry, const auto& building) { entry[k] = building[i]; });
}

void exchangeEntries(int32_t a, int32_t b) {
    forEachColumn(game.VisibleList, [a, b](auto& column) { std::swap(column[a], column[b]); });
}

}  // namespace

BuildingInView visibleEntryInView(int32_t k) {
    const VisibleEntries& v = game.VisibleList;
    return {v.xu[k] + static_cast<double>(game.scrollX),
            v.yu[k] + static_cast<double>(game.scrollY),
            v.bu[k],
            v.hu[k],
            v.tu[k],
            v.au[k],
            v.tou[k],
            v.bou[k],
            v.du[k]};
}

// The window is as tall as it is wide; a footprint without width is never listed.
bool footprintInViewWindow(double x, double y, int32_t bu, int32_t hu) {
    return x + bu > -kViewCentreX && x < kViewCentreX && y + hu > -kViewCentreX &&
           y < kViewCentreX && bu != 0;
}

void updateBuildingDistances() {
    for (int32_t i = 1; i <= buildingCount(); ++i) {
        if (game.level.BuildingTable.bu[i] == 0) continue;
        game.level.BuildingTable.dist[i] = distanceFromCentre(footprintOf(i));
    }
}

void rebuildVisibleList() {
    // More buildings may qualify than the list holds: it keeps the nearest ones, ties
    // going to the earlier in the table, and lists them in table order so the sort
    // yields the same order as for a list without the limit.
    Selection chosen{};
    int32_t count = 0;
    int32_t replaceable = 0;
    bool tableOrder = true;
    for (int32_t i = 1; i <= buildingCount(); ++i) {
        if (!inViewWindow(i)) continue;
        if (count < kVisibleListCapacity) {
            chosen[count++] = i;
            if (count == kVisibleListCapacity) replaceable = lastInDepthOrder(chosen);
        } else if (game.level.BuildingTable.dist[i] <
                   game.level.BuildingTable.dist[chosen[replaceable]]) {
            chosen[replaceable] = i;
            tableOrder = false;
            replaceable = lastInDepthOrder(chosen);
        }
    }
    if (!tableOrder) std::sort(chosen.begin(), chosen.begin() + count);
    game.visibleCount = count;
    for (int32_t k = 1; k <= count; ++k) copyToEntry(k, chosen[k - 1]);
}

void sortVisibleList() {
    // Every pass runs to its end; equal distances are never exchanged.
    for (int32_t pass = 1; pass <= game.visibleCount - 1; ++pass)
        for (int32_t k = 1; k <= game.visibleCount - pass; ++k)
            if (game.VisibleList.dist[k] > game.VisibleList.dist[k + 1]) exchangeEntries(k, k + 1);
}

}  // namespace quarn
