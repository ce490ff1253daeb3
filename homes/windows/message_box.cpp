// The error report on Windows: the system's own message box with the error symbol,
// the standard way a Windows program reports an error to its player. It stays above the full-screen
// window and keeps the game's windows from input until it is closed. Keys need not
// be handed on: as the box takes the focus, SDL lets go of every key it holds.

#include <windows.h>

#include "homes/sdl/error_box.h"
#include "homes/windows/wide_text.h"

namespace quarn {

void showErrorBox(const char* title, const std::string& text, const KeyReleased&) {
    MessageBoxW(nullptr, widen(text).c_str(), widen(title).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace quarn
