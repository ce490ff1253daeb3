/*
 * Maps an SDL key to a virtual-key code with one stateless switch on its symbol, the keypad's
 * arrows depending on the modifiers too.
 */
#include "homes/sdl/virtual_keys.h"

#include "core/virtual_key_codes.h"

namespace quarn {

namespace {

// The NumLock state comes with the key itself: keypad 4 gives VK_LEFT with it off and 0, like an
// unmapped key, with it on.
uint16_t keypadArrow(const SDL_Keysym& key, uint16_t arrow) {
    return (key.mod & KMOD_NUM) ? 0 : arrow;
}

}  // namespace

uint16_t virtualKeyFor(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_KP_4:
            return keypadArrow(key, VK_LEFT);
        case SDLK_KP_8:
            return keypadArrow(key, VK_UP);
        case SDLK_KP_6:
            return keypadArrow(key, VK_RIGHT);
        case SDLK_KP_2:
            return keypadArrow(key, VK_DOWN);
        // SDL's letter symbols stay lower case with Shift held, so one case covers both.
        case SDLK_a:
            return VK_A;
        case SDLK_d:
            return VK_D;
        case SDLK_s:
            return VK_S;
        default:
            return 0;
    }
}

}  // namespace quarn
