#pragma once
// A pad's stick as arrow keys, the same in every home: an axis held past
// kStickPressAt of its travel counts as pressed until it comes back under
// kStickReleaseAt, a dead zone round the centre and no chatter near its edge.

namespace quarn {

inline constexpr double kStickPressAt = 16384.0 / 32767.0;
inline constexpr double kStickReleaseAt = 10000.0 / 32767.0;

// The arrow a stick axis holds, -1, 0 or 1, from the one it held and its position
// (-1 to 1).
constexpr int stickDirection(int was, double position) {
    const double magnitude = position < 0 ? -position : position;
    const int side = position < 0 ? -1 : 1;
    if (magnitude >= kStickPressAt) return side;
    if (was == side && magnitude >= kStickReleaseAt) return was;
    return 0;
}

}  // namespace quarn
