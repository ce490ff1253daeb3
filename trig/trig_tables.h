#pragma once
// Sine and cosine scaled by 256 and truncated, 2048 entries for a full turn. An
// angle a, in 1/256 turns, is looked up at entry 8*a.

#include <array>
#include <cstdint>

namespace quarn {

inline constexpr int32_t kTrigEntries = 2048;

inline std::array<int32_t, kTrigEntries> cosTable{};
inline std::array<int32_t, kTrigEntries> sinTable{};

void buildTrigTables();

}  // namespace quarn
