#pragma once
// The desktop home: SDL video, the game's window and its present (F11 switches it
// between full screen and a window), the system clock, the error box, the keyboard
// and game pads, and the message loop.

#include <memory>
#include <string>

#include "core/back_surface.h"
#include "core/game_input.h"
#include "core/loop_client.h"
#include "homes/sdl/window_icon.h"

namespace quarn {

class GameWindow;

class SdlApplication {
public:
    // Initialises SDL video and installs the system clock; null, with the reason in
    // `error`, when there is no display. The title names the window and error box.
    static std::unique_ptr<SdlApplication> initialise(const char* title, std::string& error);
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // The icon of the window that run() opens.
    void setIcon(const WindowIcon& icon) { icon_ = icon; }
    // Whether run() opens a window rather than full screen.
    void setStartsWindowed(bool windowed) { startsWindowed_ = windowed; }

    // Shows the window and runs the message loop until it is closed.
    // False, with the reason, when the window cannot be made.
    bool run(LoopClient& game, std::string& error);

    // The error report: the line on standard error and in a message box.
    void showErrorReport(const std::string& line) const;
    // Shows a finished frame; nothing before the window is open.
    void present(const BackSurface& surface);

private:
    explicit SdlApplication(const char* title);
    const char* title_;
    WindowIcon icon_;
    bool startsWindowed_ = false;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<GameInput> input_;  // while the message loop runs
};

}  // namespace quarn
