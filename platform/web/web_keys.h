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

}  // namespace quarn
