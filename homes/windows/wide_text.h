#pragma once
// Windows' own functions take text as UTF-16; the game keeps its texts in UTF-8.

#include <string>

namespace quarn {

// UTF-16 of a UTF-8 text; a malformed sequence becomes U+FFFD.
std::wstring widen(const std::string& utf8);

}  // namespace quarn
