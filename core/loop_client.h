#pragma once
// What a home's message loop drives: the game seen from below. The loop hands key
// events over as virtual-key codes and offers the game its idle time; the game
// answers whether a tick ran, whether it wants to tick at all and how long the loop
// may sleep until it does.

#include <cstdint>

#include "core/host_display.h"
#include "core/virtual_key_codes.h"

namespace quarn {

class LoopClient {
public:
    virtual ~LoopClient() = default;
    virtual void keyDown(uint16_t virtualKey) = 0;
    virtual void keyUp(uint16_t virtualKey) = 0;
    // Whether the game is the active application; the home reports focus changes.
    virtual void setActive(bool active) = 0;
    // Called from the loop's idle time with the millisecond counter; true when a
    // tick ran.
    virtual bool idle(uint32_t nowMs) = 0;
    // Whether ticks can run now; the loop waits for events longer while not.
    virtual bool ticking() const = 0;
    // The home tells what its display does, once the window is open.
    virtual void setHostDisplay(const HostDisplay& host) = 0;
    // How long the loop may wait before the next tick is due; 0 when one is due now.
    virtual int64_t microsecondsUntilTick() = 0;
};

}  // namespace quarn
