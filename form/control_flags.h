#pragma once
// Held-key flags: written by the key handlers, read by the tick.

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
inline ControlFlags controlFlags;

}  // namespace quarn
