/*
 * Walks UTF-8 text character by character, copying what can be shown and passing control
 * characters and invalid bytes to a helper that appends hex escapes.
 */
#include "checker/readable_text.h"

#include "core/text_encoding.h"

namespace quarn {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A backslash, x and two hex digits, or u and four.
void appendEscape(std::string& out, char kind, unsigned value) {
    out += '\\';
    out += kind;
    for (int shift = kind == 'u' ? 12 : 4; shift >= 0; shift -= 4)
        out += kHexDigits[(value >> shift) & 0xF];
}

}  // namespace

std::string readableText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = readUtf8Char(utf8, at);
        if (!c.valid) {
            appendEscape(out, 'x', static_cast<unsigned char>(utf8[at]));
        } else if (c.codePoint < 0x20 || c.codePoint == 0x7F) {
            appendEscape(out, 'x', static_cast<unsigned>(c.codePoint));
        } else if (c.codePoint >= 0x80 && c.codePoint < 0xA0) {
            appendEscape(out, 'u', static_cast<unsigned>(c.codePoint));
        } else {
            out.append(utf8.substr(at, c.length));
        }
        // The length must be at least 1 for an invalid byte too, or the loop would not end.
        at += c.length;
    }
    return out;
}

}  // namespace quarn
