/*
 * Keeps at most one hold per holder and passes key events on to the game; both release paths and a
 * change of key go through releaseAt, which decides whether a key-up is due.
 */
#include "core/held_keys.h"

#include <algorithm>

namespace quarn {

void HeldKeys::press(uint32_t holder, uint16_t virtualKey) {
    const auto held = std::find_if(holds_.begin(), holds_.end(),
                                   [holder](const Hold& h) { return h.holder == holder; });
    if (held == holds_.end()) {
        holds_.push_back({holder, virtualKey});
    } else if (held->virtualKey != virtualKey) {
        // The old key goes up before the new one goes down, unless another holder still has it.
        releaseAt(static_cast<std::size_t>(held - holds_.begin()));
        holds_.push_back({holder, virtualKey});
    }
    game_.keyDown(virtualKey);
}

void HeldKeys::release(uint32_t holder) {
    releaseRange(holder, holder);
}

void HeldKeys::releaseRange(uint32_t first, uint32_t last) {
    // Runs backwards because releaseAt erases the entry, which shifts only those already visited.
    for (std::size_t i = holds_.size(); i-- > 0;)
        if (holds_[i].holder >= first && holds_[i].holder <= last) releaseAt(i);
}

void HeldKeys::releaseAt(std::size_t index) {
    const uint16_t key = holds_[index].virtualKey;
    // Erased before the search, or this hold would count as still holding the key.
    holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(index));
    const bool stillHeld = std::any_of(holds_.begin(), holds_.end(),
                                       [key](const Hold& h) { return h.virtualKey == key; });
    if (!stillHeld) game_.keyUp(key);
}

}  // namespace quarn
