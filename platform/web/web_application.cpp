#include "platform/web/web_application.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/clock_source.h"
#include "platform/colour.h"
#include "platform/regional_settings.h"
#include "platform/web/web_keys.h"

// clang-format off
// The canvas's backing store is the 640x480 frame; the page scales it.
EM_JS(void, quarn_put_frame, (const uint8_t* rgba, int32_t width, int32_t height), {
    if (!Module.quarnFrame) {
        const canvas = document.getElementById('screen');
        Module.quarnScreen = canvas.getContext('2d', {alpha: false});
        Module.quarnFrame = new ImageData(width, height);
    }
    Module.quarnFrame.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    Module.quarnScreen.putImageData(Module.quarnFrame, 0, 0);
    if (Module.onFirstPicture) {
        Module.onFirstPicture();
        Module.onFirstPicture = null;
    }
});

EM_JS(void, quarn_show_report, (const char* line), {
    const text = UTF8ToString(line);
    console.error(text);
    if (Module.onReport) Module.onReport(text);
});

EM_JS(bool, quarn_page_focused, (), { return document.hasFocus(); });

// The decimal separator of the browser's language, as Windows takes the user's.
EM_JS(int, quarn_browser_decimal_separator, (), {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find(part => part.type === 'decimal');
    return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 46;
});
// clang-format on

namespace quarn {

namespace {

// performance.now() in microseconds for the high-resolution counter, in
// milliseconds for the millisecond counter.
void installBrowserClock() {
    systemClock.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = 1'000'000;
        return true;
    };
    systemClock.queryPerformanceCounter = [] {
        return static_cast<int64_t>(std::llround(emscripten_get_now() * 1000.0));
    };
    systemClock.timeGetTime = [] {
        return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
    };
}

void readBrowserRegionalSettings() {
    // The game's texts are single-byte: a separator beyond ASCII keeps the point.
    const int separator = quarn_browser_decimal_separator();
    DecimalSeparator = separator > 0 && separator < 0x80 ? static_cast<char>(separator) : '.';
}

PadState padStateOf(const EmscriptenGamepadEvent& pad) {
    const auto button = [&pad](int index) {
        return index < pad.numButtons && pad.digitalButton[index];
    };
    const auto axis = [&pad](int index) { return index < pad.numAxes ? pad.axis[index] : 0.0; };
    PadState state;
    state.south = button(0);
    state.leftShoulder = button(4);
    state.rightShoulder = button(5);
    state.start = button(9);
    state.dpadUp = button(12);
    state.dpadDown = button(13);
    state.dpadLeft = button(14);
    state.dpadRight = button(15);
    state.stickX = axis(0);
    state.stickY = axis(1);
    return state;
}

}  // namespace

struct WebApplication::Callbacks {
    static EM_BOOL key(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
        auto& home = *static_cast<WebApplication*>(self);
        const uint16_t code = virtualKeyForDomKey(event->key);
        // While the report is open its button takes the keys; keys the game has no
        // code for keep their browser meaning.
        if (code == 0 || home.reportOpen_) return EM_FALSE;
        if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
        if (eventType == EMSCRIPTEN_EVENT_KEYDOWN)
            home.press(code);
        else
            home.release(code);
        return EM_TRUE;  // no scrolling on the arrows
    }

    static EM_BOOL focus(int eventType, const EmscriptenFocusEvent*, void* self) {
        auto& home = *static_cast<WebApplication*>(self);
        home.focused_ = eventType == EMSCRIPTEN_EVENT_FOCUS;
        home.updateActive();
        return EM_FALSE;
    }

    static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        auto& home = *static_cast<WebApplication*>(self);
        home.visible_ = !event->hidden;
        home.updateActive();
        return EM_FALSE;
    }

    static EM_BOOL animationFrame(double, void* self) {
        auto& home = *static_cast<WebApplication*>(self);
        home.pollPads();
        if (home.game_ && home.ticking_ && !home.reportOpen_)
            home.game_->idle(systemClock.timeGetTime());
        return EM_TRUE;
    }
};

WebApplication::WebApplication() : frame_(kSurfaceWidth * kSurfaceHeight) {
    installBrowserClock();
    readBrowserRegionalSettings();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, EM_TRUE, Callbacks::key);
    emscripten_set_keyup_callback(window, this, EM_TRUE, Callbacks::key);
    emscripten_set_focus_callback(window, this, EM_FALSE, Callbacks::focus);
    emscripten_set_blur_callback(window, this, EM_FALSE, Callbacks::focus);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, Callbacks::visibility);
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        visible_ = !visibility.hidden;
    focused_ = quarn_page_focused();
    emscripten_request_animation_frame_loop(Callbacks::animationFrame, this);
}

void WebApplication::setClient(LoopClient* game) {
    game_ = game;
    keyboardHeld_.clear();
    padHeld_.clear();
    ticking_ = true;
    updateActive();
}

void WebApplication::updateActive() {
    const bool active = focused_ && visible_;
    if (!active) {
        // Keys held while the page loses the focus would never see their key-up.
        for (const uint16_t key : keyboardHeld_)
            if (game_) game_->keyUp(key);
        keyboardHeld_.clear();
    }
    if (game_) game_->setActive(active);
}

void WebApplication::press(uint16_t key) {
    if (std::find(keyboardHeld_.begin(), keyboardHeld_.end(), key) == keyboardHeld_.end())
        keyboardHeld_.push_back(key);
    if (game_) game_->keyDown(key);  // auto-repeat too, as on the desktop
}

void WebApplication::release(uint16_t key) {
    std::erase(keyboardHeld_, key);
    if (game_) game_->keyUp(key);
}

void WebApplication::pollPads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    std::vector<uint16_t> held;
    const int pads = emscripten_get_num_gamepads();
    for (int index = 0; index < pads; ++index) {
        EmscriptenGamepadEvent pad{};
        if (emscripten_get_gamepad_status(index, &pad) != EMSCRIPTEN_RESULT_SUCCESS ||
            !pad.connected)
            continue;
        for (const uint16_t key : virtualKeysHeldByPad(padStateOf(pad)))
            if (std::find(held.begin(), held.end(), key) == held.end()) held.push_back(key);
    }
    if (game_ && !reportOpen_) {
        for (const uint16_t key : padHeld_)
            if (std::find(held.begin(), held.end(), key) == held.end()) game_->keyUp(key);
        for (const uint16_t key : held)
            if (std::find(padHeld_.begin(), padHeld_.end(), key) == padHeld_.end())
                game_->keyDown(key);
    }
    padHeld_ = std::move(held);
}

void WebApplication::showErrorReport(const std::string& line) {
    reportOpen_ = true;
    quarn_show_report(line.c_str());
}

void WebApplication::reportClosed() {
    reportOpen_ = false;
}

void WebApplication::present(const BackSurface& surface) {
    // Widened with shifts on pointers that cannot alias, which the compiler turns
    // into vector code: several times faster than a table here.
    const Pixel* __restrict source = surface.pixels();
    uint32_t* __restrict target = frame_.data();
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        const uint32_t p = source[i];
        const uint32_t r5 = p >> 11, g6 = (p >> 5) & 63u, b5 = p & 31u;
        target[i] = 0xFF000000u | ((b5 << 3 | b5 >> 2) << 16) | ((g6 << 2 | g6 >> 4) << 8) |
                    (r5 << 3 | r5 >> 2);
    }
    quarn_put_frame(reinterpret_cast<const uint8_t*>(frame_.data()), kSurfaceWidth, kSurfaceHeight);
}

}  // namespace quarn
