#include "level/conversions.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <system_error>

#include "core/checked_math.h"
#include "core/game_error.h"
#include "core/text_encoding.h"

namespace quarn {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a non-empty run of hexadecimal digits that is all of the text and
// fits 32 bits.
std::optional<uint32_t> parseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(digit);
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

// The value of a sign and a non-empty run of decimal digits within the 32-bit range.
std::optional<int32_t> parseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    const int64_t limit = negative ? 2147483648ll : 2147483647ll;
    int64_t magnitude = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::optional<int32_t> parseInteger(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    std::optional<uint32_t> bits;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        bits = parseHex(text.substr(1));
    else if (text.starts_with("0x") || text.starts_with("0X"))
        bits = parseHex(text.substr(2));
    else
        return parseDecimal(text);
    if (!bits) return std::nullopt;
    return static_cast<int32_t>(*bits);
}

// A real split into its parts by the grammar; the digit runs may be empty.
struct RealParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    char exponentSign = '+';
    std::string_view exponentDigits;  // empty when there is no exponent
};

std::string_view takeDigits(std::string_view& text) {
    const auto end = std::find_if_not(text.begin(), text.end(), isDigit);
    const std::string_view digits = text.substr(0, static_cast<std::size_t>(end - text.begin()));
    text.remove_prefix(digits.size());
    return digits;
}

std::optional<RealParts> splitReal(std::string_view text, char decimalSeparator) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    RealParts parts;
    if (text.starts_with('+') || text.starts_with('-')) {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    parts.integerDigits = takeDigits(text);
    bool hasSeparator = false;
    if (text.starts_with(decimalSeparator)) {
        hasSeparator = true;
        text.remove_prefix(1);
        parts.fractionDigits = takeDigits(text);
    }
    if (parts.integerDigits.empty() && !hasSeparator) return std::nullopt;
    if (text.starts_with('E') || text.starts_with('e')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) {
            parts.exponentSign = text.front();
            text.remove_prefix(1);
        }
        parts.exponentDigits = takeDigits(text);
        if (parts.exponentDigits.empty()) return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;
    return parts;
}

// The exact powers of ten a float holds: 5^10 still fits its 24 bits.
constexpr std::array<float, 11> kExactPowersOfTen{1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                  1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// A level's reals are mostly short ("155E-2", "1.3"): up to seven significant digits,
// a float exactly, times or divided by an exact power of ten up to 10^10. One float
// multiplication or division rounds that once, to the nearest float, the value the
// full parser gives. The full parser inlines into thousands of instructions; run
// for every real of a level, the browser's engine would compile it a second time,
// optimised, on the phone's few cores beside the start-up. Nothing for other reals.
std::optional<float> shortRealValue(const RealParts& parts) {
    constexpr int kMaxDigits = 7;  // 9999999 < 2^24
    constexpr int32_t kMaxExponent = static_cast<int32_t>(kExactPowersOfTen.size()) - 1;
    if (parts.fractionDigits.size() > 64 || parts.exponentDigits.size() > 3) return std::nullopt;
    uint32_t mantissa = 0;
    int digits = 0;
    for (const std::string_view run : {parts.integerDigits, parts.fractionDigits}) {
        for (const char c : run) {
            if (digits == 0 && c == '0') continue;
            if (++digits > kMaxDigits) return std::nullopt;
            mantissa = mantissa * 10 + static_cast<uint32_t>(c - '0');
        }
    }
    int32_t exponent = 0;
    for (const char c : parts.exponentDigits) exponent = exponent * 10 + (c - '0');
    if (parts.exponentSign == '-') exponent = -exponent;
    exponent -= static_cast<int32_t>(parts.fractionDigits.size());
    if (exponent < -kMaxExponent || exponent > kMaxExponent) return std::nullopt;
    float value = static_cast<float>(mantissa);
    if (exponent < 0)
        value /= kExactPowersOfTen[static_cast<std::size_t>(-exponent)];
    else
        value *= kExactPowersOfTen[static_cast<std::size_t>(exponent)];
    return parts.negative ? -value : value;
}

// Any other real, by the full parser: rounded to the nearest float, a value too small
// for a float becomes a signed zero, one too large becomes infinite and overflows.
// (Later fast_float releases also flag both as out of range; the value is the same.)
[[gnu::noinline]] float fullRealValue(const RealParts& parts, std::string_view text) {
    // The same number in the form the parser reads: '.' as separator, no '+'.
    std::string plain;
    plain.reserve(text.size() + 4);
    if (parts.negative) plain += '-';
    plain += parts.integerDigits.empty() ? std::string_view("0") : parts.integerDigits;
    plain += '.';
    plain += parts.fractionDigits.empty() ? std::string_view("0") : parts.fractionDigits;
    if (!parts.exponentDigits.empty()) {
        plain += 'e';
        plain += parts.exponentSign;
        plain += parts.exponentDigits;
    }
    float value = 0.0f;
    const auto [end, error] =
        fast_float::from_chars(plain.data(), plain.data() + plain.size(), value);
    const bool read = error == std::errc{} || error == std::errc::result_out_of_range;
    if (!read || end != plain.data() + plain.size())
        throw GameError(conversionErrorText(kInvalidFloat, text));
    return value;
}

// System colour k of the colour table.
constexpr int32_t systemColor(int32_t index) {
    return static_cast<int32_t>(0x80000000u + static_cast<uint32_t>(index));
}

struct ColorName {
    std::string_view name;
    int32_t value;
};

constexpr std::array<ColorName, 42> kColorNames{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clScrollBar", systemColor(0)},
    {"clBackground", systemColor(1)},
    {"clActiveCaption", systemColor(2)},
    {"clInactiveCaption", systemColor(3)},
    {"clMenu", systemColor(4)},
    {"clWindow", systemColor(5)},
    {"clWindowFrame", systemColor(6)},
    {"clMenuText", systemColor(7)},
    {"clWindowText", systemColor(8)},
    {"clCaptionText", systemColor(9)},
    {"clActiveBorder", systemColor(10)},
    {"clInactiveBorder", systemColor(11)},
    {"clAppWorkSpace", systemColor(12)},
    {"clHighlight", systemColor(13)},
    {"clHighlightText", systemColor(14)},
    {"clBtnFace", systemColor(15)},
    {"clBtnShadow", systemColor(16)},
    {"clGrayText", systemColor(17)},
    {"clBtnText", systemColor(18)},
    {"clInactiveCaptionText", systemColor(19)},
    {"clBtnHighlight", systemColor(20)},
    {"cl3DDkShadow", systemColor(21)},
    {"cl3DLight", systemColor(22)},
    {"clInfoText", systemColor(23)},
    {"clInfoBk", systemColor(24)},
    {"clNone", 0x1FFFFFFF},
}};

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAscii(x) == foldAscii(y);
           });
}

}  // namespace

std::string conversionErrorText(const char* message, std::string_view text) {
    // The report passes the text on as a C string, which would end at a NUL byte of
    // the level file; such a byte is shown as \0 instead. The level's bytes are in
    // the Windows code page, the report's text is UTF-8.
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    std::string result = message;
    result.replace(result.find("%s"), 2, cp1252ToUtf8(shown));
    return result;
}

int32_t StrToInt(std::string_view text) {
    const std::optional<int32_t> value = parseInteger(text);
    if (!value) throw GameError(conversionErrorText(kInvalidInteger, text));
    return *value;
}

float StrToFloat(std::string_view text, char decimalSeparator) {
    const std::optional<RealParts> parts = splitReal(text, decimalSeparator);
    if (!parts) throw GameError(conversionErrorText(kInvalidFloat, text));
    const std::optional<float> shortValue = shortRealValue(*parts);
    const float value = shortValue ? *shortValue : fullRealValue(*parts, text);
    if (std::isinf(value)) throw GameError(kFloatOverflow);
    return value;
}

std::optional<int32_t> colourByName(std::string_view text) {
    for (const ColorName& color : kColorNames)
        if (equalIgnoringCase(text, color.name)) return color.value;
    return std::nullopt;
}

int32_t StringToColor(std::string_view text) {
    if (const std::optional<int32_t> named = colourByName(text)) return *named;
    return StrToInt(text);
}

}  // namespace quarn
