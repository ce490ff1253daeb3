#pragma once
// Held-key flags: written by the key handlers, read by the tick. The game keeps
// them as game.controlFlags (form/game_state.h).

namespace quarn {

struct ControlFlags {
    bool keyRight = false;
    bool keyLeft = false;
    bool keyA = false;
    bool keyD = false;
    bool keyDown = false;
    bool keyUp = false;
    bool keyFire = false;
};

}  // namespace quarn
