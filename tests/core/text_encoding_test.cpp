/*
 * Checks the conversions between UTF-8, code points and code page 1252. Malformed UTF-8 has to
 * give its first byte as a one-byte step, so a caller moving on by the length gets past bad text.
 */
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quarn {
namespace {

TEST(ReadUtf8Char, ReadsWellFormedCharactersAndStepsOverAnythingElseByteByByte) {
    const struct {
        const char* name;
        std::string text;
        // For malformed text this is the value of the first byte: C0 AF gives 0xC0 with length 1,
        // which leaves AF to be read next.
        char32_t codePoint;
        std::size_t length;
        bool valid;
    } cases[] = {
        {"ASCII", "a", U'a', 1, true},
        {"two bytes", "ü", U'ü', 2, true},
        {"three bytes", "…", U'…', 3, true},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4, true},
        {"stray continuation", "\x80", 0x80, 1, false},
        {"code page byte", "\xFC", 0xFC, 1, false},
        {"overlong slash", "\xC0\xAF", 0xC0, 1, false},
        {"overlong three bytes", "\xE0\x80\xAF", 0xE0, 1, false},
        {"surrogate", "\xED\xA0\x80", 0xED, 1, false},
        {"beyond Unicode", "\xF4\x90\x80\x80", 0xF4, 1, false},
        {"cut short", "\xE2\x80", 0xE2, 1, false},
        {"no continuation after the lead", "\xC3(", 0xC3, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Utf8Char read = readUtf8Char(c.text, 0);
        EXPECT_EQ(read.codePoint, c.codePoint);
        EXPECT_EQ(read.length, c.length);
        EXPECT_EQ(read.valid, c.valid);
    }
}

TEST(Cp1252Byte, EveryByteComesBackAndOtherCharactersHaveNone) {
    for (int byte = 0; byte < 256; ++byte) {
        // Going there and back proves that no two bytes share a code point, and that even bytes
        // the code page leaves undefined, such as 0x81, get one.
        const auto back = cp1252Byte(cp1252CodePoint(static_cast<unsigned char>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(static_cast<unsigned char>(*back), byte);
    }
    // U+20AD directly follows the euro sign, which the code page does hold.
    for (const char32_t missing : {U'\u0100', U'\u20AD', U'\uFFFD', U'\U0001F600'})
        EXPECT_FALSE(cp1252Byte(missing).has_value()) << static_cast<uint32_t>(missing);
}

TEST(AppendUtf8, WritesEachLengthOfCharacter) {
    std::string out;
    for (const char32_t c : {U'a', U'ü', U'€', U'\U0001F600'}) appendUtf8(out, c);
    EXPECT_EQ(out, "aü€\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace quarn
