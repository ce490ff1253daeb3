#include "platform/sdl/sdl_application.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/back_surface.h"
#include "platform/clock_source.h"
#include "platform/colour.h"
#include "platform/sdl/error_box.h"
#include "platform/sdl/virtual_keys.h"

namespace quarn {

namespace {

// Every RGB565 value as ARGB8888, so the present converts a frame with one look-up
// per pixel into a format the renderer takes natively.
const std::array<uint32_t, 65536>& widenTable() {
    static const auto table = [] {
        std::array<uint32_t, 65536> t{};
        for (uint32_t p = 0; p < t.size(); ++p) {
            const Rgb888 c = widen565(static_cast<Pixel>(p));
            t[p] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
        return t;
    }();
    return table;
}

void installSystemClock() {
    systemClock.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
        return frequency > 0;
    };
    systemClock.queryPerformanceCounter = [] {
        return static_cast<int64_t>(SDL_GetPerformanceCounter());
    };
    systemClock.timeGetTime = [] { return static_cast<uint32_t>(SDL_GetTicks()); };
}

}  // namespace

struct SdlApplication::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;     // the 640x480 frame, sampled nearest
    SDL_Texture* upscaled = nullptr;  // the frame at a whole multiple, sampled smoothly
    int upscaleFactor = 0;

    ~Window() {
        if (upscaled) SDL_DestroyTexture(upscaled);
        if (frame) SDL_DestroyTexture(frame);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    bool open(const char* title, std::string& error) {
        // Made as large as the desktop from the start, so that the window covers the
        // screen even where no window manager carries out the full-screen request.
        SDL_Rect desktop{0, 0, kSurfaceWidth, kSurfaceHeight};
        SDL_GetDisplayBounds(0, &desktop);
        window = SDL_CreateWindow(title, desktop.x, desktop.y, desktop.w, desktop.h,
                                  SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer)
            frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kSurfaceWidth, kSurfaceHeight);
        if (!frame) {
            error = std::string("cannot open the game window: ") + SDL_GetError();
            return false;
        }
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
        SDL_ShowCursor(SDL_DISABLE);
        return true;
    }

    // Sharp scaling: nearest-neighbour up to the largest whole factor that fits, then
    // smoothly to the final size, so pixels stay crisp on large screens.
    SDL_Texture* scaledFrame(int outputWidth, int outputHeight) {
        const int factor =
            std::max(1, std::min(outputWidth / kSurfaceWidth, outputHeight / kSurfaceHeight));
        if (factor == 1 || !SDL_RenderTargetSupported(renderer)) return frame;
        if (factor != upscaleFactor) {
            if (upscaled) SDL_DestroyTexture(upscaled);
            upscaled =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kSurfaceWidth * factor, kSurfaceHeight * factor);
            upscaleFactor = upscaled ? factor : 0;
            if (!upscaled) return frame;
            SDL_SetTextureScaleMode(upscaled, SDL_ScaleModeLinear);
        }
        SDL_SetRenderTarget(renderer, upscaled);
        SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        return upscaled;
    }

    void present(const BackSurface& surface) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(frame, nullptr, &pixels, &pitch) != 0) return;
        const auto& widen = widenTable();
        for (int y = 0; y < kSurfaceHeight; ++y) {
            const Pixel* source = surface.pixels() + y * kSurfaceWidth;
            auto* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < kSurfaceWidth; ++x) target[x] = widen[source[x]];
        }
        SDL_UnlockTexture(frame);

        int outputWidth = kSurfaceWidth, outputHeight = kSurfaceHeight;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        SDL_Texture* scaled = scaledFrame(outputWidth, outputHeight);
        // The whole frame with its aspect kept, bars at the sides.
        const double scale = std::min(static_cast<double>(outputWidth) / kSurfaceWidth,
                                      static_cast<double>(outputHeight) / kSurfaceHeight);
        SDL_Rect target;
        target.w = static_cast<int>(kSurfaceWidth * scale + 0.5);
        target.h = static_cast<int>(kSurfaceHeight * scale + 0.5);
        target.x = (outputWidth - target.w) / 2;
        target.y = (outputHeight - target.h) / 2;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, scaled, nullptr, &target);
        SDL_RenderPresent(renderer);
    }
};

namespace {

// Without a display SDL would fall back to its offscreen driver and the game would
// run unseen; only a driver the user asks for by name may be one without a screen.
bool displayAvailable(std::string& error) {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested && *requested) return true;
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
    installSystemClock();
    return std::unique_ptr<SdlApplication>(new SdlApplication(title));
}

void SdlApplication::showErrorReport(const std::string& line) const {
    std::fprintf(stderr, "%s\n", line.c_str());
    showErrorBox(title_, line);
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
    auto window = std::make_unique<Window>();
    if (!window->open(title_, error)) return false;
    window_ = std::move(window);
    game.setActive(true);

    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    return true;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) game.setActive(false);
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) game.setActive(true);
                    break;
                case SDL_KEYDOWN:
                    // Alt+F4 closes the game where no window manager does it.
                    if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT))
                        return true;
                    if (const uint16_t key = virtualKeyFor(event.key.keysym.sym)) game.keyDown(key);
                    break;
                case SDL_KEYUP:
                    if (const uint16_t key = virtualKeyFor(event.key.keysym.sym)) game.keyUp(key);
                    break;
                default:
                    break;
            }
        }
        if (!game.idle(SDL_GetTicks())) {
            // Nothing due: wait briefly for the next event instead of spinning.
            SDL_WaitEventTimeout(nullptr, game.ticking() ? 1 : 50);
        }
    }
}

}  // namespace quarn
