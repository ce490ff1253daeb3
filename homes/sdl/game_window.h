#pragma once
// The game's window, covering the desktop or, when the player wants one, a
// resizable window, and its present: with a GPU, SDL's renderer scales the frame;
// without one, the sharp scaler draws it straight into the window's surface, which
// costs a fraction of a software renderer's two passes. Both modes present alike.

#include <SDL.h>

#include <string>
#include <vector>

#include "core/back_surface.h"
#include "core/host_display.h"
#include "homes/sdl/sharp_scaler.h"
#include "homes/sdl/window_icon.h"

namespace quarn {

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Full screen, or windowed at windowedSize(); false, with the reason, when the
    // window cannot be made.
    bool open(const char* title, const WindowIcon& icon, bool windowed, std::string& error);
    // Between full screen and a window of windowedSize().
    void toggleFullScreen();
    void present(const BackSurface& surface);
    // The display's refresh rate and whether the present waits for its vertical
    // blank.
    HostDisplay hostDisplay() const;
    // Whether the window has the keyboard's focus.
    bool hasInputFocus() const;

private:
    bool openRenderer(std::string& error);
    void showFullScreen();
    void showWindowed();
    void presentOnGpu(const BackSurface& surface);
    void presentOnCpu(const BackSurface& surface);
    SDL_Texture* scaledFrame(int factor);

    SDL_Window* window_ = nullptr;
    // The GPU's present.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;     // the 640x480 frame, sampled nearest
    SDL_Texture* upscaled_ = nullptr;  // the frame at a whole multiple, sampled smoothly
    int upscaleFactor_ = 0;
    // The CPU's present.
    SharpScaler scaler_;
    std::vector<uint32_t> converted_;  // for a window surface of another pixel format
};

}  // namespace quarn
