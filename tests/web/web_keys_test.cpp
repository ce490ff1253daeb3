#include "homes/web/web_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/virtual_key_codes.h"

namespace quarn {
namespace {

TEST(DomKeys, GameKeysGiveTheDesktopCodes) {
    const std::pair<std::string, uint16_t> cases[] = {
        {"ArrowUp", VK_UP},
        {"ArrowDown", VK_DOWN},
        {"ArrowLeft", VK_LEFT},
        {"ArrowRight", VK_RIGHT},
        {"Enter", VK_RETURN},
        {"a", VK_A},
        {"A", VK_A},
        {"d", VK_D},
        {"D", VK_D},
        {"s", VK_S},
        {"S", VK_S},
    };
    for (const auto& [key, code] : cases) EXPECT_EQ(virtualKeyForDomKey(key), code) << key;
}

TEST(DomKeys, OtherKeysHaveNoCode) {
    // Keypad digits come as digits with Num Lock on; with it off they are arrows.
    for (const std::string key :
         {"", " ", "w", "Escape", "Tab", "Shift", "Control", "F5", "8", "Up", "enter", "ArrowUpX"})
        EXPECT_EQ(virtualKeyForDomKey(key), 0) << "'" << key << "'";
}

TEST(PadKeys, StandardButtonsAsOnTheDesktop) {
    // The browser's standard mapping: 0 south, 4 and 5 the shoulders, 9 Start,
    // 12 to 15 the d-pad up, down, left, right.
    const uint16_t expected[kPadButtons] = {
        VK_S, 0, 0, 0, VK_A, VK_D, 0, 0, 0, VK_RETURN, 0, 0, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 0,
    };
    for (int button = 0; button < kPadButtons; ++button)
        EXPECT_EQ(virtualKeyForPadButton(padButtonForStandardIndex(button)), expected[button])
            << "button " << button;
    EXPECT_EQ(padButtonForStandardIndex(-1), PadButton::Other);
    EXPECT_EQ(padButtonForStandardIndex(kPadButtons), PadButton::Other);
}

}  // namespace
}  // namespace quarn
