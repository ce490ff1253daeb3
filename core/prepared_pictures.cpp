/*
 * Packs decoded pictures into one byte container, unpacks such a container, and computes the hash
 * that ties a picture to its BMP file. The writer and the reader pass through the same fields in
 * the same order, so a change to one needs the same change to the other and a new version number.
 * The writer takes its pictures as they are. The reader fetches every byte through one cursor that
 * raises GameError instead of stepping past the end, and a single budget covers all pictures of a
 * container.
 */
#include "core/prepared_pictures.h"

#include <algorithm>
#include <string>

#include "core/game_error.h"

namespace quarn {

namespace {

constexpr char kMagic[4] = {'Q', 'P', 'I', 'C'};
constexpr uint32_t kVersion = 1;
// File length 4, hash 8, width 4 and height 4 bytes; it must follow any change to the fields
// written for each picture.
constexpr std::size_t kPictureHeaderBytes = 20;

// Shifts rather than a memory copy, so the byte order does not depend on the machine: 0x01020304
// goes out as 04 03 02 01.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void put64(std::vector<uint8_t>& out, uint64_t value) {
    put32(out, static_cast<uint32_t>(value));
    put32(out, static_cast<uint32_t>(value >> 32));
}

// Reads forward through the container, refusing to step past its end.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), left_(size) {}

    std::size_t left() const { return left_; }

    // Returns a pointer into the caller's bytes, not a copy. The length is compared before the
    // pointer moves, so a failed read leaves the cursor where it was. The text in `what` completes
    // the message "endet vor ...".
    const uint8_t* take(std::size_t bytes, const char* what) {
        if (bytes > left_) fail(std::string("endet vor ") + what);
        const uint8_t* at = data_;
        data_ += bytes;
        left_ -= bytes;
        return at;
    }

    uint32_t u32(const char* what) {
        const uint8_t* b = take(4, what);
        return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
               static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    }

    uint64_t u64(const char* what) {
        // The low half is read in a statement of its own: inside one expression the two reads
        // could run in either order and swap the halves.
        const uint64_t low = u32(what);
        return low | static_cast<uint64_t>(u32(what)) << 32;
    }

    [[noreturn]] static void fail(const std::string& reason) {
        throw GameError("Vorbereitete Bilder: " + reason);
    }

private:
    const uint8_t* data_;
    std::size_t left_;
};

}  // namespace

// The product wraps modulo 2^64, as unsigned arithmetic defines. An empty file yields the starting
// value.
uint64_t bmpFileHash(const uint8_t* data, std::size_t size) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 0x100000001B3u;
    }
    return hash;
}

// Each picture must hold exactly width * height pixels: the reader works out the length of the
// pixel data from the sides alone.
std::vector<uint8_t> writePreparedPictures(const std::vector<PreparedPicture>& pictures) {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    put32(out, kVersion);
    put32(out, static_cast<uint32_t>(pictures.size()));
    for (const PreparedPicture& prepared : pictures) {
        put32(out, prepared.fileBytes);
        put64(out, prepared.fileHash);
        put32(out, static_cast<uint32_t>(prepared.picture.width));
        put32(out, static_cast<uint32_t>(prepared.picture.height));
        for (const Pixel pixel : prepared.picture.pixels) {
            out.push_back(static_cast<uint8_t>(pixel));
            out.push_back(static_cast<uint8_t>(pixel >> 8));
        }
    }
    return out;
}

std::vector<PreparedPicture> readPreparedPictures(const uint8_t* data, std::size_t size,
                                                  uint64_t budgetBytes) {
    Reader reader(data, size);
    const uint8_t* magic = reader.take(sizeof kMagic, "der Kennung");
    if (!std::equal(std::begin(kMagic), std::end(kMagic), magic)) Reader::fail("falsche Kennung");
    if (const uint32_t version = reader.u32("der Version"); version != kVersion)
        Reader::fail("Version " + std::to_string(version) + " wird nicht unterstützt");
    const uint32_t count = reader.u32("der Anzahl");
    // Every picture takes at least its header and one pixel: a count the bytes
    // cannot hold is refused before anything is reserved for it.
    if (count > reader.left() / (kPictureHeaderBytes + sizeof(Pixel)))
        Reader::fail(std::to_string(count) + " Bilder passen nicht in " + std::to_string(size) +
                     " Byte");
    std::vector<PreparedPicture> pictures(count);
    PictureBudget budget(budgetBytes);
    for (PreparedPicture& prepared : pictures) {
        prepared.fileBytes = reader.u32("einem Bildkopf");
        prepared.fileHash = reader.u64("einem Bildkopf");
        const uint32_t width = reader.u32("einem Bildkopf");
        const uint32_t height = reader.u32("einem Bildkopf");
        // Checked while still unsigned, so a side with its top bit set is refused as too large and
        // cannot turn negative in the casts below.
        if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
            Reader::fail("Bildgröße " + std::to_string(width) + "×" + std::to_string(height));
        // Computed in 64 bits. The largest picture, 8192 * 8192 * 2 bytes, is exactly the default
        // budget of 128 MiB.
        const uint64_t bytes = uint64_t{width} * height * sizeof(Pixel);
        budget.checkRoomFor(bytes);
        budget.spend(bytes);
        // Taken before the resize below, so that pixel memory is allocated only for pixels that
        // are present.
        const uint8_t* pixels = reader.take(static_cast<std::size_t>(bytes), "den Bildpunkten");
        prepared.picture.width = static_cast<int32_t>(width);
        prepared.picture.height = static_cast<int32_t>(height);
        prepared.picture.pixels.resize(static_cast<std::size_t>(width) * height);
        for (Pixel& pixel : prepared.picture.pixels) {
            pixel = static_cast<Pixel>(pixels[0] | pixels[1] << 8);
            pixels += 2;
        }
    }
    if (reader.left() != 0)
        Reader::fail(std::to_string(reader.left()) + " Byte nach dem letzten Bild");
    return pictures;
}

}  // namespace quarn
