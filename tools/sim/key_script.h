#pragma once
// Key scripts for the simulator: "T down KEY" / "T up KEY", one event per line.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace quarn::sim {

struct KeyEvent {
    int64_t tick = 0;  // the event reaches the key handlers just before this tick
    bool down = false;
    uint16_t key = 0;  // virtual-key code
};

// Reads a whole script, in file order. A malformed line throws std::runtime_error
// naming its line number.
std::vector<KeyEvent> readKeyScript(std::istream& in);

}  // namespace quarn::sim
