#include "platform/web/web_keys.h"

#include <utility>

#include "platform/game_keys.h"

namespace quarn {

uint16_t virtualKeyForDomKey(std::string_view key) {
    struct DomKey {
        std::string_view key;
        uint16_t code;
    };
    static constexpr DomKey kDomKeys[] = {
        {"Enter", VK_RETURN},
        {"ArrowLeft", VK_LEFT},
        {"ArrowUp", VK_UP},
        {"ArrowRight", VK_RIGHT},
        {"ArrowDown", VK_DOWN},
        {"a", VK_A},
        {"A", VK_A},
        {"d", VK_D},
        {"D", VK_D},
        {"s", VK_S},
        {"S", VK_S},
    };
    for (const DomKey& domKey : kDomKeys)
        if (domKey.key == key) return domKey.code;
    return 0;
}

std::vector<uint16_t> virtualKeysHeldByPad(const PadState& pad) {
    const std::pair<bool, uint16_t> buttons[] = {
        {pad.dpadUp || pad.stickY < -kStickDeadZone, VK_UP},
        {pad.dpadDown || pad.stickY > kStickDeadZone, VK_DOWN},
        {pad.dpadLeft || pad.stickX < -kStickDeadZone, VK_LEFT},
        {pad.dpadRight || pad.stickX > kStickDeadZone, VK_RIGHT},
        {pad.leftShoulder, VK_A},
        {pad.rightShoulder, VK_D},
        {pad.south, VK_S},
        {pad.start, VK_RETURN},
    };
    std::vector<uint16_t> keys;
    for (const auto& [held, code] : buttons)
        if (held) keys.push_back(code);
    return keys;
}

}  // namespace quarn
