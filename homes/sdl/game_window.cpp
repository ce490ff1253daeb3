#include "homes/sdl/game_window.h"

#include <algorithm>

#include "homes/sdl/renderer_kind.h"
#include "homes/sdl/widen_table.h"
#include "homes/sdl/window_size.h"

namespace quarn {

GameWindow::~GameWindow() {
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::open(const char* title, const WindowIcon& icon, bool windowed,
                      std::string& error) {
    // Made as large as the desktop from the start, so that the window covers the
    // screen even where no window manager carries out the full-screen request.
    // Hidden until it can be drawn into: making the renderer may replace the window
    // by one of another kind, and a window shown before that would take the keyboard
    // focus and lose it again, and with it any key pressed in between.
    SDL_Rect desktop{0, 0, kSurfaceWidth, kSurfaceHeight};
    SDL_GetDisplayBounds(0, &desktop);
    window_ =
        SDL_CreateWindow(title, desktop.x, desktop.y, desktop.w, desktop.h,
                         SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_ || !openRenderer(error)) {
        if (error.empty()) error = std::string("cannot open the game window: ") + SDL_GetError();
        return false;
    }
    setWindowIcon(window_, icon);  // on the window the renderer leaves
    if (windowed)
        showWindowed();
    else
        SDL_ShowCursor(SDL_DISABLE);
    SDL_ShowWindow(window_);
    // The keys go to the game, also when an error box at start-up took the focus
    // and, once closed, left it with no window (Windows, or X without a manager).
    SDL_RaiseWindow(window_);
    return true;
}

void GameWindow::toggleFullScreen() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)
        showWindowed();
    else
        showFullScreen();
}

// Back to covering the desktop, borderless and at its size first for an X screen
// without a window manager, which would not carry out the request.
void GameWindow::showFullScreen() {
    SDL_Rect desktop{0, 0, kSurfaceWidth, kSurfaceHeight};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop);
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, desktop.x, desktop.y);
    SDL_SetWindowSize(window_, desktop.w, desktop.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);
}

// A framed window the player can move and resize, centred on the screen it was on;
// the pointer shows, to reach the frame.
void GameWindow::showWindowed() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, kSurfaceWidth, kSurfaceHeight};
    SDL_GetDisplayUsableBounds(display, &usable);
    const WindowSize size = windowedSize(usable.w, usable.h);
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_ShowCursor(SDL_ENABLE);
}

bool GameWindow::openRenderer(std::string& error) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_ || rendersOnCpu(renderer_)) {
        // The window's own surface, shown without a renderer; SDL must not put a
        // renderer of its own behind it either.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window_)) return true;
        error = std::string("cannot draw into the game window: ") + SDL_GetError();
        return false;
    }
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kSurfaceWidth, kSurfaceHeight);
    return frame_ != nullptr;
}

bool GameWindow::hasInputFocus() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

HostDisplay GameWindow::hostDisplay() const {
    HostDisplay host;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0)
        host.refreshHz = mode.refresh_rate;
    SDL_RendererInfo info;
    host.presentWaitsForVBlank = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                                 (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return host;
}

void GameWindow::present(const BackSurface& surface) {
    if (renderer_) {
        presentOnGpu(surface);
    } else {
        presentOnCpu(surface);
    }
}

void GameWindow::presentOnCpu(const BackSurface& surface) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || SDL_LockSurface(target) != 0) return;
    const bool argb = target->format->format == SDL_PIXELFORMAT_RGB888 ||
                      target->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (argb) {
        scaler_.show(surface.pixels(), {static_cast<uint32_t*>(target->pixels), target->w,
                                        target->h, target->pitch / 4});
    } else {
        converted_.resize(static_cast<size_t>(target->w) * target->h);
        scaler_.show(surface.pixels(), {converted_.data(), target->w, target->h, target->w});
        SDL_ConvertPixels(target->w, target->h, SDL_PIXELFORMAT_ARGB8888, converted_.data(),
                          target->w * 4, target->format->format, target->pixels, target->pitch);
    }
    SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(window_);
}

// Sharp scaling: nearest-neighbour up to the largest whole factor that fits, then
// smoothly to the final size, so pixels stay crisp on large screens.
SDL_Texture* GameWindow::scaledFrame(int factor) {
    const bool upscale = factor > 1 && SDL_RenderTargetSupported(renderer_);
    // Drawn straight to the window the frame is the one that is scaled smoothly.
    SDL_SetTextureScaleMode(frame_, upscale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (!upscale) return frame_;
    if (factor != upscaleFactor_) {
        if (upscaled_) SDL_DestroyTexture(upscaled_);
        upscaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      kSurfaceWidth * factor, kSurfaceHeight * factor);
        upscaleFactor_ = upscaled_ ? factor : 0;
        if (!upscaled_) {
            SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
            return frame_;
        }
        SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(renderer_, upscaled_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return upscaled_;
}

void GameWindow::presentOnGpu(const BackSurface& surface) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) return;
    widenFrame(surface, pixels, pitch);
    SDL_UnlockTexture(frame_);

    int outputWidth = kSurfaceWidth, outputHeight = kSurfaceHeight;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const SharpLayout layout = sharpLayout(outputWidth, outputHeight);
    SDL_Texture* scaled = scaledFrame(layout.factor);
    const SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, scaled, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace quarn
