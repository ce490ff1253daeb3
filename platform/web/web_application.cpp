#include "platform/web/web_application.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <wasm_simd128.h>

#include <algorithm>
#include <cmath>

#include "platform/clock_source.h"
#include "platform/colour.h"
#include "platform/host_display.h"
#include "platform/pad_stick.h"
#include "platform/regional_settings.h"
#include "platform/virtual_key_codes.h"

// clang-format off
// The canvas's backing store is the 640x480 frame; the page scales it. The image data
// is a view of the frame in the game's memory, made again only when the memory grows.
EM_JS(void, quarn_put_frame, (const uint8_t* rgba, int32_t width, int32_t height), {
    if (!Module.quarnScreen) {
        Module.quarnScreen = document.getElementById('screen').getContext('2d', {alpha: false});
    }
    if (!Module.quarnFrame || Module.quarnFrame.data.buffer !== HEAPU8.buffer) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        Module.quarnFrame = new ImageData(bytes, width, height);
    }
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

// The frame as the canvas's RGBA bytes, each channel widened by repeating its top
// bits as widen565 does; eight pixels a step in 16-bit lanes, where red and green
// make the low half of each pixel and blue and the opaque alpha its high half.
void widenToRgba(const Pixel* source, uint32_t* target) {
    constexpr int32_t kPixels = kSurfaceWidth * kSurfaceHeight;
    static_assert(kPixels % 8 == 0);
    const v128_t six = wasm_u16x8_splat(63), five = wasm_u16x8_splat(31);
    const v128_t opaque = wasm_u16x8_splat(0xFF00);
    for (int32_t i = 0; i < kPixels; i += 8) {
        const v128_t p = wasm_v128_load(source + i);
        const v128_t r5 = wasm_u16x8_shr(p, 11);
        const v128_t g6 = wasm_v128_and(wasm_u16x8_shr(p, 5), six);
        const v128_t b5 = wasm_v128_and(p, five);
        const v128_t r = wasm_v128_or(wasm_i16x8_shl(r5, 3), wasm_u16x8_shr(r5, 2));
        const v128_t g = wasm_v128_or(wasm_i16x8_shl(g6, 2), wasm_u16x8_shr(g6, 4));
        const v128_t b = wasm_v128_or(wasm_i16x8_shl(b5, 3), wasm_u16x8_shr(b5, 2));
        const v128_t redGreen = wasm_v128_or(r, wasm_i16x8_shl(g, 8));
        const v128_t blueAlpha = wasm_v128_or(b, opaque);
        wasm_v128_store(target + i,
                        wasm_i16x8_shuffle(redGreen, blueAlpha, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(target + i + 4,
                        wasm_i16x8_shuffle(redGreen, blueAlpha, 4, 12, 5, 13, 6, 14, 7, 15));
    }
}

// Each button and stick axis of a pad holds keys under its own number, so a key that
// the keyboard, the d-pad and the stick all hold stays down until the last of them
// lets go. Keyboard keys hold under numbers below kFirstPad.
constexpr uint32_t kFirstPad = 0x10000;
constexpr uint32_t kInputsPerPad = 64;
constexpr uint32_t kFirstStickInput = 48;

uint32_t padHolder(uint32_t pad, uint32_t input) {
    return kFirstPad + pad * kInputsPerPad + input;
}

}  // namespace

struct WebApplication::Callbacks {
    static EM_BOOL key(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
        auto& home = *static_cast<WebApplication*>(self);
        const uint16_t code = virtualKeyForDomKey(event->key);
        // Keys the game has no code for, and shortcuts, keep their browser meaning.
        if (code == 0 || event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
        const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
        if (home.keys_ && !(down && home.reportOpen_)) {
            const uint32_t holder = home.keyboardHolder(event->code);
            if (down)
                home.keys_->press(holder, code);  // auto-repeat too, as on the desktop
            else
                home.keys_->release(holder);
        }
        // While the report is open its button takes the keys; otherwise the arrows
        // never scroll the page.
        return home.reportOpen_ ? EM_FALSE : EM_TRUE;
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

    static EM_BOOL animationFrame(double frameTimeMs, void* self) {
        auto& home = *static_cast<WebApplication*>(self);
        home.measureRefresh(frameTimeMs);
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
    keys_.reset();
    pads_.clear();
    game_ = game;
    ticking_ = true;
    if (!game_) return;
    keys_ = std::make_unique<HeldKeys>(*game_);
    // The page's frames are shown on the screen's vertical blank.
    if (refreshHz_ > 0) game_->setHostDisplay(HostDisplay{refreshHz_, true});
    updateActive();
}

void WebApplication::updateActive() {
    const bool active = focused_ && visible_;
    // Keys held while the page loses the focus would never see their key-up.
    if (!active && keys_) keys_->releaseRange(0, kFirstPad - 1);
    if (game_) game_->setActive(active);
}

uint32_t WebApplication::keyboardHolder(const char* code) {
    const auto known = std::find(keyCodes_.begin(), keyCodes_.end(), code);
    if (known != keyCodes_.end()) return static_cast<uint32_t>(known - keyCodes_.begin());
    keyCodes_.emplace_back(code);
    return static_cast<uint32_t>(keyCodes_.size() - 1);
}

void WebApplication::measureRefresh(double frameTimeMs) {
    if (const auto hz = refreshMeter_.frame(frameTimeMs)) {
        refreshHz_ = *hz;
        if (game_) game_->setHostDisplay(HostDisplay{refreshHz_, true});
    }
}

void WebApplication::pollPads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = std::max(emscripten_get_num_gamepads(), 0);
    if (pads_.size() < static_cast<std::size_t>(count))
        pads_.resize(static_cast<std::size_t>(count));
    for (std::size_t index = 0; index < pads_.size(); ++index) {
        EmscriptenGamepadEvent pad{};
        const bool connected = static_cast<int>(index) < count &&
                               emscripten_get_gamepad_status(static_cast<int>(index), &pad) ==
                                   EMSCRIPTEN_RESULT_SUCCESS &&
                               pad.connected;
        pollPad(static_cast<uint32_t>(index), connected ? &pad : nullptr);
    }
}

void WebApplication::pollPad(uint32_t index, const EmscriptenGamepadEvent* pad) {
    PadSeen& seen = pads_[index];
    if (!pad) {
        if (seen.connected && keys_)
            keys_->releaseRange(padHolder(index, 0), padHolder(index, kInputsPerPad - 1));
        seen = PadSeen{};
        return;
    }
    seen.connected = true;
    if (!keys_ || reportOpen_) return;
    for (int button = 0; button < kPadButtons; ++button) {
        const bool down = button < pad->numButtons && pad->digitalButton[button];
        const uint16_t key = virtualKeyForPadButton(button);
        if (down == seen.buttons[button] || key == 0) continue;
        seen.buttons[button] = down;
        const uint32_t holder = padHolder(index, static_cast<uint32_t>(button));
        if (down)
            keys_->press(holder, key);
        else
            keys_->release(holder);
    }
    // One holder per axis: a new direction replaces the old one's key.
    for (const uint32_t axis : {0u, 1u}) {
        int& direction = axis == 0 ? seen.stickX : seen.stickY;
        const double position = static_cast<int>(axis) < pad->numAxes ? pad->axis[axis] : 0.0;
        const int now = stickDirection(direction, position);
        if (now == direction) continue;
        direction = now;
        const uint32_t holder = padHolder(index, kFirstStickInput + axis);
        if (now == 0)
            keys_->release(holder);
        else if (axis == 0)
            keys_->press(holder, now < 0 ? VK_LEFT : VK_RIGHT);
        else
            keys_->press(holder, now < 0 ? VK_UP : VK_DOWN);  // the stick's y grows downwards
    }
}

void WebApplication::showErrorReport(const std::string& line) {
    reportOpen_ = true;
    quarn_show_report(line.c_str());
}

void WebApplication::present(const BackSurface& surface) {
    widenToRgba(surface.pixels(), frame_.data());
    quarn_put_frame(reinterpret_cast<const uint8_t*>(frame_.data()), kSurfaceWidth, kSurfaceHeight);
}

}  // namespace quarn
