/*
 * Checks the conversions of level texts to integers, reals and colours, and the German messages of
 * the GameError they throw. Most tests run a table of texts through one converter, with errorOf
 * turning a thrown error into a string to compare. Integers have 32 bits, and a colour is either a
 * known name or an integer. Reals depend on a decimal separator, passed in or taken from the
 * global DecimalSeparator, and are also compared with the fast_float parser on generated texts.
 */
#include "level/conversions.h"

#include <fast_float/fast_float.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "core/game_error.h"

namespace quarn {
namespace {

// Takes a callable so that the conversion runs inside the try block. The text for no error equals
// none of the expected messages, so a text accepted by mistake fails the comparison.
std::string errorOf(auto&& convert) {
    try {
        convert();
    } catch (const GameError& error) {
        return error.what();
    }
    return "(no error)";
}

struct IntegerCase {
    std::string text;
    int32_t value;
};

TEST(StrToIntTest, AcceptsDecimalAndHexadecimalForms) {
    // Hexadecimal digits give the 32 bits as they stand, so $FFFFFFFF is -1, while decimal texts
    // must fit the signed range. Blanks are skipped before the number but refused after it, as "12
    // " in the next test shows.
    const IntegerCase cases[] = {
        {"32768", 32768},
        {"$8000", 32768},
        {"x8000", 32768},
        {"X8000", 32768},
        {"0x8000", 32768},
        {"0X8000", 32768},
        {"$ffff", 65535},
        {"$FFFFFFFF", -1},
        {"$80000000", std::numeric_limits<int32_t>::min()},
        {"$000000001", 1},  // leading zeros do not count against the 32 bits
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"+17", 17},
        {"-0", 0},
        {"007", 7},
        {"0", 0},
        {" 12", 12},
        {" \t-12", -12},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << "'" << text << "'";
}

TEST(StrToIntTest, RefusesEverythingElseNamingTheWholeText) {
    // 2147483648 and $100000000 are each one more than their form can hold. A sign goes with
    // decimal digits only, so -$10, +0x10 and $-1 are refused.
    const std::string refused[] = {
        "",           " ",          "12a",         "12 ",
        "1 2",        "2147483648", "-2147483649", "99999999999999999999",
        "$100000000", "$",          "0x",          "-$10",
        "+0x10",      "$-1",        "$FG",         "+",
        "-",          "1.0",        "clGreen",
    };
    for (const std::string& text : refused)
        EXPECT_EQ(errorOf([&] { StrToInt(text); }), "'" + text + "' ist kein gültiger Integerwert");
}

TEST(ConversionErrorTextTest, ShowsTheLevelBytesInUtf8) {
    // A NUL is shown as the two characters \0, so the text after it is not lost from the C string.
    // That case passes its length, as the constructor would stop at the NUL, and splits the
    // literal so that \02 is not read as one octal escape.
    const struct {
        std::string text;  // code page 1252, as in the level file
        std::string shown;
    } cases[] = {
        {"12\xE4", "12ä"},
        {"\x80\x85\x9F", "€…Ÿ"},
        {"\x81", "\u0081"},  // unassigned in the code page: its C1 control
        {std::string("1\0"
                     "2",
                     3),
         "1\\02"},
        {"Geschütz", "GeschÃ¼tz"},  // UTF-8 bytes in a file without a mark are code page bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { StrToInt(c.text); }),
                  "'" + c.shown + "' ist kein gültiger Integerwert");
    EXPECT_EQ(errorOf([&] { StrToFloat("1,5\xB0", '.'); }),
              "'1,5°' ist kein gültiger Gleitkommawert");
}

struct RealCase {
    std::string text;
    char separator;
    float value;
};

TEST(StrToFloatTest, ReadsTheGrammarWithTheGivenSeparator) {
    // Digits may be missing on either side of the separator, or on both, which gives zero. Blanks
    // are allowed at both ends, unlike for integers. Only the final value counts for the range:
    // 0E999999 is zero, and a tiny fraction with E60 is 1E8.
    const RealCase cases[] = {
        {"1.5", '.', 1.5f},
        {"1,5", ',', 1.5f},
        {" -2.25 ", '.', -2.25f},
        {"+3", '.', 3.0f},
        {"1.", '.', 1.0f},
        {".5", '.', 0.5f},
        {".", '.', 0.0f},
        {",", ',', 0.0f},
        {"1E3", '.', 1000.0f},
        {"1e-2", '.', 0.01f},
        {"2.5E+2", '.', 250.0f},
        {".E5", '.', 0.0f},
        {"0.1", '.', 0.1f},  // the float nearest to 0.1, not a truncation
        {"3.4028234663852886E38", '.', std::numeric_limits<float>::max()},
        {"3.4028235677973366e38", '.', std::numeric_limits<float>::max()},  // just below halfway
        {"1E-40", '.', 1E-40f},                                             // subnormal
        {"1E-50", '.', 0.0f},  // below the smallest float
        {"0E999999", '.', 0.0f},
        {"0.0000000000000000000000000000000000000000000000000001E60", '.', 1E8f},
    };
    for (const auto& [text, separator, value] : cases)
        EXPECT_EQ(StrToFloat(text, separator), value)
            << "'" << text << "' with '" << separator << "'";
}

TEST(StrToFloatTest, RoundsToTheNearestFloat) {
    // Halfway between 1 and the next float rounds to even; just above it rounds up.
    EXPECT_EQ(StrToFloat("1.000000059604644775390625", '.'), 1.0f);
    // This text differs from the one above only in its 24th decimal, so late digits must still
    // count in the rounding.
    EXPECT_EQ(StrToFloat("1.000000059604644775390626", '.'), std::nextafter(1.0f, 2.0f));
}

// Short reals take a quicker way than long ones; both must give what the full parser
// gives for the same text, to the bit, signed zeros included.
TEST(StrToFloatTest, AgreesWithTheFullParserOnGeneratedReals) {
    // The fixed seed repeats the same texts on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(20261217);
    const auto digits = [&](int count) {
        std::string run;
        for (int i = 0; i < count; ++i) run += static_cast<char>('0' + random() % 10);
        return run;
    };
    // Gives 0 to most, both included, so upTo(3) == 0 holds about one time in four.
    const auto upTo = [&](int most) { return static_cast<int>(random() % (most + 1)); };
    std::string failures;
    for (int i = 0; i < 200000; ++i) {
        std::string text = upTo(3) == 0 ? "-" : "";
        const std::string integer = digits(upTo(9));
        const std::string fraction = digits(upTo(9));
        text += integer;
        // Without integer digits the point is always written, so the text may be "." or "-.5" but
        // never empty or a bare sign, which StrToFloat refuses.
        if (!fraction.empty() || integer.empty() || upTo(1) == 0) text += "." + fraction;
        if (upTo(2) == 0) text += std::string("E") + "+-"[upTo(1)] + digits(1 + upTo(2));
        float expected = 0.0f;
        // fast_float needs at least one digit, so a 0 goes in front, after the sign if there is
        // one. "." becomes "0." and "-.5" becomes "-0.5", with the value unchanged.
        const std::string plain =
            (text.starts_with('-') ? "-0" : "0") + text.substr(text.starts_with('-') ? 1 : 0);
        fast_float::from_chars(plain.data(), plain.data() + plain.size(), expected);
        // StrToFloat throws where the parser gives infinity; the overflow test below covers such
        // texts.
        if (std::isinf(expected)) continue;
        const float read = StrToFloat(text, '.');
        // Compares bits because == takes -0 and 0 as equal. Failures are gathered in one string,
        // which stops growing once it has 2000 characters, so a broken converter does not flood
        // the output.
        if (std::bit_cast<uint32_t>(read) != std::bit_cast<uint32_t>(expected) &&
            failures.size() < 2000)
            failures += "'" + text + "' read " + std::to_string(read) + ", the parser " +
                        std::to_string(expected) + "\n";
    }
    EXPECT_EQ(failures, "");
}

TEST(StrToFloatTest, RefusesOtherTextsNamingTheWholeText) {
    // Only the given separator counts, so "1,5" fails with '.' and "1.5" with ','. An exponent
    // needs digits after it and at least a separator before it: "E5" is refused, though ".E5"
    // above is zero.
    const std::pair<std::string, char> refused[] = {
        {"", '.'},    {"  ", '.'},   {"1,5", '.'}, {"1.5", ','}, {"+", '.'},    {"-", '.'},
        {"E5", '.'},  {"+E5", '.'},  {"1E", '.'},  {"1E+", '.'}, {"1.5x", '.'}, {"1 5", '.'},
        {"--1", '.'}, {"1..5", '.'}, {"inf", '.'}, {"nan", '.'}, {"0x10", '.'}, {"1E5.5", '.'},
    };
    for (const auto& [text, separator] : refused)
        EXPECT_EQ(errorOf([&] { StrToFloat(text, separator); }),
                  "'" + text + "' ist kein gültiger Gleitkommawert")
            << "with '" << separator << "'";
}

TEST(StrToFloatTest, ValuesBeyondTheFloatRangeOverflow) {
    // The exponent is applied before the range is judged: 0.00001E50 is 1E45 and too large. This
    // message does not quote the text.
    for (const std::string text :
         {"1E39", "-1E39", "1E400", "3.5E38", "1E99999999999999999999999", "0.00001E50",
          // halfway between the largest float and 2^128 rounds up
          "3.40282356779733661637539395458142568448e38"})
        EXPECT_EQ(errorOf([&] { StrToFloat(text, '.'); }), "Gleitkommaüberlauf") << text;
}

TEST(StrToFloatTest, UsesTheRegionalSeparatorByDefault) {
    const char saved = DecimalSeparator;
    DecimalSeparator = ',';
    EXPECT_EQ(StrToFloat("1,5"), 1.5f);
    EXPECT_THROW(StrToFloat("1.5"), GameError);
    DecimalSeparator = saved;
}

TEST(StringToColorTest, NamesInAnyCaseOrIntegers) {
    // Red is the lowest byte, so clRed is 255 and clAqua, green with blue, is 0xFFFF00. System
    // colours have the top bit set and are negative as int32_t, hence the casts.
    const IntegerCase cases[] = {
        {"clGreen", 32768},
        {"CLGREEN", 32768},
        {"clgreen", 32768},
        {"32768", 32768},
        {"$8000", 32768},
        {"x8000", 32768},
        {"clBlack", 0},
        {"clRed", 255},
        {"clWhite", 0xFFFFFF},
        {"clAqua", 0xFFFF00},
        {"clScrollBar", static_cast<int32_t>(0x80000000u)},
        {"clWindowText", static_cast<int32_t>(0x80000008u)},
        {"clBtnFace", static_cast<int32_t>(0x8000000Fu)},
        {"cl3DDkShadow", static_cast<int32_t>(0x80000015u)},
        {"clInfoBk", static_cast<int32_t>(0x80000018u)},
        {"clNone", 0x1FFFFFFF},
        {"2", 2},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StringToColor(text), value) << text;
}

TEST(StringToColorTest, UnknownNamesFailAsIntegers) {
    // Names are matched whole, so a blank on either side or a missing "cl" makes the text an
    // integer to convert, and the integer message results.
    for (const std::string text : {"clRot", " clRed", "clRed ", "", "Red"})
        EXPECT_EQ(errorOf([&] { StringToColor(text); }),
                  "'" + text + "' ist kein gültiger Integerwert");
}

}  // namespace
}  // namespace quarn
