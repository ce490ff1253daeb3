/*
 * Turns a name into a comparison key: decoded to code points, then lowered one by one, so names
 * differing only in case give equal keys.
 */
#include "core/name_folding.h"

#include <algorithm>
#include <optional>

#include "core/text_encoding.h"

namespace quarn {

namespace {

// Strict UTF-8 decoding; nothing for malformed, overlong or surrogate sequences.
std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char next = readUtf8Char(text, i);
        // One bad sequence rejects the whole name, so foldedName rereads all of it as code page
        // 1252 rather than mixing encodings.
        if (!next.valid) return std::nullopt;
        decoded += next.codePoint;
        i += next.length;
    }
    return decoded;
}

char32_t foldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // Without the exception × (0xD7) would become ÷ (0xF7).
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;       // À..Þ without ×
    if (c == 0x0152 || c == 0x0160 || c == 0x017D) return c + 1;  // Œ Š Ž
    // Its lower case lies back in Latin-1, so no fixed step fits.
    if (c == 0x0178) return 0x00FF;                               // Ÿ
    return c;
}

}  // namespace

std::u32string foldedName(std::string_view hostName) {
    auto decoded = decodeUtf8(hostName);
    if (!decoded) decoded = decodeUtf8(cp1252ToUtf8(hostName));
    std::u32string folded = decoded.value_or(std::u32string{});
    std::transform(folded.begin(), folded.end(), folded.begin(), foldCase);
    return folded;
}

}  // namespace quarn
