#pragma once
// How the game matches the level file's names: sections and keys are the same
// whatever the case of their ASCII letters, and a numbered key is a field name
// followed by the entry number in decimal, without leading zeros ("xu12").

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quarn {

constexpr unsigned char foldKeyChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

constexpr bool sameKeyName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldKeyChar(x) == foldKeyChar(y); });
}

// A key split into its field and the decimal digits that end it: "xu12" is "xu", "12".
struct NumberedName {
    std::string_view field;
    std::string_view digits;
};

constexpr NumberedName splitNumberedKey(std::string_view key) {
    std::size_t digitsAt = key.size();
    while (digitsAt > 0 && key[digitsAt - 1] >= '0' && key[digitsAt - 1] <= '9') --digitsAt;
    return {key.substr(0, digitsAt), key.substr(digitsAt)};
}

// The entry number the digits of a numbered key name, as the reader writes them:
// nothing for no digits, a leading zero, or a number past the 32-bit range.
inline std::optional<int32_t> entryNumberOf(std::string_view digits) {
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace quarn
