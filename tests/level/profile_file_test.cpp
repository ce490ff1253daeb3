/*
 * Checks how INI text held in memory is split into sections, keys and values, and which lines lose
 * out when names repeat. The tests build a ProfileFile straight from a string, so no disk is
 * touched, and look values up through the read helper, which turns an absent key into a marker
 * text. Tables of cases cover quotes, byte order marks, blanks and keys without a value. Two tests
 * also look at the notes the parser keeps on passed-over lines and on control characters dropped
 * as blanks. The last ones feed it huge lines and random bytes.
 */
#include "level/profile_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace quarn {
namespace {

// Stands in for an absent key. No text in these tests holds it as a value, so it cannot be
// mistaken for a value that is present but empty.
constexpr std::string_view kMissing = "<missing>";

// Hands kMissing to ReadString as the default, so one comparison tells "absent" from "empty".
std::string read(const ProfileFile& profile, std::string_view section, std::string_view key) {
    return profile.ReadString(section, key, kMissing);
}

TEST(ProfileFileTest, MatchesSectionAndKeyNamesWithoutRegardToCase) {
    const ProfileFile profile("[City]\nxu1=12\n[ALLG]\nGF=clRed\n");
    EXPECT_EQ(read(profile, "city", "XU1"), "12");
    EXPECT_EQ(read(profile, "CITY", "xu1"), "12");
    EXPECT_EQ(read(profile, "Allg", "gf"), "clRed");
    EXPECT_EQ(read(profile, "Allg", "xu1"), kMissing);  // keys belong to their section
    EXPECT_EQ(read(profile, "Untergrund", "xu1"), kMissing);
}

TEST(ProfileFileTest, FirstOfTwoKeysOrSectionsCounts) {
    // The third header differs from the first only in case, so it counts as a repeat of [A]. Its
    // keys are not merged into the first: onlyInSecond occurs nowhere else and still reads as
    // missing.
    const ProfileFile profile(
        "[A]\nk=first\nK=second\n"
        "[B]\nb=1\n"
        "[a]\nk=third\nonlyInSecond=x\n");
    EXPECT_EQ(read(profile, "A", "k"), "first");
    EXPECT_EQ(read(profile, "A", "onlyInSecond"), kMissing);
    EXPECT_EQ(read(profile, "B", "b"), "1");
}

TEST(ProfileFileTest, BlanksAroundNamesAndValuesAreDropped) {
    // Blanks are cut on both sides of the brackets, inside them, and around key and value. The
    // blank within "a b" is part of the value and stays.
    const ProfileFile profile("  [ City ]  \n \t xu1 \t=  12 \t\nyu1= a b \n");
    EXPECT_EQ(read(profile, "City", "xu1"), "12");
    EXPECT_EQ(read(profile, "City", "yu1"), "a b");
}

TEST(ProfileFileTest, ValuesKeepWhatFollowsTheFirstEqualsSign) {
    // The split is at the first equals sign, so "pair=a=b" gives the name "pair" and the value
    // "a=b". A line that starts with the sign has an empty name, and an empty key finds it.
    const ProfileFile profile("[S]\nempty=\nblank=   \npair=a=b\n=noname\n");
    EXPECT_EQ(read(profile, "S", "empty"), "");  // present but empty is not missing
    EXPECT_EQ(read(profile, "S", "blank"), "");
    EXPECT_EQ(read(profile, "S", "pair"), "a=b");
    EXPECT_EQ(read(profile, "S", ""), "noname");
}

TEST(ProfileFileTest, OnePairOfMatchingQuotesAroundAValueIsDropped) {
    const struct {
        std::string value;  // as it stands after the equals sign
        std::string read;
    } cases[] = {
        {"\"-1969\"", "-1969"},
        {"'-1969'", "-1969"},
        {"  \"-1969\"  ", "-1969"},  // blanks go first
        {"\" 12 \"", " 12 "},        // blanks inside the quotes stay
        {"\"\"", ""},
        {"''", ""},
        {"\"\"x\"\"", "\"x\""},  // one pair only
        {"\"a\"b\"", "a\"b"},
        {"'it''s'", "it''s"},
        {"\"", "\""},  // a lone quote
        {"'", "'"},
        {"\"12'", "\"12'"},  // quotes that differ
        {"12\"", "12\""},
        {"\"12", "\"12"},
        {"x\"12\"", "x\"12\""},
    };
    for (const auto& c : cases) {
        // The case's value goes straight after the equals sign, so blanks in front of its quotes
        // are part of what is tested.
        const ProfileFile profile("[S]\nk=" + c.value + "\n");
        EXPECT_EQ(read(profile, "S", "k"), c.read) << c.value;
    }
}

// Text in UTF-16LE, as the Windows editor saves "Unicode": each character two bytes.
std::string utf16Le(std::u16string_view text) {
    std::string bytes;
    // Goes by code unit, not by character: a letter beyond U+FFFF leaves as its two surrogates,
    // and a lone surrogate passes through unchanged, which the broken-text case relies on.
    for (const char16_t unit : text) {
        // Low byte first, as little-endian demands: U+20AC becomes 0xAC 0x20.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(ProfileFileTest, AFileWithAByteOrderMarkIsReadAsTextInTheCodePage) {
    const std::string utf16Mark = "\xFF\xFE";
    const std::string utf8Mark = "\xEF\xBB\xBF";
    // After a mark, what the code page lacks becomes a question mark. U+0100 and U+1F600 give one
    // each, although the second takes two UTF-16 units. In broken UTF-8 each bad byte gives its
    // own, so 0xFC 0xE2 0x82 turns into three. Without a known mark nothing is converted. The text
    // after \xD800 is a separate literal because the escape would otherwise take the "b" as a
    // further hex digit.
    const struct {
        const char* name;
        std::string file;
        std::string value;  // of k in [S], in code page 1252
    } cases[] = {
        {"UTF-16LE", utf16Mark + utf16Le(u"[S]\r\nk=-1969\r\n"), "-1969"},
        {"UTF-16LE, letters of the code page",
         utf16Mark + utf16Le(u"[S]\nk=Gesch\u00FCtz \u20AC\n"), "Gesch\xFCtz \x80"},
        {"UTF-16LE, letters beyond it", utf16Mark + utf16Le(u"[S]\nk=\u0100\U0001F600\n"), "??"},
        {"UTF-16LE, a lone surrogate",
         utf16Mark + utf16Le(u"[S]\nk=a\xD800"
                             u"b"),
         "a?b"},
        {"UTF-16LE, an odd byte at the end", utf16Mark + utf16Le(u"[S]\nk=12") + "3", "12"},
        {"UTF-8", utf8Mark + "[S]\r\nk=12\r\n", "12"},
        {"UTF-8, letters of the code page", utf8Mark + "[S]\nk=Geschütz €\n", "Gesch\xFCtz \x80"},
        {"UTF-8, bytes that are not",
         utf8Mark + "[S]\nk=a\xFC\xE2\x82"
                    "b\n",
         "a???b"},
        {"no mark: byte for byte", "[S]\nk=Geschütz \xFF\xFE\n", "Geschütz \xFF\xFE"},
        // Read byte for byte, its first line is no section.
        {"UTF-16BE is no mark the reader knows", "\xFE\xFF[S]\nk=1\n", std::string(kMissing)},
    };
    for (const auto& c : cases) {
        const ProfileFile profile(c.file);
        EXPECT_EQ(read(profile, "S", "k"), c.value) << c.name;
    }
}

TEST(ProfileFileTest, LinesWithoutEqualsAndKeysBeforeAnySectionGiveNoValues) {
    const ProfileFile profile("early=1\njust text\n[S]\nnot a key\nk=v\n[unclosed\nj=w\n");
    // An empty section name does not reach keys that stand before the first header.
    EXPECT_EQ(read(profile, "", "early"), kMissing);
    EXPECT_EQ(read(profile, "S", "early"), kMissing);
    EXPECT_EQ(read(profile, "S", "k"), "v");
    // The unclosed line is taken as a key without a value, so looking it up by its full text still
    // gives the default, and the section in force stays [S] for the line after it.
    EXPECT_EQ(read(profile, "S", "[unclosed"), kMissing);
    EXPECT_EQ(read(profile, "S", "j"), "w");  // "[unclosed" starts no section
}

// Files saved by old editors: vertical tabs and form feeds, and Ctrl-Z, the
// end-of-file mark of DOS editors, are blanks wherever the space and the tab are.
TEST(ProfileFileTest, VerticalTabFormFeedAndCtrlZAreBlanks) {
    // Some literals are split after a hex escape because C++ lets the escape run on over every hex
    // digit that follows: "\x1A12" would be one character too large for its type, not Ctrl-Z and
    // "12".
    const struct {
        const char* name;
        std::string file;
        std::string value;  // of k in [S]
    } cases[] = {
        {"Ctrl-Z after the last value", "[S]\nk=12\x1A", "12"},
        {"Ctrl-Z on the last line of its own", "[S]\r\nk=12\r\n\x1A", "12"},
        {"Ctrl-Z before a value",
         "[S]\nk=\x1A\x1A"
         "12\n",
         "12"},
        {"Ctrl-Z around the name", "[S]\n\x1Ak\x1A=12\n", "12"},
        {"Ctrl-Z around the section's name", "[\x1AS\x1A]\x1A\nk=12\n", "12"},
        {"vertical tab and form feed around the value", "[S]\nk=\v\f12\f\v\n", "12"},
        {"vertical tab and form feed around the name", "[S]\n\f\vk\t\f=12\n", "12"},
        {"before a section", "\f[S]\nk=12\n", "12"},
        {"quotes go after the blanks", "[S]\nk=\x1A\"12\"\v\n", "12"},
        {"inside a value they stay", "[S]\nk=1\x1A" "2\v3\f4\n",
         "1\x1A"
         "2\v3\f4"},
        {"inside quotes they stay", "[S]\nk=\"\f12\x1A\"\n", "\f12\x1A"},
        // Other control characters are no blanks.
        {"backspace", "[S]\nk=\b12\b\n", "\b12\b"},
        {"escape",
         "[S]\nk=\x1B"
         "12\x1B\n",
         "\x1B"
         "12\x1B"},
        {"file separator",
         "[S]\nk=\x1C"
         "12\x1C\n",
         "\x1C"
         "12\x1C"},
        {"delete",
         "[S]\nk=\x7F"
         "12\x7F\n",
         "\x7F"
         "12\x7F"},
        {"no-break space of the code page",
         "[S]\nk=\xA0"
         "12\xA0\n",
         "\xA0"
         "12\xA0"},
    };
    for (const auto& c : cases) {
        const ProfileFile profile(c.file);
        EXPECT_EQ(read(profile, "S", "k"), c.value) << c.name;
    }
}

// A line of text without "=" in a section names a key without a value: the key reads
// as missing, and a later line with a value for it is passed over.
TEST(ProfileFileTest, AKeyLineWithoutEqualsHidesALaterKeyOfTheSameName) {
    const struct {
        const char* name;
        std::string file;
        std::string value;  // of k in [S]
    } cases[] = {
        {"alone", "[S]\nk\n", std::string(kMissing)},
        {"before the key", "[S]\nk\nk=5\n", std::string(kMissing)},
        {"with blanks", "[S]\n \tk\x1A\v \nk=5\n", std::string(kMissing)},
        {"in other case", "[S]\nK\nk=5\n", std::string(kMissing)},
        {"with an empty line between", "[S]\nk\r\n\r\nk=5\r\n", std::string(kMissing)},
        {"after the key", "[S]\nk=5\nk\n", "5"},
        {"in another section", "[T]\nk\n[S]\nk=5\n", "5"},
        {"in a repeated section", "[S]\nk=5\n[T]\nk\n[s]\nk\n", "5"},
        {"before the first section", "k\n[S]\nk=5\n", "5"},
        {"another name", "[S]\nkk\nk 1\nk=5\n", "5"},
        {"quotes belong to the name", "[S]\n\"k\"\nk=5\n", "5"},
        {"blanks alone are no key", "[S]\n \x1A\f\n=6\nk=5\n", "5"},
    };
    for (const auto& c : cases) {
        const ProfileFile profile(c.file);
        EXPECT_EQ(read(profile, "S", "k"), c.value) << c.name;
    }
    // The key stands where the line names it, and the later line is passed over.
    const ProfileFile profile("[S]\nj=1\nk\nk=5\n");
    const ProfileFile::Key* key = profile.findKey("S", "k");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->line, 3);
    EXPECT_FALSE(key->hasValue);
    // Only the later "k=5" is noted as ignored. The line "k" itself counts as a key, not as a line
    // passed over.
    ASSERT_EQ(profile.ignoredLines().size(), 1u);
    EXPECT_EQ(profile.ignoredLines()[0].why, ProfileFile::Ignored::RepeatedKey);
    EXPECT_EQ(profile.ignoredLines()[0].line, 4);
    EXPECT_EQ(profile.ignoredLines()[0].firstLine, 3);
}

TEST(ProfileFileTest, NotesTheLinesThatHadControlCharactersDroppedAsBlanks) {
    using CB = ProfileFile::ControlBlank;
    const ProfileFile profile(
        "[S]\v\n"      // 1
        "a=1\n"        // 2
        "b=\f2\x1A\n"  // 3
        "a=\v3\n"      // 4: passed over
        "\vc\n"        // 5: a key without a value
        "d=4\x1A\r\n"  // 6
        "\x1A");       // 7: no key
    const auto& lines = profile.controlBlankLines();
    // Must stop the test on a mismatch, since the loop below indexes expected by the size of lines
    // and would run past its four entries.
    ASSERT_EQ(lines.size(), 4u);
    const struct {
        int32_t line;
        std::string_view name;
        uint8_t blanks;
        bool isSection;
    } expected[] = {{1, "", CB::VerticalTab, true},
                    {3, "b", CB::FormFeed | CB::CtrlZ, false},
                    {5, "c", CB::VerticalTab, false},
                    {6, "d", CB::CtrlZ, false}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].line, expected[i].line) << i;
        EXPECT_EQ(lines[i].name, expected[i].name) << i;
        // A header line reports its own section here and leaves the name empty, so the same value
        // holds for the whole list.
        EXPECT_EQ(lines[i].section, "S") << i;
        EXPECT_EQ(lines[i].blanks, expected[i].blanks) << i;
        EXPECT_EQ(lines[i].isSection, expected[i].isSection) << i;
    }
}

TEST(ProfileFileTest, NotesControlCharactersDroppedAroundASectionsName) {
    // One character on each side of the name still gives a single entry for the line, with both
    // flags in it.
    const ProfileFile profile("[\fS\v]\na=1\n");
    const auto& lines = profile.controlBlankLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, 1);
    EXPECT_EQ(lines[0].section, "S");
    EXPECT_TRUE(lines[0].isSection);
    EXPECT_EQ(lines[0].blanks, ProfileFile::FormFeed | ProfileFile::VerticalTab);
}

TEST(ProfileFileTest, ReadsCrLfLfAndALastLineWithoutNewline) {
    // The third text mixes endings: a lone carriage return also ends a line, next to CR LF and LF.
    for (const std::string text :
         {"[S]\r\na=1\r\nb=2\r\nc=3", "[S]\na=1\nb=2\nc=3", "[S]\ra=1\rb=2\r\nc=3\n"}) {
        const ProfileFile profile(text);
        EXPECT_EQ(read(profile, "S", "a"), "1");
        EXPECT_EQ(read(profile, "S", "b"), "2");
        EXPECT_EQ(read(profile, "S", "c"), "3");
    }
}

TEST(ProfileFileTest, NulBytesAreOrdinaryCharacters) {
    // The length is given because a string built from a bare literal would end at the first NUL.
    // The 25 characters cover both sections, and the names "S\0x" and "S" must stay distinct: were
    // names cut at the NUL, the second section would be a repeat and "plain" never read.
    const ProfileFile profile(std::string("[S\0x]\nk\0=v\0w\n[S]\nk=plain\n", 25));
    EXPECT_EQ(read(profile, std::string("S\0x", 3), std::string("k\0", 2)), std::string("v\0w", 3));
    EXPECT_EQ(read(profile, "S", "k"), "plain");
}

TEST(ProfileFileTest, EmptyTextHasNoKeys) {
    const ProfileFile profile("");
    EXPECT_EQ(read(profile, "", ""), kMissing);
    // Unlike ReadString, find has no default and reports absence as an empty optional.
    EXPECT_FALSE(profile.find("Allg", "GF").has_value());
}

TEST(ProfileFileTest, HugeLinesAreRead) {
    const std::string huge(10'000'000, 'x');
    // The first long line has no equals sign and the second holds a value of ten million
    // characters. The short key behind them shows that parsing goes on after both.
    const ProfileFile profile("[S]\n" + huge + "\nbig=" + huge + "\nafter=1");
    EXPECT_EQ(read(profile, "S", "big").size(), huge.size());
    EXPECT_EQ(read(profile, "S", "after"), "1");
}

TEST(ProfileFileTest, ArbitraryBytesGiveValuesOrDefaults) {
    // A fixed seed keeps the runs repeatable with one standard library. The distribution's results
    // may differ between libraries, so no expectation may depend on particular texts.
    std::mt19937 random(20240601);
    // What is absent here matters. Without 0xFF and 0xEF no text can open with a known byte order
    // mark, so values stay byte for byte as in the text. Without quotes no value can keep blanks
    // at its ends, as a quoted one would. Adding either kind would break the checks below.
    const std::string alphabet =
        std::string("[]=\r\n \tab", 10) + std::string(1, '\0') + "\xFC\v\f\x1A";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 300; ++round) {
        // The length runs from 0 to 399, so empty texts can come up too.
        std::string text(random() % 400, ' ');
        for (char& c : text) c = alphabet[pick(random)];
        const ProfileFile profile(text);
        // Every value found is a blank-trimmed piece of the text.
        for (const std::string section : {"a", "b", "ab", ""})
            for (const std::string key : {"a", "b", "ba", ""})
                if (const auto value = profile.find(section, key)) {
                    // An empty value passes as well, because an empty string is found at position
                    // 0.
                    EXPECT_NE(text.find(*value), std::string::npos);
                    for (const char blank : {' ', '\t', '\v', '\f', '\x1A'})
                        EXPECT_FALSE(value->starts_with(blank) || value->ends_with(blank));
                }
    }
}

}  // namespace
}  // namespace quarn
