/*
 * Plays a virtual SDL joystick against the gamepad code and checks which key events reach the
 * game. A VirtualPad changes its buttons and axes, SDL turns that into events, and pump() hands
 * them to the Gamepads, which feed the GameInput that reports to the recording client. SDL is
 * started once for the suite, so its event queue outlives a test, while the pads and the input are
 * built anew. The tests pump once after plugging in, so that later pumps return what their own
 * presses caused.
 */
#include "homes/sdl/gamepad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/virtual_key_codes.h"
#include "support/recording_loop_client.h"

namespace quarn {
namespace {

using Events = std::vector<std::string>;

// SDL's virtual joystick as a pad: with the game controller type and no masks, its
// buttons and axes are numbered as SDL's game controller buttons and axes.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        // SDL returns an index into its device list, negative on failure. Indices shift as devices
        // come and go, so the pad is opened at once; joystick_ stays null if either step fails.
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Tests assert this first, because button() and axis() hand joystick_ to SDL without a check.
    bool plugged() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, int16_t value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, value);
    }
    void unplug() {
        // The destructor calls this again after a test has unplugged the pad itself.
        if (!joystick_) return;
        // The instance id must be read before closing, which gives up the handle. Detaching wants
        // a device index instead, so the loop below looks the id up in the current list.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before SDL_Init, which chooses the video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    // Hands every pending event to the pads, as the game's loop does.
    Events pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) pads.handle(event);
        return game.take();
    }

    void SetUp() override { input.setFocused(true); }

    // The order of these three matters: input is built on game and pads on input, and they are
    // destroyed in reverse.
    testing::RecordingLoopClient game;
    GameInput input{game};
    Gamepads pads{input};
};

TEST_F(GamepadTest, ButtonsGiveTheGamesKeys) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    pump();
    struct Case {
        SDL_GameControllerButton button;
        const char* key;  // null: no key
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "A"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "D"},
        {SDL_CONTROLLER_BUTTON_A, "S"},
        {SDL_CONTROLLER_BUTTON_START, "Enter"},
        {SDL_CONTROLLER_BUTTON_B, nullptr},
        {SDL_CONTROLLER_BUTTON_BACK, nullptr},
    };
    for (const Case& c : cases) {
        // A virtual pad's state becomes events when SDL is pumped, so a press and release without
        // a pump between them would go unseen.
        pad.button(c.button, true);
        const Events down = pump();
        pad.button(c.button, false);
        const Events up = pump();
        const std::string name = SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(down, c.key ? Events{std::string("+") + c.key} : Events{}) << name;
        EXPECT_EQ(up, c.key ? Events{std::string("-") + c.key} : Events{}) << name;
    }
}

TEST_F(GamepadTest, TheLeftStickIsTheArrowsPastADeadZoneWithoutChatter) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    pump();
    // The steps build on each other, since the stick stays where the last one left it. From rest
    // 12000 gives nothing, yet after 20000 has pressed Right the same 12000 keeps it held, and
    // 9000 lets go. The press point thus lies above the release point.
    const struct {
        SDL_GameControllerAxis axis;
        int16_t value;
        Events expected;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {"+Right"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // back under the press point: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 17000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 9000, {"-Right"}},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, {"+Left"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {"-Left", "+Right"}},  // flicked across
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, {"+Up"}},
        {SDL_CONTROLLER_AXIS_LEFTY, 20000, {"-Up", "+Down"}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, {}},  // the right stick does nothing
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {"-Down"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {"-Right"}},
    };
    for (const auto& step : steps) {
        pad.axis(step.axis, step.value);
        EXPECT_EQ(pump(), step.expected)
            << SDL_GameControllerGetStringForAxis(step.axis) << " at " << step.value;
    }
}

TEST_F(GamepadTest, AKeyHeldByKeyboardAndPadStaysDownUntilBothLetGo) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    pump();
    input.keyDown(SDL_SCANCODE_UP, VK_UP, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // All three sources report their press, but the key goes up just once, after the last of them
    // has let go.
    EXPECT_EQ(pump(), (Events{"+Up", "+Up", "+Up"}));
    input.keyUp(SDL_SCANCODE_UP, VK_UP, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_EQ(pump(), Events{});
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(pump(), Events{"-Up"});
}

TEST_F(GamepadTest, APadPluggedInWhilePlayingWorksAndUnpluggedLetsGo) {
    // Clears events an earlier test's pad may have left in SDL's queue.
    pump();
    VirtualPad pad;  // plugged in after the game started
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    pump();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_EQ(pump(), (Events{"+S", "+D"}));
    pad.unplug();
    Events released = pump();
    // The order in which held keys are released is not part of the rule, so it is sorted away.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (Events{"-D", "-S"}));
}

}  // namespace
}  // namespace quarn
