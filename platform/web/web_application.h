#pragma once
// The browser home: the page's canvas and its present, the browser's clock, the
// keyboard, focus and gamepads, the error report on the page, and the loop on the
// browser's animation frames.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/back_surface.h"
#include "platform/loop_client.h"

namespace quarn {

class WebApplication {
public:
    // Installs the browser's clock and the regional decimal separator, listens to
    // the keyboard, focus and gamepads, and starts the animation-frame loop.
    WebApplication();
    WebApplication(const WebApplication&) = delete;
    WebApplication& operator=(const WebApplication&) = delete;

    // The game the loop drives; null while none runs. A new game starts active
    // when the page has the focus.
    void setClient(LoopClient* game);
    // Stops driving the game from the animation frames, for runs that tick it
    // themselves; the keyboard still reaches it.
    void stopTicking() { ticking_ = false; }

    // The error report: the line on the console and over the canvas. Like a message
    // box it holds the ticks until the player closes it.
    void showErrorReport(const std::string& line);
    // Shows a finished frame on the canvas.
    void present(const BackSurface& surface);

    // Called by the page when the player has closed the report.
    void reportClosed();

private:
    struct Callbacks;  // the browser's event handlers
    friend struct Callbacks;

    void updateActive();
    void pollPads();
    void press(uint16_t key);
    void release(uint16_t key);

    LoopClient* game_ = nullptr;
    bool ticking_ = true;
    bool reportOpen_ = false;
    bool focused_ = true;
    bool visible_ = true;
    std::vector<uint16_t> keyboardHeld_;
    std::vector<uint16_t> padHeld_;
    std::vector<uint32_t> frame_;  // the frame as RGBA bytes for the canvas
};

}  // namespace quarn
