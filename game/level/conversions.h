#pragma once
// The text conversions of level values: integers (decimal or hexadecimal), reals
// with the user's decimal separator, and colours by name or number. Each raises
// GameError with the whole text in its message when the text does not convert.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/regional_settings.h"

namespace quarn {

inline constexpr const char* kInvalidInteger = "'%s' ist kein gültiger Integerwert";
inline constexpr const char* kInvalidFloat = "'%s' ist kein gültiger Gleitkommawert";

// Leading blanks, then an optional sign and decimal digits within the 32-bit range,
// or a hexadecimal bit pattern of at most 32 bits after "$", "x", "X", "0x" or "0X".
// Nothing may follow.
int32_t StrToInt(std::string_view text);

// Blanks around it, an optional sign, digits with an optional decimal separator and
// more digits, an optional exponent; rounded to the nearest 32-bit float. A value
// too large for a 32-bit float raises the overflow error.
float StrToFloat(std::string_view text, char decimalSeparator = DecimalSeparator);

// The value of a colour identifier (clRed, clBtnFace, clNone, ...) in any case, or
// nothing when the text is none.
std::optional<int32_t> colourByName(std::string_view text);

// A colour identifier (clRed, clBtnFace, clNone, ...) in any case, or else an integer.
int32_t StringToColor(std::string_view text);

// The conversion message with the text (code page 1252) in place of %s, in UTF-8, a
// NUL byte shown as \0.
std::string conversionErrorText(const char* message, std::string_view text);

}  // namespace quarn
