#pragma once
// One line of the simulator's trace: the game state after a tick, as JSON.

#include <cstdint>
#include <optional>
#include <string>

namespace quarn::sim {

// The error, when there is one, is the text of the error that ended the tick.
std::string traceLine(int64_t tick, const std::optional<std::string>& error);

}  // namespace quarn::sim
