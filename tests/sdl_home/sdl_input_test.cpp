// The desktop home's message loop fed with SDL's own events under the dummy video
// driver: it hands keys, focus and modifiers to the game's input rules unchanged.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "homes/sdl/sdl_application.h"
#include "support/recording_loop_client.h"

namespace quarn {
namespace {

using Events = std::vector<std::string>;

void pushKey(uint32_t type, SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

void pushWindowEvent(uint8_t windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

TEST(SdlInput, TheLoopFeedsKeysFocusAndModifiersToTheGamesRules) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    const auto home = SdlApplication::initialise("Quarn", error);
    ASSERT_TRUE(home) << error;

    pushKey(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s, KMOD_NONE);  // before the focus: nothing
    pushKey(SDL_KEYUP, SDL_SCANCODE_S, SDLK_s, KMOD_NONE);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL);  // Ctrl at the press
    pushKey(SDL_KEYUP, SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT);     // Alt at the release
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_SHIFT);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // lets go of A
    pushKey(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, KMOD_SHIFT);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d, KMOD_NONE);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // a hidden window lets go too
    pushQuit();

    testing::RecordingLoopClient game;
    ASSERT_TRUE(home->run(game, error)) << error;
    EXPECT_EQ(game.take(), (Events{"+Up", "-Up", "+A", "-A", "+D", "-D"}));
    EXPECT_FALSE(game.active);
}

// The window the home opened: SDL has no list of windows, but numbers them.
SDL_Window* windowTitled(const char* title) {
    for (uint32_t id = 1; id < 64; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && std::string(SDL_GetWindowTitle(window)) == title) return window;
    }
    return nullptr;
}

TEST(SdlInput, F11LeavesFullScreenAndNeverReachesTheGame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    const auto home = SdlApplication::initialise("Quarn", error);
    ASSERT_TRUE(home) << error;

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
    pushKey(SDL_KEYUP, SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
    pushKey(SDL_KEYUP, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE);
    pushQuit();

    testing::RecordingLoopClient game;
    ASSERT_TRUE(home->run(game, error)) << error;
    EXPECT_EQ(game.take(), (Events{"+Up", "-Up"}));
    SDL_Window* window = windowTitled("Quarn");
    ASSERT_TRUE(window);
    // The dummy driver keeps no frame and no resizing; the test under X sees those.
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) << "still full screen";
}

}  // namespace
}  // namespace quarn
