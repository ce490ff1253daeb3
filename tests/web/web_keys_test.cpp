#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/game_keys.h"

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

struct PadCase {
    const char* what;
    PadState pad;
    std::vector<uint16_t> keys;
};

PadState with(void (*set)(PadState&)) {
    PadState pad;
    set(pad);
    return pad;
}

TEST(PadKeys, ButtonsAndStickAsOnTheDesktop) {
    const PadCase cases[] = {
        {"nothing", PadState{}, {}},
        {"d-pad up", with([](PadState& p) { p.dpadUp = true; }), {VK_UP}},
        {"d-pad down", with([](PadState& p) { p.dpadDown = true; }), {VK_DOWN}},
        {"d-pad left", with([](PadState& p) { p.dpadLeft = true; }), {VK_LEFT}},
        {"d-pad right", with([](PadState& p) { p.dpadRight = true; }), {VK_RIGHT}},
        {"left shoulder", with([](PadState& p) { p.leftShoulder = true; }), {VK_A}},
        {"right shoulder", with([](PadState& p) { p.rightShoulder = true; }), {VK_D}},
        {"south button", with([](PadState& p) { p.south = true; }), {VK_S}},
        {"start", with([](PadState& p) { p.start = true; }), {VK_RETURN}},
        {"stick up left", with([](PadState& p) { p.stickX = p.stickY = -0.9; }), {VK_UP, VK_LEFT}},
        {"stick down right",
         with([](PadState& p) { p.stickX = p.stickY = 0.9; }),
         {VK_DOWN, VK_RIGHT}},
        {"stick and d-pad on one arrow",
         with([](PadState& p) {
             p.stickY = -1.0;
             p.dpadUp = true;
         }),
         {VK_UP}},
    };
    for (const PadCase& c : cases) EXPECT_EQ(virtualKeysHeldByPad(c.pad), c.keys) << c.what;
}

TEST(PadKeys, StickInsideTheDeadZonePushesNothing) {
    for (const double travel : {-kStickDeadZone, -0.2, 0.0, 0.3, kStickDeadZone}) {
        PadState pad;
        pad.stickX = travel;
        pad.stickY = travel;
        EXPECT_TRUE(virtualKeysHeldByPad(pad).empty()) << travel;
    }
}

}  // namespace
}  // namespace quarn
