#include "homes/sdl/sdl_application.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/back_surface.h"
#include "core/game_input.h"
#include "core/system_counters.h"
#include "homes/sdl/error_box.h"
#include "homes/sdl/game_window.h"
#include "homes/sdl/gamepad.h"
#include "homes/sdl/virtual_keys.h"

namespace quarn {

namespace {

void installSystemClock() {
    systemCounters.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
        return frequency > 0;
    };
    systemCounters.queryPerformanceCounter = [] {
        return static_cast<int64_t>(SDL_GetPerformanceCounter());
    };
    systemCounters.timeGetTime = [] { return static_cast<uint32_t>(SDL_GetTicks()); };
}

// Sleeps until the next tick is due, waking early for an event. Waiting for events
// has millisecond steps, so the last stretch is a plain sleep, which the system ends
// within some tens of microseconds.
void waitForTick(int64_t microseconds) {
    constexpr int64_t kPlainSleepBelow = 2000;
    if (microseconds <= 0) {
        // Due, but the frame timer's millisecond has not passed yet.
        SDL_WaitEventTimeout(nullptr, 1);
    } else if (microseconds >= kPlainSleepBelow) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(microseconds / 1000 - 1));
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
}

// The window's focus, and whether it is shown at all, make the game active.
void windowEvent(GameInput& input, uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.setFocused(event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            input.setVisible(true);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            input.setVisible(false);
            break;
        default:
            break;
    }
}

// A key holds under its scan code, so that it lets go of the code it pressed even
// when NumLock changed in between.
void keyEvent(GameInput& input, const SDL_KeyboardEvent& key) {
    const uint16_t code = virtualKeyFor(key.keysym);
    const bool shortcut = (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
    const auto physicalKey = static_cast<uint32_t>(key.keysym.scancode);
    if (key.type == SDL_KEYDOWN)
        input.keyDown(physicalKey, code, shortcut);
    else
        input.keyUp(physicalKey, code, shortcut);
}

// Whether this SDL draws through X11 or Wayland, whose displays are named in the
// environment; elsewhere (Windows) the system's own screen is always there.
bool drawsOnNamedDisplays() {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0) return true;
    }
    return false;
}

// Without a display SDL would fall back to its offscreen driver and the game would
// run unseen; only a driver the user asks for by name may be one without a screen.
bool displayAvailable(std::string& error) {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested && *requested) return true;
    if (!drawsOnNamedDisplays()) return true;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // An X display alone: don't let SDL try Wayland, which complains on stderr.
    if (!std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return true;
}

bool isScreenlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<SdlApplication> SdlApplication::initialise(const char* title, std::string& error) {
    if (!displayAvailable(error)) return nullptr;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (!(requested && *requested) && isScreenlessDriver(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        error = "no display available";
        return nullptr;
    }
    // Game pads are welcome but not needed: without them the keyboard plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    installSystemClock();
    return std::unique_ptr<SdlApplication>(new SdlApplication(title));
}

void SdlApplication::showErrorReport(const std::string& line) const {
    std::fprintf(stderr, "%s\n", line.c_str());
    if (!input_) {  // start-up: no key reaches the game yet
        showErrorBox(title_, line, {});
        return;
    }
    input_->reportOpened();
    showErrorBox(title_, line, [this](const SDL_KeyboardEvent& key) { keyEvent(*input_, key); });
    input_->reportClosed();
}

void SdlApplication::present(const BackSurface& surface) {
    if (window_) window_->present(surface);
}

SdlApplication::SdlApplication(const char* title) : title_(title) {}

SdlApplication::~SdlApplication() {
    window_.reset();
    SDL_Quit();
}

bool SdlApplication::run(LoopClient& game, std::string& error) {
    auto window = std::make_unique<GameWindow>();
    if (!window->open(title_, icon_, startsWindowed_, error)) return false;
    window_ = std::move(window);
    game.setHostDisplay(window_->hostDisplay());
    input_ = std::make_unique<GameInput>(game);
    GameInput& input = *input_;
    Gamepads pads(input);
    // Ticks wait for the focus, which the window may get before or after it shows.
    input.setFocused(window_->hasInputFocus());

    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    return true;
                case SDL_WINDOWEVENT:
                    windowEvent(input, event.window.event);
                    break;
                case SDL_KEYDOWN:
                    // Alt+F4 closes the game where no window manager does it.
                    if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT))
                        return true;
                    // F11 is the window's, not the game's; held down it switches once.
                    if (event.key.keysym.sym == SDLK_F11) {
                        if (!event.key.repeat) window_->toggleFullScreen();
                        break;
                    }
                    keyEvent(input, event.key);
                    break;
                case SDL_KEYUP:
                    if (event.key.keysym.sym != SDLK_F11) keyEvent(input, event.key);
                    break;
                default:
                    pads.handle(event);
                    break;
            }
        }
        if (game.idle(SDL_GetTicks())) continue;
        if (game.ticking()) {
            waitForTick(game.microsecondsUntilTick());
        } else {
            SDL_WaitEventTimeout(nullptr, 50);  // nothing to tick: wait for the focus
        }
    }
}

}  // namespace quarn
