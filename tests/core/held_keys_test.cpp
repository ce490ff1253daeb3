/*
 * Presses and releases numbered inputs on a HeldKeys and compares the key events the game gets.
 * Presses are passed on, repeats included, but a release reaches the game only when no other input
 * holds the same key.
 */
#include "core/held_keys.h"

#include <gtest/gtest.h>

#include "support/recording_loop_client.h"

namespace quarn {
namespace {

using Events = std::vector<std::string>;

TEST(HeldKeys, AKeyGoesUpOnlyWhenTheLastInputHoldingItLetsGo) {
    testing::RecordingLoopClient game;
    HeldKeys keys(game);
    keys.press(1, VK_UP);  // the keyboard's arrow
    keys.press(2, VK_UP);  // the pad's d-pad
    keys.release(1);
    EXPECT_EQ(game.take(), (Events{"+Up", "+Up"}));
    keys.release(2);
    EXPECT_EQ(game.take(), (Events{"-Up"}));
}

TEST(HeldKeys, RepeatsReachTheGameAndOneReleaseEndsThem) {
    testing::RecordingLoopClient game;
    HeldKeys keys(game);
    keys.press(7, VK_RETURN);
    keys.press(7, VK_RETURN);
    keys.release(7);
    keys.release(7);  // nothing held any more
    EXPECT_EQ(game.take(), (Events{"+Enter", "+Enter", "-Enter"}));
}

TEST(HeldKeys, AnInputThatChangesItsKeyLetsGoOfTheOldOne) {
    testing::RecordingLoopClient game;
    HeldKeys keys(game);
    keys.press(3, VK_LEFT);  // a stick flicked from left to right
    // Input 3 holds one key at a time: the old key goes up before the new one goes down, and the
    // later release is for VK_RIGHT.
    keys.press(3, VK_RIGHT);
    keys.release(3);
    EXPECT_EQ(game.take(), (Events{"+Left", "-Left", "+Right", "-Right"}));
}

TEST(HeldKeys, ARangeOfInputsLetsGoTogetherLeavingOthersHeld) {
    testing::RecordingLoopClient game;
    HeldKeys keys(game);
    keys.press(5, VK_S);
    keys.press(100, VK_S);
    keys.press(101, VK_A);
    keys.press(102, VK_D);
    game.take();
    // Both ends of the range count. S stays down because input 5 still holds it.
    keys.releaseRange(100, 101);
    EXPECT_EQ(game.take(), (Events{"-A"}));
    keys.release(5);
    keys.release(102);
    EXPECT_EQ(game.take(), (Events{"-S", "-D"}));
}

}  // namespace
}  // namespace quarn
