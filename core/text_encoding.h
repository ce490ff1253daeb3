#pragma once
// The encodings the game's texts meet: its own names and the bytes of its level file
// are in Windows code page 1252, what it shows and the host's names are UTF-8, and a
// zip names its files in code page 437 unless it marks them as UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// One character of UTF-8 text. A malformed, overlong or surrogate sequence counts as
// one invalid byte, so that stepping by `length` always moves on.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool valid = false;
};

// The character that starts at byte `at` (which must be inside the text).
Utf8Char readUtf8Char(std::string_view text, std::size_t at);

void appendUtf8(std::string& out, char32_t codePoint);

char32_t cp1252CodePoint(unsigned char byte);

// The code page's byte for a code point, or nothing where the code page has none.
std::optional<char> cp1252Byte(char32_t codePoint);

std::string cp1252ToUtf8(std::string_view text);

std::string cp437ToUtf8(std::string_view text);

}  // namespace quarn
