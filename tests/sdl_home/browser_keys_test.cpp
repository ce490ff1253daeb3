// The browser's keys against the desktop's: every key of a full keyboard, in every
// state of Shift, Caps Lock and Num Lock, described as each home hears it (the
// browser's key value, SDL's key code and modifiers), must give the key handlers
// the same virtual-key code in both homes.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "homes/sdl/virtual_keys.h"
#include "homes/web/web_keys.h"

namespace quarn {
namespace {

// One key of a US keyboard as both homes name it. The browser's key value is its
// meaning in the layout: letters and symbols as typed (Shift and Caps Lock apply),
// the keypad's digits as digits with Num Lock on and as the navigation keys they
// are with it off. SDL keeps one code per key and reports the locks as modifiers.
struct Key {
    SDL_Keycode sym;
    std::string plain;       // the browser's key value without Shift
    std::string shifted;     // with Shift
    bool letter = false;     // Caps Lock shifts it too
    std::string numLockOff;  // keypad keys: the key value with Num Lock off
};

// The states a keyboard can be in, as SDL's modifiers.
constexpr uint16_t kStates[] = {
    KMOD_NONE,
    KMOD_LSHIFT,
    KMOD_CAPS,
    KMOD_LSHIFT | KMOD_CAPS,
    KMOD_NUM,
    KMOD_NUM | KMOD_CAPS,
    KMOD_NUM | KMOD_LSHIFT | KMOD_CAPS,
};

std::vector<Key> fullKeyboard() {
    std::vector<Key> keys;
    for (char c = 'a'; c <= 'z'; ++c)
        keys.push_back({static_cast<SDL_Keycode>(c),
                        std::string(1, c),
                        std::string(1, static_cast<char>(c - 'a' + 'A')),
                        true,
                        {}});
    // The digit row and the symbols, unshifted and shifted on a US layout.
    const std::string plain = "`1234567890-=[]\\;',./", shifted = "~!@#$%^&*()_+{}|:\"<>?";
    for (std::size_t i = 0; i < plain.size(); ++i)
        keys.push_back({static_cast<SDL_Keycode>(plain[i]),
                        plain.substr(i, 1),
                        shifted.substr(i, 1),
                        false,
                        {}});
    keys.push_back({SDLK_SPACE, " ", " ", false, {}});
    const std::pair<SDL_Keycode, const char*> named[] = {
        {SDLK_RETURN, "Enter"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_TAB, "Tab"},
        {SDLK_LEFT, "ArrowLeft"},
        {SDLK_UP, "ArrowUp"},
        {SDLK_RIGHT, "ArrowRight"},
        {SDLK_DOWN, "ArrowDown"},
        {SDLK_INSERT, "Insert"},
        {SDLK_DELETE, "Delete"},
        {SDLK_HOME, "Home"},
        {SDLK_END, "End"},
        {SDLK_PAGEUP, "PageUp"},
        {SDLK_PAGEDOWN, "PageDown"},
        {SDLK_LSHIFT, "Shift"},
        {SDLK_RSHIFT, "Shift"},
        {SDLK_LCTRL, "Control"},
        {SDLK_RCTRL, "Control"},
        {SDLK_LALT, "Alt"},
        {SDLK_RALT, "AltGraph"},
        {SDLK_LGUI, "Meta"},
        {SDLK_RGUI, "Meta"},
        {SDLK_CAPSLOCK, "CapsLock"},
        {SDLK_NUMLOCKCLEAR, "NumLock"},
        {SDLK_SCROLLLOCK, "ScrollLock"},
        {SDLK_PAUSE, "Pause"},
        {SDLK_PRINTSCREEN, "PrintScreen"},
        {SDLK_APPLICATION, "ContextMenu"},
    };
    for (const auto& [sym, name] : named) keys.push_back({sym, name, name, false, {}});
    for (int f = 1; f <= 12; ++f) {
        const std::string name = "F" + std::to_string(f);
        keys.push_back({SDLK_F1 + f - 1, name, name, false, {}});
    }
    for (int f = 13; f <= 24; ++f) {
        const std::string name = "F" + std::to_string(f);
        keys.push_back({SDLK_F13 + f - 13, name, name, false, {}});
    }
    // The keypad: digits and the point with Num Lock on, navigation keys with it off.
    const std::pair<SDL_Keycode, const char*> keypad[] = {
        {SDLK_KP_0, "Insert"},     {SDLK_KP_1, "End"},       {SDLK_KP_2, "ArrowDown"},
        {SDLK_KP_3, "PageDown"},   {SDLK_KP_4, "ArrowLeft"}, {SDLK_KP_5, "Clear"},
        {SDLK_KP_6, "ArrowRight"}, {SDLK_KP_7, "Home"},      {SDLK_KP_8, "ArrowUp"},
        {SDLK_KP_9, "PageUp"},
    };
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string value(1, static_cast<char>('0' + digit));
        keys.push_back({keypad[digit].first, value, value, false, keypad[digit].second});
    }
    keys.push_back({SDLK_KP_PERIOD, ".", ".", false, "Delete"});
    const std::pair<SDL_Keycode, const char*> keypadSigns[] = {
        {SDLK_KP_ENTER, "Enter"}, {SDLK_KP_DIVIDE, "/"}, {SDLK_KP_MULTIPLY, "*"},
        {SDLK_KP_MINUS, "-"},     {SDLK_KP_PLUS, "+"},
    };
    for (const auto& [sym, value] : keypadSigns) keys.push_back({sym, value, value, false, {}});
    return keys;
}

// The browser's key value for a key in a state. Shift with Num Lock on turns the
// keypad's digits into navigation keys in the browser but not in SDL's modifiers;
// those combinations are left out of the states above.
std::string domKeyIn(const Key& key, uint16_t state) {
    if (!key.numLockOff.empty() && !(state & KMOD_NUM)) return key.numLockOff;
    bool shift = (state & KMOD_SHIFT) != 0;
    if (key.letter && (state & KMOD_CAPS)) shift = !shift;
    return shift ? key.shifted : key.plain;
}

uint16_t desktopCode(SDL_Keycode sym, uint16_t state) {
    SDL_Keysym keysym{};
    keysym.sym = sym;
    keysym.mod = state;
    return virtualKeyFor(keysym);
}

TEST(BrowserKeys, EveryKeyInEveryStateGivesTheDesktopsCode) {
    for (const Key& key : fullKeyboard()) {
        for (const uint16_t state : kStates) {
            const std::string domKey = domKeyIn(key, state);
            const uint16_t desktop = desktopCode(key.sym, state);
            EXPECT_EQ(virtualKeyForDomKey(domKey), desktop)
                << "the browser's key \"" << domKey << "\" against the desktop's "
                << SDL_GetKeyName(key.sym) << " with modifiers 0x" << std::hex << state;
        }
    }
}

// Every key the desktop gives a code for is on the keyboard above, so a key added to
// the desktop alone cannot go unnoticed.
TEST(BrowserKeys, TheKeyboardHoldsEveryKeyTheDesktopKnows) {
    std::set<SDL_Keycode> described;
    for (const Key& key : fullKeyboard()) described.insert(key.sym);
    std::vector<SDL_Keycode> syms;
    for (SDL_Keycode sym = 0; sym < 128; ++sym) syms.push_back(sym);
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        syms.push_back(SDL_SCANCODE_TO_KEYCODE(scancode));
    for (const SDL_Keycode sym : syms) {
        for (const uint16_t state : kStates) {
            if (desktopCode(sym, state) == 0) continue;
            EXPECT_TRUE(described.contains(sym))
                << SDL_GetKeyName(sym) << " has a code on the desktop but is not described";
        }
    }
}

}  // namespace
}  // namespace quarn
