/*
 * Checks the BMP decoder against files built in memory by bmpBytes, covering both pictures it must
 * decode and files it must refuse. The accepted cases pair a layout with the exact 565 pixels
 * expected, top row first, over several bit depths, both row orders and run-length coding. The
 * refused cases pair raw bytes with a matcher for the German error text. A last test decodes a
 * picture of the greatest width allowed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/game_error.h"
#include "platform/picture_load.h"
#include "platform_io/bmp_bytes.h"

namespace quarn::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::Eq;
using ::testing::StartsWith;

constexpr Pixel kRed = rgbTo565(255, 0, 0);
constexpr Pixel kGreen = rgbTo565(0, 255, 0);
constexpr Pixel kBlue = rgbTo565(0, 0, 255);
constexpr Pixel kWhite = rgbTo565(255, 255, 255);
constexpr Pixel kBlack = rgbTo565(0, 0, 0);
// Three different channel values, so that swapped channels show up, which white or black would
// hide.
constexpr Pixel kOdd = rgbTo565(0x12, 0x34, 0x56);

// Colours are written 0xRRGGBB, and kPal0 to kPal3 below are the same four in order. Changing an
// entry here means changing its partner there.
const std::vector<uint32_t> kFourColours = {0x000000, 0xFF8000, 0x0080FF, 0xC0C0C0};
constexpr Pixel kPal0 = rgbTo565(0x00, 0x00, 0x00);
constexpr Pixel kPal1 = rgbTo565(0xFF, 0x80, 0x00);
constexpr Pixel kPal2 = rgbTo565(0x00, 0x80, 0xFF);
constexpr Pixel kPal3 = rgbTo565(0xC0, 0xC0, 0xC0);

struct DecodeCase {
    const char* name;
    BmpLayout layout;
    // Given apart from the layout because the two can differ: a layout height of -2 means rows
    // stored from the top, while the decoded picture is 2 high.
    int32_t width;
    int32_t height;
    std::vector<Pixel> pixels;  // top row first
};

std::vector<DecodeCase> decodeCases() {
    // Three 24-bit pixels fill nine bytes, so every row carries three bytes of padding.
    const std::vector<uint8_t> redGreenBlue = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00,
                                               0xFF, 0x00, 0x00, 0,    0,    0};
    // Channels are stored blue, green, red, so kOdd, 0x12 0x34 0x56, appears as 0x56, 0x34, 0x12.
    const std::vector<uint8_t> whiteBlackOdd = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                                0x56, 0x34, 0x12, 0,    0,    0};
    auto concat = [](std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const std::vector<Pixel> sixColours = {kRed, kGreen, kBlue, kWhite, kBlack, kOdd};
    // The 16-bit word 0x4210 has 16 in each channel; green doubles to 32, which gives 0x8410. In
    // the 1-bit case the first stored row, 0x60, starts with bits 011 and is the bottom row:
    // black, white, white. The 4-bit bytes 0x12 0x30 give indices 1, 2, 3, and the last half byte
    // is padding. In the RLE4 case the run of 4 over 0x12 alternates 1, 2, 1, 2.
    return {
        {"24-bit, bottom row first, odd width",
         {3, 2, 24, 0, {}, concat(whiteBlackOdd, redGreenBlue)},
         3,
         2,
         sixColours},
        {"24-bit, top row first",
         {3, -2, 24, 0, {}, concat(redGreenBlue, whiteBlackOdd)},
         3,
         2,
         sixColours},
        {"32-bit with an empty alpha byte",
         {2, 1, 32, 0, {}, {0x56, 0x34, 0x12, 0x00, 0xFF, 0x00, 0x00, 0x00}},
         2,
         1,
         {kOdd, kBlue}},
        // Each 5-bit channel keeps its value; green gains a zero low bit.
        {"16-bit 5-5-5", {2, 1, 16, 0, {}, {0x00, 0x7C, 0x10, 0x42}}, 2, 1, {kRed, 0x8410}},
        {"8-bit palette, padded rows",
         {2, 2, 8, 0, kFourColours, {2, 3, 0, 0, 1, 0, 0, 0}},
         2,
         2,
         {kPal1, kPal0, kPal2, kPal3}},
        {"4-bit palette",
         {3, 1, 4, 0, kFourColours, {0x12, 0x30, 0, 0}},
         3,
         1,
         {kPal1, kPal2, kPal3}},
        {"1-bit black and white",
         {3, 2, 1, 0, {0x000000, 0xFFFFFF}, {0x60, 0, 0, 0, 0xA0, 0, 0, 0}},
         3,
         2,
         {kWhite, kBlack, kWhite, kBlack, kWhite, kWhite}},
        // Bottom row: a run of three and a run of two, end of line. Top row: three
        // literal indices padded to a word, a run of two, end of picture.
        {"RLE8 runs and literals",
         {5, 2, 8, 1, kFourColours, {3, 1, 2, 2, 0, 0, 0, 3, 3, 0, 1, 0, 2, 2, 0, 1}},
         5,
         2,
         {kPal3, kPal0, kPal1, kPal2, kPal2, kPal1, kPal1, kPal1, kPal2, kPal2}},
        {"RLE4 runs of alternating indices",
         {4, 1, 4, 2, kFourColours, {4, 0x12, 0, 1}},
         4,
         1,
         {kPal1, kPal2, kPal1, kPal2}},
    };
}

TEST(DecodeBmp, GivesExactSurfacePixelsForEveryLayout) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = bmpBytes(c.layout);
        const Picture picture = decodeBmp(bytes.data(), bytes.size());
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        // Compares length and order too, so flipped rows or leftover padding pixels fail.
        EXPECT_THAT(picture.pixels, ElementsAreArray(c.pixels));
    }
}

// The message is matched whole where its text is fixed, and only by its beginning where the detail
// after the colon is left open.
struct RefusedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    ::testing::Matcher<std::string> message;
};

std::vector<uint8_t> withHeaderSize(std::vector<uint8_t> bytes, uint8_t headerSize) {
    // Offset 14 is just behind the file header, where the info header's size begins. Only its
    // lowest byte is replaced.
    bytes[14] = headerSize;
    return bytes;
}

std::vector<uint8_t> cutTo(std::vector<uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

std::vector<RefusedCase> refusedCases() {
    // The starting point for the damaged copies. Both helpers take their bytes by value, so it
    // stays intact from case to case.
    const std::vector<uint8_t> valid = bmpBytes(rowOfColours({0xFF0000, 0x00FF00, 0x0000FF}));
    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;..........";
    // Several cases also fix the order of the checks. The 100000 by 100000 file has just four
    // pixel bytes, yet must be refused for its size and not as incomplete, so the size is judged
    // before the data. The messages quote the height as stored, sign included.
    return {
        {"no bytes", {}, Eq("Ungültiges Bitmap")},
        {"another format", {gif.begin(), gif.end()}, Eq("Ungültiges Bitmap")},
        {"header size 7", withHeaderSize(valid, 7), Eq("Ungültiges Bitmap")},
        {"cut inside the header", cutTo(valid, 30), Eq("Bitmap ist unvollständig")},
        {"cut inside the pixels", cutTo(valid, valid.size() - 5), Eq("Bitmap ist unvollständig")},
        {"100000 by 100000 in a few bytes", bmpBytes({100000, 100000, 24, 0, {}, {1, 2, 3, 4}}),
         Eq("Bild zu groß (100000×100000)")},
        {"too tall, stored top row first", bmpBytes({1, -8193, 24, 0, {}, {}}),
         Eq("Bild zu groß (1×-8193)")},
        {"negative width", bmpBytes({-3, 2, 24, 0, {}, {}}), Eq("Ungültige Bildgröße (-3×2)")},
        {"no rows", bmpBytes({3, 0, 24, 0, {}, {}}), Eq("Ungültige Bildgröße (3×0)")},
        {"7 bits per pixel", bmpBytes({1, 1, 7, 0, {}, {0, 0, 0, 0}}),
         StartsWith("Ungültiges Bitmap: ")},
        {"palette index beyond the palette",
         bmpBytes({2, 1, 8, 0, {0x000000, 0xFFFFFF}, {1, 9, 0, 0}}),
         StartsWith("Ungültiges Bitmap: ")},
        {"RLE8 stream ending early", bmpBytes({5, 2, 8, 1, kFourColours, {3, 1, 2}}),
         StartsWith("Ungültiges Bitmap: ")},
    };
}

TEST(DecodeBmp, RefusesBrokenAndHostileFilesWithAGameError) {
    for (const RefusedCase& c : refusedCases()) {
        SCOPED_TRACE(c.name);
        try {
            // With no bytes, data() may be null, so the decoder has to look at the size before it
            // reads. Only a GameError counts as a refusal: returning is reported as a failure, and
            // another exception type would leave the test and fail it.
            decodeBmp(c.bytes.data(), c.bytes.size());
            ADD_FAILURE() << "decoded";
        } catch (const GameError& error) {
            EXPECT_THAT(std::string(error.what()), c.message);
        }
    }
}

TEST(DecodeBmp, AcceptsTheLargestSideAllowed) {
    // One bit per pixel, all set, so each pixel has palette index 1, white. The row needs no
    // padding only while the side is a multiple of 32.
    const std::vector<uint8_t> row(static_cast<std::size_t>(kMaxPictureSide) / 8, 0xFF);
    const std::vector<uint8_t> bytes =
        bmpBytes({kMaxPictureSide, 1, 1, 0, {0x000000, 0xFFFFFF}, row});
    const Picture picture = decodeBmp(bytes.data(), bytes.size());
    EXPECT_EQ(picture.width, kMaxPictureSide);
    EXPECT_EQ(picture.height, 1);
    // The last pixel shows that the row was decoded to its end.
    EXPECT_EQ(picture.pixels.back(), kWhite);
}

}  // namespace
}  // namespace quarn::testing
