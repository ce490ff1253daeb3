#include "level/profile_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quarn {
namespace {

constexpr std::string_view kMissing = "<missing>";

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
    const ProfileFile profile(
        "[A]\nk=first\nK=second\n"
        "[B]\nb=1\n"
        "[a]\nk=third\nonlyInSecond=x\n");
    EXPECT_EQ(read(profile, "A", "k"), "first");
    EXPECT_EQ(read(profile, "A", "onlyInSecond"), kMissing);
    EXPECT_EQ(read(profile, "B", "b"), "1");
}

TEST(ProfileFileTest, BlanksAroundNamesAndValuesAreDropped) {
    const ProfileFile profile("  [ City ]  \n \t xu1 \t=  12 \t\nyu1= a b \n");
    EXPECT_EQ(read(profile, "City", "xu1"), "12");
    EXPECT_EQ(read(profile, "City", "yu1"), "a b");
}

TEST(ProfileFileTest, ValuesKeepWhatFollowsTheFirstEqualsSign) {
    const ProfileFile profile("[S]\nempty=\nblank=   \npair=a=b\n=noname\n");
    EXPECT_EQ(read(profile, "S", "empty"), "");  // present but empty is not missing
    EXPECT_EQ(read(profile, "S", "blank"), "");
    EXPECT_EQ(read(profile, "S", "pair"), "a=b");
    EXPECT_EQ(read(profile, "S", ""), "noname");
}

TEST(ProfileFileTest, IgnoresLinesWithoutEqualsAndKeysBeforeAnySection) {
    const ProfileFile profile("early=1\njust text\n[S]\nnot a key\nk=v\n[unclosed\nj=w\n");
    EXPECT_EQ(read(profile, "", "early"), kMissing);
    EXPECT_EQ(read(profile, "S", "early"), kMissing);
    EXPECT_EQ(read(profile, "S", "k"), "v");
    EXPECT_EQ(read(profile, "S", "[unclosed"), kMissing);
    EXPECT_EQ(read(profile, "S", "j"), "w");  // "[unclosed" starts no section
}

TEST(ProfileFileTest, ReadsCrLfLfAndALastLineWithoutNewline) {
    for (const std::string text :
         {"[S]\r\na=1\r\nb=2\r\nc=3", "[S]\na=1\nb=2\nc=3", "[S]\ra=1\rb=2\r\nc=3\n"}) {
        const ProfileFile profile(text);
        EXPECT_EQ(read(profile, "S", "a"), "1");
        EXPECT_EQ(read(profile, "S", "b"), "2");
        EXPECT_EQ(read(profile, "S", "c"), "3");
    }
}

TEST(ProfileFileTest, NulBytesAreOrdinaryCharacters) {
    const ProfileFile profile(std::string("[S\0x]\nk\0=v\0w\n[S]\nk=plain\n", 25));
    EXPECT_EQ(read(profile, std::string("S\0x", 3), std::string("k\0", 2)), std::string("v\0w", 3));
    EXPECT_EQ(read(profile, "S", "k"), "plain");
}

TEST(ProfileFileTest, EmptyTextHasNoKeys) {
    const ProfileFile profile("");
    EXPECT_EQ(read(profile, "", ""), kMissing);
    EXPECT_FALSE(profile.find("Allg", "GF").has_value());
}

TEST(ProfileFileTest, HugeLinesAreRead) {
    const std::string huge(10'000'000, 'x');
    const ProfileFile profile("[S]\n" + huge + "\nbig=" + huge + "\nafter=1");
    EXPECT_EQ(read(profile, "S", "big").size(), huge.size());
    EXPECT_EQ(read(profile, "S", "after"), "1");
}

TEST(ProfileFileTest, ArbitraryBytesGiveValuesOrDefaults) {
    std::mt19937 random(20240601);
    const std::string alphabet = std::string("[]=\r\n \tab", 10) + std::string(1, '\0') + "\xFC";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 400, ' ');
        for (char& c : text) c = alphabet[pick(random)];
        const ProfileFile profile(text);
        // Every value found is a blank-trimmed piece of the text.
        for (const std::string section : {"a", "b", "ab", ""})
            for (const std::string key : {"a", "b", "ba", ""})
                if (const auto value = profile.find(section, key)) {
                    EXPECT_NE(text.find(*value), std::string::npos);
                    EXPECT_FALSE(value->starts_with(' ') || value->ends_with(' '));
                }
    }
}

}  // namespace
}  // namespace quarn
