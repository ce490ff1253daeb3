#pragma once
// SDL keys to the virtual-key codes the key handlers compare, by the key's
// meaning in the current layout.

#include <SDL.h>

#include <cstdint>

namespace quarn {

// 0 for keys the game has no code for.
uint16_t virtualKeyFor(SDL_Keycode key);

}  // namespace quarn
