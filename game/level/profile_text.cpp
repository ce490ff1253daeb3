#include "level/profile_text.h"

#include <string_view>

#include "core/text_encoding.h"

namespace quarn {

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char kUnmapped = '?';

void appendInCodePage(std::string& out, char32_t codePoint) {
    out += cp1252Byte(codePoint).value_or(kUnmapped);
}

// A surrogate pair is one character beyond the code page, a lone surrogate none at
// all: each gives one '?'. An odd last byte is no character.
std::string fromUtf16Le(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() / 2);
    auto unit = [&bytes](std::size_t at) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const char32_t first = unit(at);
        const bool high = first >= 0xD800 && first <= 0xDBFF;
        if (high && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) <= 0xDFFF)
            at += 2;
        appendInCodePage(text, first >= 0xD800 && first <= 0xDFFF ? kUnmapped : first);
    }
    return text;
}

// A byte that is not part of a well-formed character is one '?'.
std::string fromUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Char next = readUtf8Char(bytes, at);
        appendInCodePage(text, next.valid ? next.codePoint : kUnmapped);
        at += next.length;
    }
    return text;
}

}  // namespace

std::string profileTextInCodePage(std::string fileBytes) {
    const std::string_view bytes = fileBytes;
    if (bytes.starts_with(kUtf16LeMark)) return fromUtf16Le(bytes.substr(kUtf16LeMark.size()));
    if (bytes.starts_with(kUtf8Mark)) return fromUtf8(bytes.substr(kUtf8Mark.size()));
    return fileBytes;
}

}  // namespace quarn
