#pragma once
// The keys the game knows, by their virtual-key codes, and the one table of their
// names that key scripts, the soak run and the fuzzers share.

#include <array>
#include <cstdint>
#include <string_view>

namespace quarn {

inline constexpr uint16_t VK_RETURN = 13;
inline constexpr uint16_t VK_LEFT = 37;
inline constexpr uint16_t VK_UP = 38;
inline constexpr uint16_t VK_RIGHT = 39;
inline constexpr uint16_t VK_DOWN = 40;
inline constexpr uint16_t VK_A = 65;
inline constexpr uint16_t VK_D = 68;
inline constexpr uint16_t VK_S = 83;

struct GameKey {
    std::string_view name;
    uint16_t code;
};

inline constexpr std::array<GameKey, 8> kGameKeys{{
    {"Enter", VK_RETURN},
    {"S", VK_S},
    {"Up", VK_UP},
    {"Down", VK_DOWN},
    {"Left", VK_LEFT},
    {"Right", VK_RIGHT},
    {"A", VK_A},
    {"D", VK_D},
}};

}  // namespace quarn
