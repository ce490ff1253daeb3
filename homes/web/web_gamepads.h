#pragma once
// Game pads through the browser's Gamepad API, polled once an animation frame and
// named for the game's input rules: the changes since the last frame become
// presses and releases, and a pad that is gone lets go of everything it held.

#include <array>
#include <vector>

#include "core/game_input.h"
#include "homes/web/web_keys.h"

struct EmscriptenGamepadEvent;

namespace quarn {

class WebGamepads {
public:
    // The rules the pads go to; null while no game runs. Pads seen before are
    // forgotten, so that buttons still held press again.
    void setInput(GameInput* input);
    void poll();

private:
    // What the last poll saw of one pad.
    struct PadSeen {
        bool connected = false;
        std::array<bool, kPadButtons> buttons{};
    };
    void pollPad(uint32_t index, const EmscriptenGamepadEvent* pad);

    GameInput* input_ = nullptr;
    std::vector<PadSeen> pads_;
};

}  // namespace quarn
