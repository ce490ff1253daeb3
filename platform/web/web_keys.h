#pragma once
// Browser keys and gamepad buttons to the virtual-key codes the key handlers
// compare, mapped as on the desktop. Plain code without the browser, so it is
// tested natively.

#include <cstdint>
#include <string_view>

namespace quarn {

// The code for a keyboard event's key value, its meaning in the current layout:
// the arrows (also the keypad's with Num Lock off, which the browser names as
// arrows), Enter (also the keypad's), A, D and S in either case. 0 for keys the game
// has no code for.
uint16_t virtualKeyForDomKey(std::string_view key);

// Buttons of a pad in the browser's standard mapping: the d-pad is the arrow keys,
// the shoulder buttons turn the turret (left A, right D), the south button fires
// (S) and Start is Enter. 0 for the other buttons.
inline constexpr int kPadButtons = 17;
uint16_t virtualKeyForPadButton(int button);

// A stick held past kStickPressAt of its travel counts as pressed until it comes back
// under kStickReleaseAt: a dead zone round the centre, and no chatter near its edge
// (the desktop's 16384 and 10000 of 32767).
inline constexpr double kStickPressAt = 16384.0 / 32767.0;
inline constexpr double kStickReleaseAt = 10000.0 / 32767.0;

// The arrow a stick axis holds, -1, 0 or 1, from the one it held and its position
// (-1 to 1).
int stickDirection(int was, double position);

}  // namespace quarn
