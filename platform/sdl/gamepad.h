#pragma once
// Game pads through SDL's game controller API, as keys: the d-pad and the left
// stick are the arrow keys, the shoulder buttons turn the turret (left A, right D),
// the south button fires (S) and Start is Enter. Pads plugged in while the game
// runs work at once; an unplugged pad lets go of everything it held.

#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/held_keys.h"

namespace quarn {

class Gamepads {
public:
    explicit Gamepads(HeldKeys& keys) : keys_(keys) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles the game controller events, opening and closing pads; false for other
    // events.
    bool handle(const SDL_Event& event);

private:
    struct Pad {
        SDL_GameController* controller;
        int8_t stickX, stickY;  // -1, 0 or 1: the arrow the stick holds on that axis
    };
    void added(int deviceIndex);
    void removed(SDL_JoystickID pad);
    void button(SDL_JoystickID pad, uint8_t button, bool down);
    void axis(SDL_JoystickID pad, uint8_t axis, int16_t value);

    HeldKeys& keys_;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace quarn
