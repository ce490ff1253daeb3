/*
 * Gives every key source its own range of holder numbers in one shared table: keyboard below
 * kTouchControls, touch from there up to kPads - 1, pads from kPads. Presses pass the gate in
 * press(), while releases go straight to the table. Stick directions are remembered in sticks_, so
 * only a change of direction touches the table.
 */
#include "core/game_input.h"

#include <limits>

namespace quarn {

namespace {

// Each button and stick axis of a pad holds keys under a number of its own.
constexpr uint32_t kInputsPerPad = 64;
constexpr uint32_t kFirstStickInput = 48;
// Caps pad numbers so that the highest holder, kPads + (kMaxPads - 1) * 64 + 63, still fits in 32
// bits.
constexpr uint32_t kMaxPads =
    (std::numeric_limits<uint32_t>::max() - GameInput::kPads) / kInputsPerPad;

}  // namespace

uint32_t GameInput::padHolder(uint32_t pad, uint32_t input) {
    // Pad 1 with input 48 gives 131072 + 64 + 48 = 131184; an input of 64 or more would run into
    // the next pad's holders.
    return kPads + (pad % kMaxPads) * kInputsPerPad + input;
}

void GameInput::press(uint32_t holder, uint16_t virtualKey) {
    if (virtualKey != 0 && pressing()) keys_.press(holder, virtualKey);
}

bool GameInput::keyDown(uint32_t physicalKey, uint16_t virtualKey, bool shortcutHeld) {
    press(physicalKey % kTouchControls, virtualKey);
    return virtualKey != 0 && !reportOpen_ && !shortcutHeld;
}

bool GameInput::keyUp(uint32_t physicalKey, uint16_t virtualKey, bool shortcutHeld) {
    keys_.release(physicalKey % kTouchControls);
    return virtualKey != 0 && !reportOpen_ && !shortcutHeld;
}

void GameInput::padButton(uint32_t pad, PadButton button, bool down) {
    const uint32_t holder = padHolder(pad, static_cast<uint32_t>(button));
    if (down)
        press(holder, virtualKeyForPadButton(button));
    else
        keys_.release(holder);
}

void GameInput::padStick(uint32_t pad, StickAxis axis, double position) {
    // A pad's first event creates its entry with both directions 0.
    int& direction = sticks_[pad][static_cast<std::size_t>(axis)];
    const int now = stickDirection(direction, position);
    if (now == direction) return;
    direction = now;
    // One holder per axis: a new direction replaces the old one's key.
    const uint32_t holder = padHolder(pad, kFirstStickInput + static_cast<uint32_t>(axis));
    keys_.release(holder);
    press(holder, virtualKeyForStick(axis, now));
}

void GameInput::padGone(uint32_t pad) {
    keys_.releaseRange(padHolder(pad, 0), padHolder(pad, kInputsPerPad - 1));
    // Forgetting the directions lets a pad that returns under this number press again, even for
    // the direction it last had.
    sticks_.erase(pad);
}

void GameInput::touchControl(uint32_t control, uint16_t virtualKey, bool down) {
    // The remainder keeps touch holders out of the pads' range: control 0x10001 shares holder
    // 0x10001 with control 1.
    const uint32_t holder = kTouchControls + control % (kPads - kTouchControls);
    if (down)
        press(holder, virtualKey);
    else
        keys_.release(holder);
}

void GameInput::touchesCancelled() {
    keys_.releaseRange(kTouchControls, kPads - 1);
}

void GameInput::setFocused(bool focused) {
    focused_ = focused;
    updateActive();
}

void GameInput::setVisible(bool visible) {
    visible_ = visible;
    updateActive();
}

void GameInput::updateActive() {
    if (!active()) {
        // Held keys are let go before the game hears that it is inactive.
        keys_.releaseRange(0, std::numeric_limits<uint32_t>::max());
        sticks_.clear();
    }
    game_.setActive(active());
}

}  // namespace quarn
