/*
 * Drives the game from the browser's animation frames and passes page events on to its input
 * rules. Each frame first feeds the refresh meter, then polls the pads, then ticks the game, so a
 * tick sees that frame's pad state. Focus, visibility, the open report and the measured rate are
 * kept here even while no game runs, and setClient hands them to the next one. Finished frames
 * come back through present, which draws them or remembers them while presents are held.
 */
#include "homes/web/web_application.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "core/host_display.h"
#include "core/system_counters.h"
#include "homes/web/browser_settings.h"
#include "homes/web/web_keys.h"

// clang-format off
EM_JS(void, quarn_show_report, (const char* line), {
    const text = UTF8ToString(line);
    console.error(text);
    if (Module.onReport) Module.onReport(text);
});

EM_JS(bool, quarn_page_focused, (), { return document.hasFocus(); });
// clang-format on

namespace quarn {

// The browser calls these with the pointer given at registration, so the application must stay at
// one address and outlive its listeners.
struct WebApplication::Callbacks {
    static EM_BOOL focus(int eventType, const EmscriptenFocusEvent*, void* self) {
        static_cast<WebApplication*>(self)->setFocused(eventType == EMSCRIPTEN_EVENT_FOCUS);
        return EM_FALSE;
    }

    static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        static_cast<WebApplication*>(self)->setVisible(!event->hidden);
        return EM_FALSE;
    }

    static EM_BOOL animationFrame(double frameTimeMs, void* self) {
        static_cast<WebApplication*>(self)->animationFrame(frameTimeMs);
        // True asks for another frame; false would end the loop.
        return EM_TRUE;
    }
};

WebApplication::WebApplication() {
    installBrowserCounters();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_focus_callback(window, this, EM_FALSE, Callbacks::focus);
    emscripten_set_blur_callback(window, this, EM_FALSE, Callbacks::focus);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, Callbacks::visibility);
    // The callbacks tell of changes alone, so the state at the start is read here.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        visible_ = !visibility.hidden;
    focused_ = quarn_page_focused();
    emscripten_request_animation_frame_loop(Callbacks::animationFrame, this);
}

void WebApplication::setClient(LoopClient* game) {
    // The keyboard and the pads hold plain pointers to the input rules, so both let go before the
    // rules are destroyed.
    keyboard_.setInput(nullptr);
    pads_.setInput(nullptr);
    input_.reset();
    game_ = game;
    ticking_ = true;
    if (!game_) return;
    input_ = std::make_unique<GameInput>(*game_);
    // The new rules learn of an open report, the visibility and the focus before any key or pad
    // can reach them.
    if (reportOpen_) input_->reportOpened();
    input_->setVisible(visible_);
    input_->setFocused(focused_);
    keyboard_.setInput(input_.get());
    pads_.setInput(input_.get());
    // The page's frames are shown on the screen's vertical blank.
    if (refreshHz_ > 0) game_->setHostDisplay(HostDisplay{refreshHz_, true});
}

void WebApplication::setFocused(bool focused) {
    focused_ = focused;
    if (input_) input_->setFocused(focused);
}

void WebApplication::setVisible(bool visible) {
    visible_ = visible;
    if (input_) input_->setVisible(visible);
}

void WebApplication::touchControl(uint32_t control, const char* key, bool down) {
    if (input_) input_->touchControl(control, virtualKeyForDomKey(key), down);
}

void WebApplication::touchesCancelled() {
    if (input_) input_->touchesCancelled();
}

void WebApplication::animationFrame(double frameTimeMs) {
    if (const auto hz = refreshMeter_.frame(frameTimeMs)) {
        // Kept for a game set later: the meter stays silent while the rate holds steady, so
        // setClient has to pass it on.
        refreshHz_ = *hz;
        if (game_) game_->setHostDisplay(HostDisplay{refreshHz_, true});
    }
    pads_.poll();
    if (game_ && ticking_ && !reportOpen_) {
        const double start = emscripten_get_now();
        game_->idle(systemCounters.timeGetTime());
        frameTimes_.gameMs += emscripten_get_now() - start;
        frameTimes_.frames += 1;
    }
}

void WebApplication::present(const BackSurface& surface) {
    if (presentsHeld_) {
        // Just the address is kept, so the surface must live, with its pixels intact, until
        // releasePresents.
        heldFrame_ = &surface;
        return;
    }
    const double start = emscripten_get_now();
    canvas_.present(surface);
    frameTimes_.presentMs += emscripten_get_now() - start;
}

void WebApplication::holdPresents() {
    presentsHeld_ = true;
    heldFrame_ = nullptr;
}

void WebApplication::releasePresents() {
    // Cleared first, or present would merely remember the frame again instead of drawing it.
    presentsHeld_ = false;
    if (heldFrame_) present(*std::exchange(heldFrame_, nullptr));
}

WebApplication::FrameTimes WebApplication::takeFrameTimes() {
    const FrameTimes times = frameTimes_;
    frameTimes_ = {};
    return times;
}

void WebApplication::showErrorReport(const std::string& line) {
    reportOpen_ = true;
    if (input_) input_->reportOpened();
    quarn_show_report(line.c_str());
}

void WebApplication::reportClosed() {
    reportOpen_ = false;
    if (input_) input_->reportClosed();
}

}  // namespace quarn
