#include "render/draw_limits.h"

#include <algorithm>
#include <cmath>

#include "form/view_centre.h"

namespace quarn {

namespace {

constexpr double kMaxScale = 1000;
constexpr double kMaxScaleSpan = 100;
// Screen coordinates are kept this far inside the 32-bit range.
constexpr double kMaxScreenReach = 2e9;

}  // namespace

bool scalesWithinDrawLimits(float tu, float au) {
    const double roof = tu, base = au;
    if (!std::isfinite(roof) || !std::isfinite(base)) return false;
    return std::max(std::fabs(roof), std::fabs(base)) <= kMaxScale &&
           std::fabs(roof - base) < kMaxScaleSpan;
}

bool buildingWithinDrawLimits(float tu, float au, int32_t bu, int32_t hu) {
    if (!scalesWithinDrawLimits(tu, au)) return false;
    const double scale = std::max(std::fabs(double{tu}), std::fabs(double{au}));
    // A listed footprint's edges lie less than the window's half width, and the right
    // and bottom edges' extra pixel, plus |bu| (or |hu|) from the centre.
    const double margin = kViewCentreX + 2.0;
    const double reach =
        margin + std::fabs(static_cast<double>(bu)) + std::fabs(static_cast<double>(hu));
    return 2 * reach * scale + margin < kMaxScreenReach;
}

}  // namespace quarn
