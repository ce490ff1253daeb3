/*
 * Checks which virtual key the game gets for an SDL key, where Num Lock decides whether a keypad
 * digit counts as an arrow.
 */
#include "homes/sdl/virtual_keys.h"

#include <gtest/gtest.h>

#include "core/virtual_key_codes.h"

namespace quarn {
namespace {

TEST(VirtualKeys, KeypadArrowsWithNumLockOffAndKeypadEnterAlways) {
    struct Case {
        SDL_Keycode sym;
        uint16_t mod;
        uint16_t expected;
    };
    // An expected 0 means no key. Num Lock wins even with Shift held, and the 5 has no arrow in
    // either state.
    const Case cases[] = {
        {SDLK_KP_8, KMOD_NONE, VK_UP},
        {SDLK_KP_2, KMOD_NONE, VK_DOWN},
        {SDLK_KP_4, KMOD_NONE, VK_LEFT},
        {SDLK_KP_6, KMOD_NONE, VK_RIGHT},
        {SDLK_KP_8, KMOD_NUM, 0},
        {SDLK_KP_4, KMOD_NUM | KMOD_SHIFT, 0},
        {SDLK_KP_5, KMOD_NONE, 0},
        {SDLK_KP_ENTER, KMOD_NONE, VK_RETURN},
        {SDLK_KP_ENTER, KMOD_NUM, VK_RETURN},
        {SDLK_UP, KMOD_NUM, VK_UP},
        {SDLK_RETURN, KMOD_NONE, VK_RETURN},
        {SDLK_s, KMOD_CAPS, VK_S},
    };
    for (const Case& c : cases) {
        // The scancode stays zero, so the answer has to come from sym and mod.
        SDL_Keysym key{};
        key.sym = c.sym;
        key.mod = c.mod;
        EXPECT_EQ(virtualKeyFor(key), c.expected) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

}  // namespace
}  // namespace quarn
