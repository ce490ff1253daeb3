#pragma once
// The desktop home's error box. On Linux (linux/error_box.cpp) it shows the error
// symbol, the report's text wrapped and shortened to a few lines of the screen's width, and
// an OK button. Enter, Escape, Space or a click on OK close it. Alt+F4, closing its
// window and SIGTERM end the game: the box closes and the message loop is told to
// quit. On Windows it is the system's message box (homes/windows/).

#include <SDL.h>

#include <functional>
#include <string>

namespace quarn {

// A key let go while the box is up, handed on so that the game lets go of it too.
using KeyReleased = std::function<void(const SDL_KeyboardEvent&)>;

// Shows the box until it is closed; the title is its caption.
void showErrorBox(const char* title, const std::string& text, const KeyReleased& keyReleased);

}  // namespace quarn
