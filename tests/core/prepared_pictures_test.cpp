/*
 * Writes pictures into one byte container, reads them back, and damages containers to see them
 * refused. A container is a 12-byte head (magic, version, count), then for each picture a 20-byte
 * header and its 16-bit pixels. A refusal is a GameError with a German text, and the tests look
 * for a part of that text. The damage is done at fixed offsets, so it depends on the sizes of the
 * two sample pictures.
 */
#include "core/prepared_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game_error.h"
#include "core/picture_load.h"

namespace quarn {
namespace {

// The length and hash are stored as given, not worked out from a file. Pixels step by 0x0F0F from
// 0x1234 (next is 0x2143), so a swapped byte or a shifted pixel shows up in a comparison.
PreparedPicture preparedOf(int32_t width, int32_t height, uint32_t fileBytes, uint64_t hash) {
    PreparedPicture prepared{fileBytes, hash, {width, height, {}}};
    for (int32_t i = 0; i < width * height; ++i)
        prepared.picture.pixels.push_back(static_cast<Pixel>(0x1234 + 0x0F0F * i));
    return prepared;
}

// 12 bytes of head, 20 + 12 for the first picture and 20 + 2 for the second make 66. Other sizes
// here would move the offsets used by the damaged cases and change the texts that quote 66 bytes
// or a side of 3 or 2.
const std::vector<PreparedPicture> kTwoPictures = {preparedOf(3, 2, 70, 0x0102030405060708u),
                                                   preparedOf(1, 1, 58, 0xFFFFFFFFFFFFFFFFu)};

TEST(PreparedPictures, ReadBackAsWritten) {
    const std::vector<uint8_t> bytes = writePreparedPictures(kTwoPictures);
    const std::vector<PreparedPicture> read = readPreparedPictures(bytes.data(), bytes.size());
    // A fatal check, because the loop below indexes both lists.
    ASSERT_EQ(read.size(), kTwoPictures.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].fileBytes, kTwoPictures[i].fileBytes) << i;
        EXPECT_EQ(read[i].fileHash, kTwoPictures[i].fileHash) << i;
        EXPECT_EQ(read[i].picture.width, kTwoPictures[i].picture.width) << i;
        EXPECT_EQ(read[i].picture.height, kTwoPictures[i].picture.height) << i;
        EXPECT_EQ(read[i].picture.pixels, kTwoPictures[i].picture.pixels) << i;
    }
}

TEST(PreparedPictures, LayoutIsLittleEndianAsDocumented) {
    const std::vector<uint8_t> bytes =
        writePreparedPictures({preparedOf(1, 1, 0x0A0B0C0D, 0x1122334455667788u)});
    const std::vector<uint8_t> expected = {
        'Q',  'P',  'I',  'C',  1,    0,    0,    0,    1, 0, 0, 0,  // magic, version, count
        0x0D, 0x0C, 0x0B, 0x0A,                                      // file length
        0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,              // file hash
        1,    0,    0,    0,    1,    0,    0,    0,                 // width, height
        0x34, 0x12};                                                 // the pixel
    EXPECT_EQ(bytes, expected);
}

// Fixed values of the 64-bit FNV-1a function; a length of 0 leaves its starting value.
TEST(PreparedPictures, FileHashIsFnv1a64) {
    EXPECT_EQ(bmpFileHash(nullptr, 0), 0xCBF29CE484222325u);
    const std::string text = "a";
    EXPECT_EQ(bmpFileHash(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
              0xAF63DC4C8601EC8Cu);
    const std::string foobar = "foobar";
    EXPECT_EQ(bmpFileHash(reinterpret_cast<const uint8_t*>(foobar.data()), foobar.size()),
              0x85944171F73967E8u);
}

// Overwrites four bytes in place, lowest first: 0x80000001 becomes 01 00 00 80. The vector must
// already reach to at + 3.
void setU32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A way to spoil a good container and the reason the reader must give. A count of 3, for example,
// cannot fit because three headers alone need 60 bytes and only 54 follow the head.
struct DamagedCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;  // part of the error's text
};

// Offsets in the container of kTwoPictures: the first picture's header at 12, its
// width at 24, its height at 28; the second picture's header at 44; 66 bytes in all.
const DamagedCase kDamagedCases[] = {
    {"empty", [](auto& b) { b.clear(); }, "endet vor der Kennung"},
    {"another magic", [](auto& b) { b[0] = 'B'; }, "falsche Kennung"},
    {"another version", [](auto& b) { setU32(b, 4, 2); }, "Version 2"},
    {"cut in the count", [](auto& b) { b.resize(10); }, "endet vor der Anzahl"},
    {"a count the bytes cannot hold", [](auto& b) { setU32(b, 8, 0xFFFFFFFF); }, "passen nicht"},
    {"one picture more than the bytes can hold", [](auto& b) { setU32(b, 8, 3); },
     "3 Bilder passen nicht in 66 Byte"},
    {"cut in the second picture's header", [](auto& b) { b.resize(59); },
     "endet vor einem Bildkopf"},
    {"cut in the pixels", [](auto& b) { b.pop_back(); }, "endet vor den Bildpunkten"},
    {"a byte after the last picture", [](auto& b) { b.push_back(0); },
     "1 Byte nach dem letzten Bild"},
    {"no width", [](auto& b) { setU32(b, 24, 0); }, "Bildgröße 0×2"},
    {"no height", [](auto& b) { setU32(b, 28, 0); }, "Bildgröße 3×0"},
    {"a side past the largest", [](auto& b) { setU32(b, 24, kMaxPictureSide + 1); },
     "Bildgröße 8193×2"},
    {"a side with the sign bit", [](auto& b) { setU32(b, 28, 0x80000001u); },
     "Bildgröße 3×2147483649"},
    {"pixels claimed but absent",
     [](auto& b) {
         // Both sides are within the limit of 8192, but their pixels would take 32,000,000 bytes.
         setU32(b, 24, 4000);
         setU32(b, 28, 4000);
     },
     "endet vor den Bildpunkten"},
};

TEST(PreparedPictures, DamagedContainersAreRefusedWithTheReason) {
    for (const DamagedCase& damaged : kDamagedCases) {
        // A new container for each case, since the damage changes it in place.
        std::vector<uint8_t> bytes = writePreparedPictures(kTwoPictures);
        damaged.damage(bytes);
        try {
            readPreparedPictures(bytes.data(), bytes.size());
            ADD_FAILURE() << damaged.name << ": read";
        } catch (const GameError& error) {
            EXPECT_NE(std::string(error.what()).find(damaged.reason), std::string::npos)
                << damaged.name << ": " << error.what();
        }
    }
}

TEST(PreparedPictures, PicturesPastTheBudgetAreRefused) {
    // 12 bytes of pixels for the first picture, 2 for the second.
    const std::vector<uint8_t> bytes = writePreparedPictures(kTwoPictures);
    // The budget covers the pictures together and may be used up exactly: 12 + 2 fits in 14 but
    // not in 13, although each picture alone would.
    EXPECT_EQ(readPreparedPictures(bytes.data(), bytes.size(), 14).size(), 2u);
    try {
        readPreparedPictures(bytes.data(), bytes.size(), 13);
        ADD_FAILURE() << "read within 13 bytes";
    } catch (const GameError& error) {
        EXPECT_NE(std::string(error.what()).find("MB Speicher"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace quarn
