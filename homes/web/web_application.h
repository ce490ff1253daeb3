#pragma once
// The browser home: the loop on the browser's animation frames, the page's focus
// and visibility, the error report on the page, and the game's input and present,
// each in a file of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "core/back_surface.h"
#include "core/game_input.h"
#include "core/loop_client.h"
#include "homes/web/canvas_present.h"
#include "homes/web/refresh_meter.h"
#include "homes/web/web_gamepads.h"
#include "homes/web/web_keyboard.h"

namespace quarn {

class WebApplication {
public:
    // Installs the browser's counters, listens to the keyboard, focus and
    // visibility, and starts the animation-frame loop.
    WebApplication();
    WebApplication(const WebApplication&) = delete;
    WebApplication& operator=(const WebApplication&) = delete;

    // The game the loop drives; null while none runs. A new game starts active
    // when the page has the focus and is visible.
    void setClient(LoopClient* game);
    // Stops driving the game from the animation frames, for runs that tick it
    // themselves; the keyboard still reaches it.
    void stopTicking() { ticking_ = false; }
    // Whether the page has the focus and is visible, so that the game ticks.
    bool playing() const { return focused_ && visible_; }

    // The error report: the line on the console and over the canvas. Like a message
    // box it holds the ticks until the player closes it.
    void showErrorReport(const std::string& line);
    // Called by the page when the player has closed the report.
    void reportClosed();

    // A touch control of the page pressed or let go; `key` names the key it holds as
    // a keyboard event's key value does.
    void touchControl(uint32_t control, const char* key, bool down);
    // Every touch control lets go, as when the browser cancels the touches.
    void touchesCancelled();

    // Shows a finished frame on the canvas.
    void present(const BackSurface& surface);
    // While held, a finished frame is only remembered; letting go shows the last one.
    // Runs of many ticks within one animation frame upload only the frame the page
    // can show.
    void holdPresents();
    void releasePresents();

    // The animation frames that drove the game, and the time they spent in it.
    struct FrameTimes {
        double frames = 0;
        double gameMs = 0;     // in the game's idle call, the present included
        double presentMs = 0;  // in the present
    };
    // The times since the last call.
    FrameTimes takeFrameTimes();

private:
    struct Callbacks;  // the browser's event handlers
    void setFocused(bool focused);
    void setVisible(bool visible);
    void animationFrame(double frameTimeMs);

    LoopClient* game_ = nullptr;
    std::unique_ptr<GameInput> input_;  // the game's input rules, while a game runs
    WebKeyboard keyboard_;
    WebGamepads pads_;
    CanvasPresent canvas_;
    bool ticking_ = true;
    bool presentsHeld_ = false;
    const BackSurface* heldFrame_ = nullptr;  // the last frame finished while held
    bool reportOpen_ = false;
    bool focused_ = true;
    bool visible_ = true;
    RefreshMeter refreshMeter_;
    double refreshHz_ = 0;  // as measured; 0 until enough frames have been seen
    FrameTimes frameTimes_;
};

}  // namespace quarn
