#pragma once
// The browser's keyboard, named for the game's input rules: each physical key (the
// event's code) holds under a number of its own, its meaning in the current layout
// (the event's key) gives the game's code.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_input.h"

namespace quarn {

class WebKeyboard {
public:
    // Listens to the window's key events from now on.
    WebKeyboard();
    WebKeyboard(const WebKeyboard&) = delete;
    WebKeyboard& operator=(const WebKeyboard&) = delete;

    // The rules the keys go to; null while no game runs.
    void setInput(GameInput* input) { input_ = input; }

private:
    struct Callbacks;
    uint32_t physicalKey(const char* code);

    GameInput* input_ = nullptr;
    std::vector<std::string> codes_;  // physical keys seen, by their number
};

}  // namespace quarn
