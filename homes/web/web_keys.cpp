/*
 * Maps the browser's key names and button indices to the game's own codes by fixed tables.
 */
#include "homes/web/web_keys.h"

#include "core/virtual_key_codes.h"

namespace quarn {

uint16_t virtualKeyForDomKey(std::string_view key) {
    struct DomKey {
        std::string_view key;
        uint16_t code;
    };
    // Names are compared exactly, and the browser sends "A" instead of "a" under Shift or Caps
    // Lock, so letters need both entries.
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

// Takes any index: 0 gives South, while 1 or a number past the last button falls through to Other.
PadButton padButtonForStandardIndex(int button) {
    switch (button) {
        case 0:
            return PadButton::South;
        case 4:
            return PadButton::LeftShoulder;
        case 5:
            return PadButton::RightShoulder;
        case 9:
            return PadButton::Start;
        case 12:
            return PadButton::DpadUp;
        case 13:
            return PadButton::DpadDown;
        case 14:
            return PadButton::DpadLeft;
        case 15:
            return PadButton::DpadRight;
        default:
            return PadButton::Other;
    }
}

}  // namespace quarn
