/*
 * Calls the form's key handlers directly and checks what they change in the game state. The
 * control keys set a flag on key-down and clear it on key-up, while Enter counts the ground colour
 * down and other keys leave both alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "form/game_state.h"
#include "shell/main_form.h"
#include "shell/start_up.h"
#include "support/game_fixture.h"

namespace quarn {
namespace {

using KeyHandlers = testing::BasicGameFixture<TMainForm, resetGameState>;

struct KeyCase {
    uint16_t key;
    // A pointer to the member, so the same case can pick its flag in the game's flags and in the
    // expected ones.
    bool ControlFlags::*flag;
};

const KeyCase kFlagKeys[] = {
    {VK_S, &ControlFlags::keyFire},      {VK_DOWN, &ControlFlags::keyDown},
    {VK_UP, &ControlFlags::keyUp},       {VK_LEFT, &ControlFlags::keyLeft},
    {VK_RIGHT, &ControlFlags::keyRight}, {VK_D, &ControlFlags::keyD},
    {VK_A, &ControlFlags::keyA},
};

TEST_F(KeyHandlers, EachKeySetsAndClearsOnlyItsOwnFlag) {
    for (const KeyCase& c : kFlagKeys) {
        game.controlFlags = ControlFlags{};
        form().FormKeyDown(c.key);
        ControlFlags expected{};
        expected.*c.flag = true;
        // Comparing the whole struct also catches a second flag set by mistake, including one
        // added later.
        EXPECT_EQ(std::memcmp(&game.controlFlags, &expected, sizeof expected), 0) << c.key;
        form().FormKeyUp(c.key);
        EXPECT_FALSE(game.controlFlags.*c.flag) << c.key;
    }
}

TEST_F(KeyHandlers, OppositeKeysAreBothHeldAndAKeyUpWithoutKeyDownJustClears) {
    form().FormKeyDown(VK_UP);
    form().FormKeyDown(VK_DOWN);
    EXPECT_TRUE(game.controlFlags.keyUp && game.controlFlags.keyDown);
    // Left was never pressed here; its key-up must be harmless.
    form().FormKeyUp(VK_LEFT);
    EXPECT_FALSE(game.controlFlags.keyLeft);
}

TEST_F(KeyHandlers, EnterLowersTheGroundColourOnEveryKeyDownAndWraps) {
    game.level.GF = 0x8000;
    form().FormKeyDown(VK_RETURN);
    form().FormKeyDown(VK_RETURN);  // auto-repeat counts like any key-down
    form().FormKeyUp(VK_RETURN);
    // Two key-downs take 0x8000 to 0x7FFE, and the key-up takes nothing off.
    EXPECT_EQ(game.level.GF, 0x7FFE);
    game.level.GF = 0;
    form().FormKeyDown(VK_RETURN);
    EXPECT_EQ(game.level.GF, -1);
    // The colour does not stop at zero or at the smallest value. Plain signed subtraction is
    // undefined at this point in C++, so the handler has to wrap on purpose.
    game.level.GF = INT32_MIN;
    form().FormKeyDown(VK_RETURN);
    EXPECT_EQ(game.level.GF, INT32_MAX);
}

TEST_F(KeyHandlers, OtherKeysChangeNothing) {
    // Any value other than the starting one would show a key wrongly treated as Enter.
    game.level.GF = 5;
    for (uint16_t key : {uint16_t{0}, uint16_t{16}, uint16_t{17}, uint16_t{32}, uint16_t{97},
                         uint16_t{115}, uint16_t{0xFFFF}}) {
        form().FormKeyDown(key);
        form().FormKeyUp(key);
    }
    const ControlFlags none{};
    EXPECT_EQ(std::memcmp(&game.controlFlags, &none, sizeof none), 0);
    EXPECT_EQ(game.level.GF, 5);
}

}  // namespace
}  // namespace quarn
