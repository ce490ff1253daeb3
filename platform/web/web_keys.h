#pragma once
// Browser keys and gamepad buttons to the virtual-key codes the key handlers
// compare, mapped as on the desktop. Plain code without the browser, so it is
// tested natively.

#include <cstdint>
#include <string_view>
#include <vector>

namespace quarn {

// The code for a keyboard event's key value, its meaning in the current layout:
// the arrows (also the keypad's with Num Lock off), Enter (also the keypad's), A, D
// and S in either case. 0 for keys the game has no code for.
uint16_t virtualKeyForDomKey(std::string_view key);

// A gamepad in the browser's standard mapping, as far as the game reads it.
struct PadState {
    bool dpadUp = false;
    bool dpadDown = false;
    bool dpadLeft = false;
    bool dpadRight = false;
    double stickX = 0.0;  // left stick: -1 left to 1 right
    double stickY = 0.0;  // left stick: -1 up to 1 down
    bool leftShoulder = false;
    bool rightShoulder = false;
    bool south = false;
    bool start = false;
};

// A stick counts as a pushed arrow beyond half its travel.
inline constexpr double kStickDeadZone = 0.5;

// The keys the pad holds: d-pad and left stick are the arrows, the shoulders turn the turret (A
// left, D right), the south button fires (S) and Start is Enter.
std::vector<uint16_t> virtualKeysHeldByPad(const PadState& pad);

}  // namespace quarn
