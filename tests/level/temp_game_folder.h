#pragma once
// A game folder in a fresh temporary directory, filled with files named by game
// paths, and tiny BMP pictures to fill it with. Removed with everything in it when
// destroyed.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/game_error.h"
#include "platform/game_path.h"
#include "platform/image_list.h"

namespace quarn::testing {

class TempGameFolder {
public:
    TempGameFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarn-level-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = pattern;
    }
    ~TempGameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // The host file for a game path in Windows form and code page 1252.
    std::filesystem::path hostPath(std::string_view gamePath) const {
        std::string relative = cp1252ToUtf8(gamePath);
        for (char& c : relative)
            if (c == '\\') c = '/';
        return root_ / relative;
    }

    void write(std::string_view gamePath, std::string_view contents) const {
        const std::filesystem::path file = hostPath(gamePath);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }

    void remove(std::string_view gamePath) const { std::filesystem::remove(hostPath(gamePath)); }

private:
    std::filesystem::path root_;
};

// A 1x1 BMP file of 24 bits per pixel.
inline std::string onePixelBmp(uint8_t red, uint8_t green, uint8_t blue) {
    std::string file;
    const auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file += "BM";
    put(14 + 40 + 4, 4);  // file size: headers and one padded row
    put(0, 4);
    put(14 + 40, 4);  // pixel offset
    put(40, 4);       // info header size
    put(1, 4);        // width
    put(1, 4);        // height
    put(1, 2);        // planes
    put(24, 2);       // bits per pixel
    put(0, 4);        // no compression
    put(4, 4);        // pixel bytes
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    file += static_cast<char>(blue);
    file += static_cast<char>(green);
    file += static_cast<char>(red);
    file += '\0';  // row padding to four bytes
    return file;
}

// A picture decoder for the files onePixelBmp writes, so that the catalogue's
// loading is tested without a home's decoder.
inline Picture decodeOnePixelBmp(const uint8_t* data, std::size_t size) {
    constexpr std::size_t kPixelOffset = 14 + 40;
    if (size < kPixelOffset + 3) throw GameError("not a one-pixel picture");
    const uint8_t blue = data[kPixelOffset], green = data[kPixelOffset + 1],
                  red = data[kPixelOffset + 2];
    Picture picture;
    picture.width = picture.height = 1;
    picture.pixels.assign(1, static_cast<Pixel>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3));
    return picture;
}

}  // namespace quarn::testing
