/*
 * Converts UTF-8 to the UTF-16 that Windows calls take.
 */
#include "homes/windows/wide_text.h"

#include <windows.h>

#include <climits>

namespace quarn {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return {};  // no text of the game is so long
    const int length = static_cast<int>(utf8.size());
    // Sizes the result first; with an explicit length no terminator is counted, so the two bytes
    // of "ä" give 1.
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wideLength);
    return wide;
}

}  // namespace quarn
