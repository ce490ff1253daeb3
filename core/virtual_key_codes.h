#pragma once
// Virtual-key codes of the keys the game knows: a home turns its own key events
// into these before the key handlers see them.

#include <cstdint>

namespace quarn {

inline constexpr uint16_t VK_RETURN = 13;
inline constexpr uint16_t VK_LEFT = 37;
inline constexpr uint16_t VK_UP = 38;
inline constexpr uint16_t VK_RIGHT = 39;
inline constexpr uint16_t VK_DOWN = 40;
inline constexpr uint16_t VK_A = 65;
inline constexpr uint16_t VK_D = 68;
inline constexpr uint16_t VK_S = 83;

}  // namespace quarn
