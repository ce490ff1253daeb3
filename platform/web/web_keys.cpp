/*
 * Turns browser key names and pad button numbers into virtual-key codes, through a fixed table and
 * a switch. Neither function keeps state between calls, and both answer 0 when nothing matches, so
 * a caller has to test for 0 before passing the code on.
 */
#include "platform/web/web_keys.h"

#include "platform/virtual_key_codes.h"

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
    // The comparison is exact and minds the case, so a letter needs a row for each case: "a" and
    // "A" both give VK_A.
    for (const DomKey& domKey : kDomKeys)
        if (domKey.key == key) return domKey.code;
    return 0;
}

uint16_t virtualKeyForPadButton(int button) {
    switch (button) {
        case 0:  // south: A, or Cross
            return VK_S;
        case 4:  // left shoulder
            return VK_A;
        case 5:  // right shoulder
            return VK_D;
        case 9:  // Start
            return VK_RETURN;
        case 12:
            return VK_UP;
        case 13:
            return VK_DOWN;
        case 14:
            return VK_LEFT;
        case 15:
            return VK_RIGHT;
        default:
            return 0;
    }
}

}  // namespace quarn
