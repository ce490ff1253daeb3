#pragma once
// Browser keys and gamepad buttons to the virtual-key codes the key handlers
// compare, mapped as on the desktop. Plain code without the browser, so it is
// tested natively.

#include <cstdint>
#include <string_view>

#include "core/pad_scheme.h"

namespace quarn {

// The code for a keyboard event's key value, its meaning in the current layout:
// the arrows (also the keypad's with Num Lock off, which the browser names as
// arrows), Enter (also the keypad's), A, D and S in either case. 0 for keys the game
// has no code for.
uint16_t virtualKeyForDomKey(std::string_view key);

// The buttons of a pad in the browser's standard mapping, named as the pad scheme
// names them; Other for the buttons the game has no key for.
inline constexpr int kPadButtons = 17;
PadButton padButtonForStandardIndex(int button);

}  // namespace quarn
