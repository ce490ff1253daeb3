#pragma once
// The game's keys: each key's name, its virtual-key code and the held-key flag it
// sets (Enter sets none; each press lowers the ground colour instead). The key
// handlers, the simulator's key scripts, the soak run and the fuzzers share it.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/virtual_key_codes.h"
#include "form/control_flags.h"

namespace quarn {

struct GameKey {
    std::string_view name;
    uint16_t code;
    bool ControlFlags::*held;
};

inline constexpr std::array<GameKey, 8> kGameKeys{{
    {"Enter", VK_RETURN, nullptr},
    {"S", VK_S, &ControlFlags::keyFire},
    {"Up", VK_UP, &ControlFlags::keyUp},
    {"Down", VK_DOWN, &ControlFlags::keyDown},
    {"Left", VK_LEFT, &ControlFlags::keyLeft},
    {"Right", VK_RIGHT, &ControlFlags::keyRight},
    {"A", VK_A, &ControlFlags::keyA},
    {"D", VK_D, &ControlFlags::keyD},
}};

}  // namespace quarn
