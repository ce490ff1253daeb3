#include "checker/tick_failures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "core/game_error.h"
#include "form/visible_entries.h"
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

bool sameFootprint(const Buildings& b, int32_t m, int32_t n) {
    return b.xu[m] == b.xu[n] && b.yu[m] == b.yu[n] && b.bu[m] == b.bu[n] && b.hu[m] == b.hu[n];
}

// How many buildings before n stand on its very footprint. Wherever n is in view
// they are too, equally near, and the list of buildings in view prefers the earlier
// of equally near ones.
int32_t earlierOnSameFootprint(const Level& level, int32_t n) {
    int32_t count = 0;
    for (int32_t m = 1; m < n; ++m) count += sameFootprint(level.BuildingTable, m, n) ? 1 : 0;
    return count;
}

int32_t buildingCount(const Level& level) {
    return std::min(level.anz, kMaxBuildings);
}

// The scrolls along one axis over which a footprint is listed: an open interval.
std::pair<double, double> listedScrolls(int32_t corner, int32_t size) {
    const ListedCornerRange range = listedCornerRange(size);
    return {range.low - corner, range.high - corner};
}

bool overlaps(std::pair<double, double> a, std::pair<double, double> b) {
    return std::max(a.first, b.first) < std::min(a.second, b.second);
}

// Whether the list of buildings in view may leave building n out from some place
// where it is in view: as many other buildings as the list holds can be in view
// with it, and some of them may then be nearer.
bool mayBeLeftOut(const Level& level, int32_t n) {
    const Buildings& b = level.BuildingTable;
    const auto xs = listedScrolls(b.xu[n], b.bu[n]), ys = listedScrolls(b.yu[n], b.hu[n]);
    int32_t together = 0;
    for (int32_t m = 1; m <= buildingCount(level); ++m) {
        if (m == n || b.bu[m] == 0) continue;
        if (overlaps(xs, listedScrolls(b.xu[m], b.bu[m])) &&
            overlaps(ys, listedScrolls(b.yu[m], b.hu[m])) && ++together >= kVisibleListCapacity)
            return true;
    }
    return false;
}

// The buildings on n's footprint that the tick draws before it, latest first: the
// later ones in the table, as the list sorts equally near ones in table order and is
// drawn far to near. Those that can fail and that the list never leaves out.
std::vector<int32_t> drawnBefore(const Level& level, int32_t n, const TMainFormComponents& lists) {
    const Buildings& b = level.BuildingTable;
    std::vector<int32_t> before;
    for (int32_t m = buildingCount(level); m > n; --m) {
        if (!sameFootprint(b, m, n) || cannotFail(b, m, lists) || mayBeLeftOut(level, m)) continue;
        before.push_back(m);
    }
    return before;
}

BuildingInView inViewAt(const Buildings& b, int32_t n, double x, double y) {
    return {x, y, b.bu[n], b.hu[n], b.tu[n], b.au[n], b.tou[n], b.bou[n], b.du[n]};
}

// One axis of the places tried: where the footprint's corner stands in view
// coordinates, corner + scroll with the scroll a float, as the game holds it.
class Axis {
public:
    Axis(int32_t corner, int32_t size) : corner_(corner), size_(size) {}

    double at(float scroll) const { return corner_ + static_cast<double>(scroll); }
    float scrollFor(double place) const { return static_cast<float>(place - corner_); }
    int32_t size() const { return size_; }

    // The places spread over the stretch where the footprint overlaps the view
    // window: the tank's start, the corner and the far edge on the centre line, the
    // middle of the footprint there, the places where a face turns towards the
    // centre (margin), near both ends and in between.
    // The places from which every slice of the faces along the other axis lies within
    // the screen's reach: the footprint across the centre line, its corner or its far
    // edge on it, and the tank's start.
    std::vector<float> across() const {
        const ListedCornerRange range = listedCornerRange(size_);
        std::vector<float> scrolls;
        for (const double place : {-static_cast<double>(size_) / 2, 0.0,
                                   -static_cast<double>(size_), static_cast<double>(corner_)})
            if (place > range.low && place < range.high) scrolls.push_back(scrollFor(place));
        sortUnique(scrolls);
        return scrolls;
    }

    std::vector<float> spread(double margin) const {
        const ListedCornerRange range = listedCornerRange(size_);
        const double low = range.low, high = range.high;
        std::vector<double> places = {static_cast<double>(corner_),
                                      0.0,
                                      -static_cast<double>(size_),
                                      -static_cast<double>(size_) / 2,
                                      -margin,
                                      margin - size_,
                                      low + 0.5,
                                      high - 0.5};
        for (int k = 1; k < 8; ++k) places.push_back(low + (high - low) * k / 8);
        std::vector<float> scrolls;
        for (const double place : places)
            if (place > low && place < high) scrolls.push_back(scrollFor(place));
        sortUnique(scrolls);
        return scrolls;
    }

    static void sortUnique(std::vector<float>& scrolls) {
        std::sort(scrolls.begin(), scrolls.end());
        scrolls.erase(std::unique(scrolls.begin(), scrolls.end()), scrolls.end());
    }

private:
    int32_t corner_;
    int32_t size_;
};

// The strides of the two faces along one axis (left and right along x, top and
// bottom along y); a stride that raises counts as one of its own.
using AxisStrides = std::pair<int32_t, int32_t>;

template <typename StridesAt>
AxisStrides stridesOrFailure(StridesAt stridesAt, float scroll) {
    try {
        return stridesAt(scroll);
    } catch (const GameError&) {
        return {-1, -1};
    }
}

// Adds the scrolls on both sides of every place between a and b where the strides
// change. Each face's stride grows or shrinks steadily on either side of the centre
// line and of where the face turns, which the spread's places split off, so equal
// strides at both ends mean equal strides between.
template <typename StridesAt>
void addStrideChanges(float a, float b, const AxisStrides& atA, const AxisStrides& atB,
                      StridesAt stridesAt, std::vector<float>& scrolls) {
    std::vector<std::pair<float, float>> open = {{a, b}};
    std::vector<std::pair<AxisStrides, AxisStrides>> ends = {{atA, atB}};
    while (!open.empty()) {
        const auto [lo, hi] = open.back();
        const auto [atLo, atHi] = ends.back();
        open.pop_back();
        ends.pop_back();
        if (atLo == atHi) continue;
        const auto mid = static_cast<float>(lo + (static_cast<double>(hi) - lo) / 2);
        if (!(mid > lo && mid < hi)) {  // neighbours: the change lies between them
            scrolls.push_back(lo);
            scrolls.push_back(hi);
            continue;
        }
        const AxisStrides atMid = stridesOrFailure(stridesAt, mid);
        open.push_back({lo, mid});
        ends.push_back({atLo, atMid});
        open.push_back({mid, hi});
        ends.push_back({atMid, atHi});
    }
}

// The scrolls tried along one axis: the spread, both sides of every stride change,
// and the middle of every stretch between them.
template <typename StridesAt>
std::vector<float> everyStride(const std::vector<float>& spread, StridesAt stridesAt) {
    std::vector<float> scrolls = spread;
    std::vector<AxisStrides> strides;
    for (const float scroll : spread) strides.push_back(stridesOrFailure(stridesAt, scroll));
    for (std::size_t k = 1; k < spread.size(); ++k)
        addStrideChanges(spread[k - 1], spread[k], strides[k - 1], strides[k], stridesAt, scrolls);
    Axis::sortUnique(scrolls);
    const std::size_t ends = scrolls.size();
    for (std::size_t k = 1; k < ends; ++k) {
        const auto mid = static_cast<float>(scrolls[k - 1] +
                                            (static_cast<double>(scrolls[k]) - scrolls[k - 1]) / 2);
        if (mid > scrolls[k - 1] && mid < scrolls[k]) scrolls.push_back(mid);
    }
    Axis::sortUnique(scrolls);
    return scrolls;
}

// A place this close to where the footprint leaves the view window is one the
// scroll's rounding may or may not reach.
constexpr double kEdgeOfReach = 1.0 / 1024;

bool atEdgeOfWindow(double place, int32_t size) {
    const ListedCornerRange range = listedCornerRange(size);
    return place - range.low < kEdgeOfReach || range.high - place < kEdgeOfReach;
}

// The error the tick raises on the building at this place, and in which part.
std::optional<std::pair<DrawnPart, std::string>> firstError(const BuildingInView& building,
                                                            const TMainFormComponents& lists,
                                                            bool& roofReached) {
    roofReached = false;
    try {
        lookUpWalls(building, lists);
    } catch (const GameError& error) {
        return std::pair{DrawnPart::Walls, std::string(error.what())};
    }
    roofReached = true;
    try {
        lookUpRoof(building, lists.dach);
    } catch (const GameError& error) {
        return std::pair{DrawnPart::Roof, std::string(error.what())};
    }
    return std::nullopt;
}

class PlaceCounter {
public:
    PlaceCounter(const Buildings& b, std::vector<int32_t> drawnBefore,
                 const TMainFormComponents& lists)
        : b_(b), drawnBefore_(std::move(drawnBefore)), lists_(lists) {}

    void tryPlace(BuildingTicks& ticks, int32_t n, double x, double y) {
        if (!footprintInViewWindow(x, y, b_.bu[n], b_.hu[n]) || !tried_.insert({x, y}).second)
            return;
        ++ticks.places;
        bool roofReached = false;
        const auto error = firstError(inViewAt(b_, n, x, y), lists_, roofReached);
        if (roofReached) ++ticks.roofReached;
        if (!error) return;
        TickFailure& failure = failureOf(ticks, error->first, error->second);
        ++failure.places;
        if (atEdgeOfWindow(x, b_.bu[n]) || atEdgeOfWindow(y, b_.hu[n])) ++failure.edgePlaces;
        if (const int32_t hider = failingBefore(x, y)) {
            ++failure.hiddenPlaces;
            if (failure.hiddenBehind == 0) failure.hiddenBehind = hider;
        }
    }

private:
    static TickFailure& failureOf(BuildingTicks& ticks, DrawnPart part,
                                  const std::string& message) {
        for (TickFailure& failure : ticks.failures)
            if (failure.part == part && failure.message == message) return failure;
        ticks.failures.push_back({part, message});
        return ticks.failures.back();
    }

    // The first building drawn before this one that fails here, or 0.
    int32_t failingBefore(double x, double y) const {
        for (const int32_t m : drawnBefore_) {
            bool roofReached = false;
            if (firstError(inViewAt(b_, m, x, y), lists_, roofReached)) return m;
        }
        return 0;
    }

    const Buildings& b_;
    std::vector<int32_t> drawnBefore_;
    const TMainFormComponents& lists_;
    std::set<std::pair<double, double>> tried_;
};

}  // namespace

BuildingTicks buildingTicks(const Level& level, int32_t n, const TMainFormComponents& lists) {
    const Buildings& b = level.BuildingTable;
    BuildingTicks ticks;
    if (b.bu[n] == 0 || cannotFail(b, n, lists)) return ticks;
    const int32_t crowd = earlierOnSameFootprint(level, n);
    if (crowd >= kVisibleListCapacity) {
        ticks.crowdedOutBy = crowd;
        return ticks;
    }
    ticks.mayBeLeftOut = mayBeLeftOut(level, n);

    const Axis xAxis(b.xu[n], b.bu[n]), yAxis(b.yu[n], b.hu[n]);
    const std::vector<float> xSpread = xAxis.spread(b.tu[n]), ySpread = yAxis.spread(b.tu[n]);
    if (xSpread.empty() || ySpread.empty()) return ticks;
    // The other axis stands in the middle of its stretch while one axis is walked:
    // the strides along an axis do not depend on the other.
    const double xMiddle = xAxis.at(xSpread[xSpread.size() / 2]);
    const double yMiddle = yAxis.at(ySpread[ySpread.size() / 2]);
    const auto xStrides = [&](float scroll) {
        const WallStrides s = wallStrides(inViewAt(b, n, xAxis.at(scroll), yMiddle));
        return AxisStrides{s[1], s[3]};
    };
    const auto yStrides = [&](float scroll) {
        const WallStrides s = wallStrides(inViewAt(b, n, xMiddle, yAxis.at(scroll)));
        return AxisStrides{s[0], s[2]};
    };
    const std::vector<float> xAll = everyStride(xSpread, xStrides);
    const std::vector<float> yAll = everyStride(ySpread, yStrides);

    // The spreads against each other, then every stride of one axis from the places
    // of the other where the faces' strips lie on the screen.
    PlaceCounter counter(b, drawnBefore(level, n, lists), lists);
    for (const float xs : xSpread)
        for (const float ys : ySpread) counter.tryPlace(ticks, n, xAxis.at(xs), yAxis.at(ys));
    for (const float xs : xAll)
        for (const float ys : yAxis.across())
            counter.tryPlace(ticks, n, xAxis.at(xs), yAxis.at(ys));
    for (const float xs : xAxis.across())
        for (const float ys : yAll) counter.tryPlace(ticks, n, xAxis.at(xs), yAxis.at(ys));
    return ticks;
}

}  // namespace quarn
