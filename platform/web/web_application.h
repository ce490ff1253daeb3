#pragma once
// The browser home: the page's canvas and its present, the browser's clock, the
// keyboard, focus and gamepads, the error report on the page, and the loop on the
// browser's animation frames.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/back_surface.h"
#include "platform/held_keys.h"
#include "platform/loop_client.h"
#include "platform/web/refresh_meter.h"
#include "platform/web/web_keys.h"

struct EmscriptenGamepadEvent;

namespace quarn {

class WebApplication {
public:
    // Installs the browser's clock and the regional decimal separator, listens to
    // the keyboard, focus and gamepads, and starts the animation-frame loop.
    WebApplication();
    WebApplication(const WebApplication&) = delete;
    WebApplication& operator=(const WebApplication&) = delete;

    // The game the loop drives; null while none runs. A new game starts active
    // when the page has the focus and is visible.
    void setClient(LoopClient* game);
    // Stops driving the game from the animation frames, for runs that tick it
    // themselves; the keyboard still reaches it.
    void stopTicking() { ticking_ = false; }

    // The error report: the line on the console and over the canvas. Like a message
    // box it holds the ticks until the player closes it.
    void showErrorReport(const std::string& line);
    // Called by the page when the player has closed the report.
    void reportClosed() { reportOpen_ = false; }

    // Shows a finished frame on the canvas.
    void present(const BackSurface& surface);

private:
    struct Callbacks;  // the browser's event handlers
    friend struct Callbacks;

    // What the loop saw of one pad at the last animation frame.
    struct PadSeen {
        bool connected = false;
        std::array<bool, kPadButtons> buttons{};
        int stickX = 0;
        int stickY = 0;
    };

    void updateActive();
    uint32_t keyboardHolder(const char* code);
    void pollPads();
    // Turns the changes since the last frame into key presses and releases; a pad
    // that is gone (null) lets go of everything it held.
    void pollPad(uint32_t index, const EmscriptenGamepadEvent* pad);
    void measureRefresh(double frameTimeMs);

    LoopClient* game_ = nullptr;
    std::unique_ptr<HeldKeys> keys_;  // the game's keys, as the keyboard and pads hold them
    bool ticking_ = true;
    bool reportOpen_ = false;
    bool focused_ = true;
    bool visible_ = true;
    std::vector<std::string> keyCodes_;  // physical keys seen, by their holder number
    std::vector<PadSeen> pads_;
    RefreshMeter refreshMeter_;
    double refreshHz_ = 0;         // as measured; 0 until enough frames have been seen
    std::vector<uint32_t> frame_;  // the frame as RGBA bytes for the canvas
};

}  // namespace quarn
