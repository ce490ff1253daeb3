#pragma once
// The icon the game's window shows: square RGBA pixels, rows from the top, that the
// program carries (the game reads no file of its own).

#include <cstdint>

struct SDL_Window;

namespace quarn {

struct WindowIcon {
    int32_t size = 0;  // 0: none
    const uint8_t* rgba = nullptr;
};

// Gives the window its icon. Windows shows the program's own icon resource instead,
// which SDL gives every window it makes, in all the sizes it holds; one picture set
// here would replace it, scaled.
void setWindowIcon(SDL_Window* window, const WindowIcon& icon);

}  // namespace quarn
