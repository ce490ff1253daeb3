#pragma once
// Game pads, the same in every home: the d-pad and the left stick are the arrow
// keys, the shoulder buttons turn the turret (left A, right D), the south button
// fires (S) and Start is Enter. A home names its pad's buttons as PadButton and its
// left stick's axes as -1 to 1; the rest is here.

#include <cstdint>

#include "core/virtual_key_codes.h"

namespace quarn {

enum class PadButton : uint8_t {
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftShoulder,
    RightShoulder,
    South,  // A, or Cross
    Start,
    Other,  // every button the game has no key for
};

constexpr uint16_t virtualKeyForPadButton(PadButton button) {
    switch (button) {
        case PadButton::DpadUp:
            return VK_UP;
        case PadButton::DpadDown:
            return VK_DOWN;
        case PadButton::DpadLeft:
            return VK_LEFT;
        case PadButton::DpadRight:
            return VK_RIGHT;
        case PadButton::LeftShoulder:
            return VK_A;
        case PadButton::RightShoulder:
            return VK_D;
        case PadButton::South:
            return VK_S;
        case PadButton::Start:
            return VK_RETURN;
        case PadButton::Other:
            break;
    }
    return 0;
}

// The stick's axes as a home reports them; y grows downwards.
enum class StickAxis : uint8_t { X, Y };

// An axis held past kStickPressAt of its travel counts as pressed until it comes
// back under kStickReleaseAt: a dead zone round the centre and no chatter near its
// edge.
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

// The arrow key of a stick direction on an axis; 0 for the centre.
constexpr uint16_t virtualKeyForStick(StickAxis axis, int direction) {
    if (direction == 0) return 0;
    if (axis == StickAxis::X) return direction < 0 ? VK_LEFT : VK_RIGHT;
    return direction < 0 ? VK_UP : VK_DOWN;
}

}  // namespace quarn
