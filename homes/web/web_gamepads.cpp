/*
 * Compares each pad's state with what the last poll saw and sends the differences to the input
 * rules. Buttons go out on a change, stick positions on each poll of a connected pad.
 */
#include "homes/web/web_gamepads.h"

#include <emscripten/html5.h>

#include <algorithm>

namespace quarn {

void WebGamepads::setInput(GameInput* input) {
    input_ = input;
    pads_.clear();
}

void WebGamepads::poll() {
    if (!input_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = std::max(emscripten_get_num_gamepads(), 0);
    // The list grows but does not shrink here: if the count falls from 2 to 1, index 1 is still
    // visited and its pad reported gone.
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

void WebGamepads::pollPad(uint32_t index, const EmscriptenGamepadEvent* pad) {
    PadSeen& seen = pads_[index];
    if (!pad) {
        if (seen.connected) input_->padGone(index);
        // Forgetting the buttons lets a pad that returns with one held press it anew.
        seen = PadSeen{};
        return;
    }
    seen.connected = true;
    for (int button = 0; button < kPadButtons; ++button) {
        // A button the pad lacks counts as up, as a missing axis below counts as centred.
        const bool down = button < pad->numButtons && pad->digitalButton[button];
        if (down == seen.buttons[button]) continue;
        seen.buttons[button] = down;
        input_->padButton(index, padButtonForStandardIndex(button), down);
    }
    input_->padStick(index, StickAxis::X, pad->numAxes > 0 ? pad->axis[0] : 0.0);
    input_->padStick(index, StickAxis::Y, pad->numAxes > 1 ? pad->axis[1] : 0.0);
}

}  // namespace quarn
