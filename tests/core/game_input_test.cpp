/*
 * Feeds raw input from keyboard, pads, touch and window state into a GameInput and checks which
 * key events and which active state reach a recording game. A table of scenarios does this step by
 * step; two further tests cover the time before the first focus and the return values. Several
 * inputs can hold the same key code: their presses are passed on, but the release only when the
 * last holder lets go. Losing the focus or being hidden releases what is held.
 */
#include "core/game_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/recording_loop_client.h"

namespace quarn {
namespace {

using Events = std::vector<std::string>;

constexpr uint32_t kUpKey = 111;  // the home's numbers for two physical keys
constexpr uint32_t kQKey = 24;

// One input and what has to come of it. An empty expected list is a check too: the game must get
// nothing, as when a key-up arrives after a lost focus has already let the key go.
struct Step {
    const char* what;
    std::function<void(GameInput&)> act;
    Events expected;  // the key events the game gets
    bool active;      // whether the game is then active
};

// Steps build on each other: a key held after one is still held in the next. A release is matched
// by the physical key, so keyUp(kUpKey, 0, false) gives -Up although its code is 0.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

void focus(GameInput& input) {
    input.setFocused(true);
}

// Each scenario starts with a game that has just got the focus.
const Scenario kScenarios[] = {
    {"modifiers change nothing for the game",
     {{"Ctrl held at the press",
       [](GameInput& in) { in.keyDown(kUpKey, VK_UP, true); },
       {"+Up"},
       true},
      {"released without Ctrl",
       [](GameInput& in) { in.keyUp(kUpKey, VK_UP, false); },
       {"-Up"},
       true},
      {"pressed without", [](GameInput& in) { in.keyDown(kUpKey, VK_UP, false); }, {"+Up"}, true},
      {"Alt held at the release",
       [](GameInput& in) { in.keyUp(kUpKey, VK_UP, true); },
       {"-Up"},
       true}}},
    {"a key let go while the layout changed still lets go",
     {{"pressed as Up", [](GameInput& in) { in.keyDown(kUpKey, VK_UP, false); }, {"+Up"}, true},
      {"released as no key", [](GameInput& in) { in.keyUp(kUpKey, 0, false); }, {"-Up"}, true}}},
    {"keys the game has no code for do nothing",
     {{"Q", [](GameInput& in) { in.keyDown(kQKey, 0, false); }, {}, true},
      {"Q let go", [](GameInput& in) { in.keyUp(kQKey, 0, false); }, {}, true}}},
    {"focus lost and regained while a key is held",
     {{"Up pressed", [](GameInput& in) { in.keyDown(kUpKey, VK_UP, false); }, {"+Up"}, true},
      {"focus lost", [](GameInput& in) { in.setFocused(false); }, {"-Up"}, false},
      {"a press without focus", [](GameInput& in) { in.keyDown(kUpKey, VK_UP, false); }, {}, false},
      {"focus back", [](GameInput& in) { in.setFocused(true); }, {}, true},
      {"the late key-up", [](GameInput& in) { in.keyUp(kUpKey, VK_UP, false); }, {}, true}}},
    {"a hidden window lets go as a lost focus does",
     {{"D pressed", [](GameInput& in) { in.keyDown(40, VK_D, false); }, {"+D"}, true},
      {"hidden", [](GameInput& in) { in.setVisible(false); }, {"-D"}, false},
      {"shown", [](GameInput& in) { in.setVisible(true); }, {}, true}}},
    {"a key let go while the report is up",
     {{"Up pressed", [](GameInput& in) { in.keyDown(kUpKey, VK_UP, false); }, {"+Up"}, true},
      {"report opens", [](GameInput& in) { in.reportOpened(); }, {}, true},
      {"Up let go", [](GameInput& in) { in.keyUp(kUpKey, VK_UP, false); }, {"-Up"}, true},
      {"Enter closes the report",
       [](GameInput& in) { in.keyDown(36, VK_RETURN, false); },
       {},
       true},
      {"report closed", [](GameInput& in) { in.reportClosed(); }, {}, true},
      {"Enter again", [](GameInput& in) { in.keyDown(36, VK_RETURN, false); }, {"+Enter"}, true}}},
    {"keyboard and pad holding the same code",
     {{"keyboard Up", [](GameInput& in) { in.keyDown(kUpKey, VK_UP, false); }, {"+Up"}, true},
      {"d-pad up", [](GameInput& in) { in.padButton(0, PadButton::DpadUp, true); }, {"+Up"}, true},
      {"stick up", [](GameInput& in) { in.padStick(0, StickAxis::Y, -1.0); }, {"+Up"}, true},
      {"keyboard lets go", [](GameInput& in) { in.keyUp(kUpKey, VK_UP, false); }, {}, true},
      {"d-pad lets go", [](GameInput& in) { in.padButton(0, PadButton::DpadUp, false); }, {}, true},
      {"stick back", [](GameInput& in) { in.padStick(0, StickAxis::Y, 0.0); }, {"-Up"}, true}}},
    {"a pad that is gone lets go of all it held",
     {{"south", [](GameInput& in) { in.padButton(3, PadButton::South, true); }, {"+S"}, true},
      {"stick left", [](GameInput& in) { in.padStick(3, StickAxis::X, -0.9); }, {"+Left"}, true},
      {"another pad's shoulder",
       [](GameInput& in) { in.padButton(4, PadButton::RightShoulder, true); },
       {"+D"},
       true},
      {"pad 3 gone", [](GameInput& in) { in.padGone(3); }, {"-Left", "-S"}, true}}},
    {"touch controls hold keys beside the keyboard",
     {{"Forward", [](GameInput& in) { in.touchControl(0, VK_UP, true); }, {"+Up"}, true},
      {"keyboard Up", [](GameInput& in) { in.keyDown(kUpKey, VK_UP, false); }, {"+Up"}, true},
      {"Fire", [](GameInput& in) { in.touchControl(6, VK_S, true); }, {"+S"}, true},
      {"touches cancelled", [](GameInput& in) { in.touchesCancelled(); }, {"-S"}, true},
      {"keyboard lets go", [](GameInput& in) { in.keyUp(kUpKey, VK_UP, false); }, {"-Up"}, true}}},
};

TEST(GameInput, HomesRawInputBecomesTheGamesKeysByOneSetOfRules) {
    for (const Scenario& scenario : kScenarios) {
        // The game is declared first so that it outlives the GameInput reporting to it. New
        // objects for each scenario keep held keys from leaking into the next.
        testing::RecordingLoopClient game;
        GameInput input(game);
        // Getting the focus must send no key event, or it would turn up in the first step's list.
        focus(input);
        for (const Step& step : scenario.steps) {
            step.act(input);
            // take() hands over the events since the last call, so a step is compared with its own
            // events only.
            std::vector<std::string> got = game.take();
            // Keys let go together may come in any order.
            if (got.size() > 1 && got.front()[0] == '-') std::sort(got.begin(), got.end());
            // A sorted list needs its expected events in sorted order as well, as in "-Left",
            // "-S". A list that begins with a press is compared in the order received.
            EXPECT_EQ(got, step.expected) << scenario.name << ": " << step.what;
            EXPECT_EQ(game.active, step.active) << scenario.name << ": " << step.what;
        }
    }
}

// A new GameInput starts inactive, and presses from keyboard and pad alike are dropped until it
// gets the focus.
TEST(GameInput, NothingCountsBeforeTheFirstFocus) {
    testing::RecordingLoopClient game;
    GameInput input(game);
    input.keyDown(kUpKey, VK_UP, false);
    input.padButton(0, PadButton::South, true);
    EXPECT_EQ(game.take(), Events{});
    EXPECT_FALSE(input.active());
}

// keyDown returns true when the home should keep the key from the system. That is separate from
// what the game gets: with a modifier held the answer is false, yet in the first scenario the game
// still receives +Up.
TEST(GameInput, TheHomeKeepsOnlyTheGamesOwnKeysFromTheSystem) {
    testing::RecordingLoopClient game;
    GameInput input(game);
    focus(input);
    EXPECT_TRUE(input.keyDown(kUpKey, VK_UP, false));  // the arrows never scroll a page
    EXPECT_FALSE(input.keyDown(kUpKey, VK_UP, true));  // Ctrl+Up may be the system's
    EXPECT_FALSE(input.keyDown(kQKey, 0, false));      // not the game's at all
    input.reportOpened();
    // While the report is open neither the press nor the release of Enter is claimed for the game.
    EXPECT_FALSE(input.keyDown(36, VK_RETURN, false));  // the report's button takes it
    EXPECT_FALSE(input.keyUp(36, VK_RETURN, false));
}

}  // namespace
}  // namespace quarn
