#pragma once
// Where a home's raw input becomes the game's key events and its active state. The
// rules are the same in every home; a home only names its events in these terms:
//
// - A key the game has a code for counts with or without Shift, Ctrl, Alt, Meta or
//   Caps Lock: only its code is compared. Auto-repeats count as presses.
// - A key-up is never lost: it lets go of whatever its physical key holds, whatever
//   the modifiers and whether or not the game is active or its report open.
// - The game is active only while its window or page has the focus and is visible.
//   Losing either lets go of everything held, as the key-ups would never come.
// - While the error report is open, presses do not reach the game (the report
//   takes them) and releases still do.
// - Keyboard, pads and touch controls hold keys in one table: a key held by
//   several of them stays down until the last lets go.

#include <array>
#include <cstdint>
#include <map>

#include "core/held_keys.h"
#include "core/loop_client.h"
#include "core/pad_scheme.h"

namespace quarn {

class GameInput {
public:
    // Physical keys are numbered by the home below kTouchControls.
    static constexpr uint32_t kTouchControls = 0x10000;
    static constexpr uint32_t kPads = 0x20000;

    explicit GameInput(LoopClient& client) : game_(client), keys_(client) {}

    // A keyboard event; virtualKey is 0 for a key the game has no code for.
    // `shortcutHeld`: Ctrl, Alt or Meta is down. Returns whether the home should keep
    // the event from the system or page: a key of the game's, not while the report
    // takes the keys, and not when it may be one of the system's shortcuts.
    bool keyDown(uint32_t physicalKey, uint16_t virtualKey, bool shortcutHeld);
    bool keyUp(uint32_t physicalKey, uint16_t virtualKey, bool shortcutHeld);

    // A pad's button or left stick axis (position -1 to 1, y downwards); a pad that
    // is gone lets go of everything it held.
    void padButton(uint32_t pad, PadButton button, bool down);
    void padStick(uint32_t pad, StickAxis axis, double position);
    void padGone(uint32_t pad);

    // A touch control of the page, holding its key while pressed.
    void touchControl(uint32_t control, uint16_t virtualKey, bool down);
    // Every touch control lets go, as when the system cancels the touches.
    void touchesCancelled();

    void setFocused(bool focused);
    void setVisible(bool visible);
    bool active() const { return focused_ && visible_; }

    void reportOpened() { reportOpen_ = true; }
    void reportClosed() { reportOpen_ = false; }
    bool reportOpen() const { return reportOpen_; }

private:
    static uint32_t padHolder(uint32_t pad, uint32_t input);
    bool pressing() const { return active() && !reportOpen_; }
    void press(uint32_t holder, uint16_t virtualKey);
    void updateActive();

    LoopClient& game_;
    HeldKeys keys_;
    bool focused_ = false;
    bool visible_ = true;
    bool reportOpen_ = false;
    std::map<uint32_t, std::array<int, 2>> sticks_;  // each pad's arrow on x and y
};

}  // namespace quarn
