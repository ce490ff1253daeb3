#pragma once
// The tank's pictures in the main form's ImageList: the three hull frames, then the
// turret, then the shot. The catalogue loads them there, the sprites and shots draw
// them, the motion steps through the frames, the art generator paints them.

#include <cstdint>

namespace quarn {

inline constexpr int32_t kHullFrames = 3;  // hullFrame runs 1..kHullFrames

// The ImageList item of hull frame 1..kHullFrames.
constexpr int32_t hullFrameImage(int32_t hullFrame) {
    return hullFrame - 1;
}

inline constexpr int32_t kTurretImage = kHullFrames;
inline constexpr int32_t kShotImage = kTurretImage + 1;
inline constexpr int32_t kTankImages = kShotImage + 1;  // the items of ImageList

}  // namespace quarn
