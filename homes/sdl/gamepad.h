#pragma once
// Game pads through SDL's game controller API, named in the pad scheme's terms for
// the game's input rules. Pads plugged in while the game runs work at once; an
// unplugged pad lets go of everything it held.

#include <SDL.h>

#include <map>

#include "core/game_input.h"

namespace quarn {

class Gamepads {
public:
    explicit Gamepads(GameInput& input) : input_(input) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles the game controller events, opening and closing pads; false for other
    // events.
    bool handle(const SDL_Event& event);

private:
    void added(int deviceIndex);
    void removed(SDL_JoystickID pad);

    GameInput& input_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace quarn
