/*
 * Checks that bitmaps decode to exact 5-6-5 pixels and that bad ones are refused with the right
 * message at the right stage. Files are built in memory by bmpBytes and passed to decodeBmp, which
 * checks the header before it calls the installed picture decoder. The spy fixture puts a counting
 * decoder in front of the SDL one, so a test can tell a refusal by the header checks from one by
 * the decoder. A PictureBudget handed along adds up the memory of decoded pictures and refuses the
 * one that would go past its limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_error.h"
#include "core/picture_load.h"
#include "core_io/bmp_bytes.h"
#include "homes/sdl/sdl_picture_decoder.h"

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
// Its three channels all differ, so a mix-up of blue, green and red cannot pass.
constexpr Pixel kOdd = rgbTo565(0x12, 0x34, 0x56);

const std::vector<uint32_t> kFourColours = {0x000000, 0xFF8000, 0x0080FF, 0xC0C0C0};
// The entries of kFourColours as decoded pixels; both lists must change together.
constexpr Pixel kPal0 = rgbTo565(0x00, 0x00, 0x00);
constexpr Pixel kPal1 = rgbTo565(0xFF, 0x80, 0x00);
constexpr Pixel kPal2 = rgbTo565(0x00, 0x80, 0xFF);
constexpr Pixel kPal3 = rgbTo565(0xC0, 0xC0, 0xC0);

struct DecodeCase {
    const char* name;
    BmpLayout layout;
    int32_t width;
    int32_t height;
    std::vector<Pixel> pixels;  // top row first
};

std::vector<DecodeCase> decodeCases() {
    // Three 24-bit pixels fill nine bytes, so every row carries three bytes of padding.
    const std::vector<uint8_t> redGreenBlue = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00,
                                               0xFF, 0x00, 0x00, 0,    0,    0};
    // The last pixel is kOdd: 24-bit pixels are stored blue, green, red, so 0x123456 is written 56
    // 34 12.
    const std::vector<uint8_t> whiteBlackOdd = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                                0x56, 0x34, 0x12, 0,    0,    0};
    // Joins the rows in file order: with a positive height the first one given is the bottom row.
    auto concat = [](std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const std::vector<Pixel> sixColours = {kRed, kGreen, kBlue, kWhite, kBlack, kOdd};
    // In the 1-bit case 0x60 starts with 011 for the bottom row and 0xA0 with 101 for the top one,
    // hence white, black, white, then black, white, white. In the 5-5-5 case 0x4210 has 16 in each
    // channel; green doubles to 32, and 16 << 11 | 32 << 5 | 16 is 0x8410. In the 4-bit case the
    // bytes 12 30 give 1, 2, 3 and the last half byte is unused.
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
        // The three masks stand where a palette would.
        {"16-bit 5-6-5 by bit fields",
         {2, 1, 16, 3, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xFF, 0xFF}},
         2,
         1,
         {kRed, kWhite}},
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
        // Compares number and order too, so row padding decoded as pixels fails.
        EXPECT_THAT(picture.pixels, ElementsAreArray(c.pixels));
    }
}

// Counts the files that reach the installed decoder: a header refused before that
// has had no pixel memory allocated for it.
class DecodeBmpThroughSpy : public ::testing::Test {
protected:
    void SetUp() override {
        decoderCalls = 0;
        installPictureDecoder(countingDecoder);
    }
    // The installed decoder outlives the fixture, so leaving the spy in place would affect later
    // tests.
    void TearDown() override { installPictureDecoder(decodeBmpWithSdl); }

    static Picture countingDecoder(const uint8_t* data, std::size_t size) {
        // Counted before decoding, so a file that the decoder itself refuses still counts as one
        // that reached it.
        ++decoderCalls;
        return decodeBmpWithSdl(data, size);
    }

    // The error of the decode, or nothing when it gave a picture.
    static std::optional<std::string> decodeError(const std::vector<uint8_t>& bytes,
                                                  PictureBudget& budget) {
        try {
            // The picture is dropped, but what it cost stays in the caller's budget.
            decodeBmp(bytes.data(), bytes.size(), budget);
        } catch (const GameError& error) {
            return error.what();
        }
        return std::nullopt;
    }

    static inline int decoderCalls = 0;
};

struct HeaderCase {
    const char* name;
    std::vector<uint8_t> bytes;
    ::testing::Matcher<std::optional<std::string>> result;  // nullopt: it decodes
    // Tells whether a refusal comes from the header checks or from the decoder; a file that
    // decodes has to reach it as well.
    bool reachesDecoder;
};

std::vector<uint8_t> withHeaderSize(std::vector<uint8_t> bytes, uint8_t headerSize) {
    // The info header follows the 14 bytes of the file header and starts with its own size,
    // little-endian. The 40 written there leaves the upper three bytes zero, so changing one byte
    // gives exactly 7 or 200.
    bytes[14] = headerSize;
    return bytes;
}

std::vector<uint8_t> cutTo(std::vector<uint8_t> bytes, std::size_t size) {
    // The sizes stated in the headers stay as they were, so they now promise more than is there.
    bytes.resize(size);
    return bytes;
}

::testing::Matcher<std::optional<std::string>> refusedWith(
    ::testing::Matcher<std::string> message) {
    return ::testing::Optional(message);
}

const std::vector<uint32_t> kSixteenColours(16, 0x808080);

// An RLE picture of the given size whose data is one run of 255 pixels and the end
// of the picture: after the headers, 16 bytes of palette and 4 of data, enough to
// describe 10 * 255 pixels.
std::vector<uint8_t> oneRunRle(int32_t width, int32_t height, bool rle4) {
    // A run takes two bytes and covers at most 255 pixels, so these 20 bytes, palette included,
    // allow 2550 pixels; the cases try 2550 and 2551.
    const std::vector<uint32_t> palette(4, 0x808080);
    return bmpBytes({width,
                     height,
                     static_cast<uint16_t>(rle4 ? 4 : 8),
                     rle4 ? 2u : 1u,
                     palette,
                     {255, 1, 0, 1}});
}

std::vector<HeaderCase> headerCases() {
    // Three pixels padded to 12 bytes after 54 bytes of headers make 66, so a cut to 30 falls in
    // the headers and a cut by 5 in the pixels.
    const std::vector<uint8_t> valid = bmpBytes(rowOfColours({0xFF0000, 0x00FF00, 0x0000FF}));
    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;..........";
    // A kilobyte of RLE that ends the picture at once, claiming the largest size.
    std::vector<uint8_t> bombData(1022, 0);
    // The data is now 1024 bytes, and two palette entries make it the 1032 of the message. They
    // could cover 516 * 255 = 131580 pixels, far short of 8192 * 8192 = 67108864.
    bombData.insert(bombData.end(), {0, 1});
    // Refusals by the header checks are compared as whole messages, those from the decoder only by
    // their beginning. The messages keep the sign of the size in the file. INT32_MIN has no
    // positive counterpart in 32 bits, so a height cannot simply be negated there before it is
    // checked.
    return {
        {"no bytes", {}, refusedWith(Eq("Ungültiges Bitmap")), false},
        {"another format", {gif.begin(), gif.end()}, refusedWith(Eq("Ungültiges Bitmap")), false},
        {"header size 7", withHeaderSize(valid, 7), refusedWith(Eq("Ungültiges Bitmap")), false},
        {"header size 200", withHeaderSize(valid, 200), refusedWith(Eq("Ungültiges Bitmap")),
         false},
        {"cut inside the header", cutTo(valid, 30), refusedWith(Eq("Bitmap ist unvollständig")),
         false},
        {"cut inside the pixels", cutTo(valid, valid.size() - 5),
         refusedWith(Eq("Bitmap ist unvollständig")), false},
        {"100000 by 100000 in a few bytes", bmpBytes({100000, 100000, 24, 0, {}, {1, 2, 3, 4}}),
         refusedWith(Eq("Bild zu groß (100000×100000)")), false},
        {"too tall, stored top row first", bmpBytes({1, -8193, 24, 0, {}, {}}),
         refusedWith(Eq("Bild zu groß (1×-8193)")), false},
        {"the most negative height", bmpBytes({1, INT32_MIN, 24, 0, {}, {}}),
         refusedWith(Eq("Bild zu groß (1×-2147483648)")), false},
        {"negative width", bmpBytes({-3, 2, 24, 0, {}, {}}),
         refusedWith(Eq("Ungültige Bildgröße (-3×2)")), false},
        {"the most negative width", bmpBytes({INT32_MIN, 2, 24, 0, {}, {}}),
         refusedWith(Eq("Ungültige Bildgröße (-2147483648×2)")), false},
        {"no rows", bmpBytes({3, 0, 24, 0, {}, {}}), refusedWith(Eq("Ungültige Bildgröße (3×0)")),
         false},
        {"largest size, 1 bit, header only", bmpBytes({8192, 8192, 1, 0, {}, {}}),
         refusedWith(Eq("Bitmap ist unvollständig")), false},
        {"0 bits per pixel", bmpBytes({1, 1, 0, 0, {}, {0, 0, 0, 0}}),
         refusedWith(Eq("Ungültiges Bitmap: 0 Bit pro Pixel")), false},
        {"64 bits per pixel", bmpBytes({1, 1, 64, 0, {}, std::vector<uint8_t>(8)}),
         refusedWith(Eq("Ungültiges Bitmap: 64 Bit pro Pixel")), false},
        {"JPEG inside", bmpBytes({8192, 8192, 0, 4, {}, {0xFF, 0xD8}}),
         refusedWith(Eq("Ungültiges Bitmap: Kompression 4 wird nicht unterstützt")), false},
        {"unknown compression", bmpBytes({1, 1, 24, 0xFFFFFFFF, {}, {0, 0, 0, 0}}),
         refusedWith(Eq("Ungültiges Bitmap: Kompression 4294967295 wird nicht unterstützt")),
         false},
        {"RLE8 bomb: a kilobyte claiming the largest size",
         bmpBytes({8192, 8192, 8, 1, {0x000000, 0xFFFFFF}, bombData}),
         refusedWith(Eq("Bild zu groß für seine Daten (8192×8192 aus 1032 Byte)")), false},
        {"RLE4 bomb, stored top row first",
         bmpBytes({8192, -8192, 4, 2, kSixteenColours, bombData}),
         refusedWith(Eq("Bild zu groß für seine Daten (8192×-8192 aus 1088 Byte)")), false},
        {"RLE8 with no data at all", bmpBytes({1, 1, 8, 1, {}, {}}),
         refusedWith(Eq("Bild zu groß für seine Daten (1×1 aus 0 Byte)")), false},
        {"RLE8 one pixel beyond what its bytes describe", oneRunRle(2551, 1, false),
         refusedWith(Eq("Bild zu groß für seine Daten (2551×1 aus 20 Byte)")), false},
        {"RLE4 one pixel beyond what its bytes describe", oneRunRle(1, 2551, true),
         refusedWith(Eq("Bild zu groß für seine Daten (1×2551 aus 20 Byte)")), false},
        // Exactly at the bound, the pixels after the run left to the end of the picture.
        {"RLE8 as large as its bytes describe", oneRunRle(2550, 1, false), Eq(std::nullopt), true},
        {"RLE4 as large as its bytes describe", oneRunRle(10, 255, true), Eq(std::nullopt), true},
        {"7 bits per pixel", bmpBytes({1, 1, 7, 0, {}, {0, 0, 0, 0}}),
         refusedWith(StartsWith("Ungültiges Bitmap: ")), true},
        {"palette index beyond the palette",
         bmpBytes({2, 1, 8, 0, {0x000000, 0xFFFFFF}, {1, 9, 0, 0}}),
         refusedWith(StartsWith("Ungültiges Bitmap: ")), true},
        {"RLE8 stream ending early", bmpBytes({5, 2, 8, 1, kFourColours, {3, 1, 2}}),
         refusedWith(StartsWith("Ungültiges Bitmap: ")), true},
    };
}

TEST_F(DecodeBmpThroughSpy, HostileAndOddHeadersAreRefusedBeforeThePixelsAreAllocated) {
    for (const HeaderCase& c : headerCases()) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so the count has to start again for each case.
        decoderCalls = 0;
        PictureBudget budget;
        EXPECT_THAT(decodeError(c.bytes, budget), c.result);
        EXPECT_EQ(decoderCalls, c.reachesDecoder ? 1 : 0);
    }
}

TEST_F(DecodeBmpThroughSpy, TheBudgetRefusesThePictureThatWouldGoPastIt) {
    // 512 x 512 pixels take half a megabyte once decoded: two fit in one megabyte.
    const std::vector<uint8_t> bytes =
        bmpBytes({512, 512, 1, 0, {0x000000, 0xFFFFFF}, std::vector<uint8_t>(512 * 64)});
    // Two pictures of 524288 bytes fill the 1048576 exactly, so this also shows that reaching the
    // limit is allowed.
    PictureBudget budget(1 << 20);
    EXPECT_EQ(decodeError(bytes, budget), std::nullopt);
    EXPECT_EQ(decodeError(bytes, budget), std::nullopt);
    EXPECT_EQ(budget.spent(), 1u << 20);
    EXPECT_EQ(decodeError(bytes, budget), "Die Bilder brauchen zusammen mehr als 1 MB Speicher");
    // The third picture was refused before the decoder ran, and a refused picture is not charged.
    EXPECT_EQ(decoderCalls, 2);
    EXPECT_EQ(budget.spent(), 1u << 20);

    // A file the decoder refuses takes nothing from the budget.
    PictureBudget fresh(1 << 20);
    // 7 bits per pixel gets past the header checks, so it is the decoder that refuses here.
    EXPECT_NE(decodeError(bmpBytes({1, 1, 7, 0, {}, {0, 0, 0, 0}}), fresh), std::nullopt);
    EXPECT_EQ(fresh.spent(), 0u);
}

TEST(DecodeBmp, AcceptsTheLargestSideAllowed) {
    // One bit per pixel: a side of 8192 gives 1024 bytes, a multiple of four that needs no
    // padding.
    const std::vector<uint8_t> row(static_cast<std::size_t>(kMaxPictureSide) / 8, 0xFF);
    const std::vector<uint8_t> bytes =
        bmpBytes({kMaxPictureSide, 1, 1, 0, {0x000000, 0xFFFFFF}, row});
    const Picture picture = decodeBmp(bytes.data(), bytes.size());
    EXPECT_EQ(picture.width, kMaxPictureSide);
    EXPECT_EQ(picture.height, 1);
    EXPECT_EQ(picture.pixels.back(), kWhite);
}

}  // namespace
}  // namespace quarn::testing
