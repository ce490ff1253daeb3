/*
 * Translates keys with a plain switch: both Enter keys give one code, and letters match SDL's
 * unshifted keycodes, so Shift and Caps Lock make no difference.
 */
#include "platform/sdl/virtual_keys.h"

#include "platform/virtual_key_codes.h"

namespace quarn {

uint16_t virtualKeyFor(SDL_Keycode key) {
    switch (key) {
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
        case SDLK_a:
            return VK_A;
        case SDLK_d:
            return VK_D;
        case SDLK_s:
            return VK_S;
        // The event loop tests the result as a condition, so 0 drops the key.
        default:
            return 0;
    }
}

}  // namespace quarn
