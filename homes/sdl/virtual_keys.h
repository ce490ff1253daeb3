#pragma once
// SDL keys to the virtual-key codes the key handlers compare, by the key's
// meaning in the current layout.

#include <SDL.h>

#include <cstdint>

namespace quarn {

// 0 for keys the game has no code for. With NumLock off the keypad's 8, 2, 4 and
// 6 are its arrow keys and give the arrows' codes.
uint16_t virtualKeyFor(const SDL_Keysym& key);

}  // namespace quarn
