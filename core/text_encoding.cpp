/*
 * Converts text between UTF-8 and two single-byte code pages, one character at a time. The two
 * whole-text conversions turn each byte into a code point and let one shared encoder write it,
 * while the decoder and the reverse lookup for code page 1252 serve the opposite direction. Input
 * that cannot be converted shows in the result, as an invalid character or an empty optional, and
 * not as an exception.
 */
#include "core/text_encoding.h"

#include <array>

namespace quarn {

namespace {

// Code points of the bytes 0x80..0x9F in code page 1252. The five bytes the code
// page leaves unassigned keep their C1 control code points, as Windows converts them.
constexpr std::array<char32_t, 32> kCp1252HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// The lead byte gives the length and the top bits, and each following byte adds six more. E2 82 AC
// starts with 0x2, grows to 0x82 and ends as 0x20AC, the euro sign.
Utf8Char readUtf8Char(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII; like stray
    // continuation bytes they end in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {lead, 1, false};
    }
    // A sequence cut off by the end of the text; the loop below indexes without a check of its own
    // and relies on this one.
    if (at + length > text.size()) return {lead, 1, false};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {lead, 1, false};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, and F4 90 80 80 decodes
    // to 0x110000, past the last code point.
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {lead, 1, false};
    return {codePoint, length, true};
}

// Does not check for surrogates or values past 0x10FFFF; the caller must pass a real code point.
// U+00FC becomes C3 BC.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

char32_t cp1252CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kCp1252HighControls[byte - 0x80];
    return byte;  // ASCII and 0xA0..0xFF coincide with Unicode
}

// The exact inverse of cp1252CodePoint, so each of the 256 byte values survives a round trip.
// U+20AC is found at index 0 and gives 0x80, while U+0080 is not in the table and gives nothing.
std::optional<char> cp1252Byte(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t k = 0; k < kCp1252HighControls.size(); ++k)
        if (kCp1252HighControls[k] == codePoint) return static_cast<char>(0x80 + k);
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char byte : text)
        appendUtf8(utf8, cp1252CodePoint(static_cast<unsigned char>(byte)));
    return utf8;
}

std::string cp437ToUtf8(std::string_view text) {
    // The upper half of the code page: DOS's letters, box drawing and symbols.
    static constexpr std::u32string_view kUpperHalf =
        U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
        U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
    // The index below runs from 0 to 127, so a character lost from or added to the table stops the
    // build.
    static_assert(kUpperHalf.size() == 128);
    std::string utf8;
    utf8.reserve(text.size());
    for (const char byte : text) {
        // Where char is signed, an upper byte would be negative and pass the test for ASCII
        // without this cast.
        const auto code = static_cast<unsigned char>(byte);
        appendUtf8(utf8, code < 0x80 ? char32_t{code} : kUpperHalf[code - 0x80]);
    }
    return utf8;
}

}  // namespace quarn
