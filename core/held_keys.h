#pragma once
// Keys that several inputs can hold at once (a key of the keyboard and a button of
// a pad giving the same virtual-key code, or two buttons of a pad): the game sees
// a key go up only when the last input holding it lets go, so it cannot tell one
// input from another.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/loop_client.h"

namespace quarn {

class HeldKeys {
public:
    explicit HeldKeys(LoopClient& client) : game_(client) {}

    // The input `holder` (any number that names one physical key or button) presses
    // the key: the game gets its key-down every time, repeats included.
    void press(uint32_t holder, uint16_t virtualKey);
    // The input lets go of whatever key it holds.
    void release(uint32_t holder);
    // Every input from `first` to `last` lets go, as when a pad is unplugged.
    void releaseRange(uint32_t first, uint32_t last);

private:
    struct Hold {
        uint32_t holder;
        uint16_t virtualKey;
    };
    void releaseAt(std::size_t index);

    LoopClient& game_;
    std::vector<Hold> holds_;
};

}  // namespace quarn
