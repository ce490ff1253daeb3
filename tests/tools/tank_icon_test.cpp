// The game's icon: the tank from above on a transparent square, in every size of
// the hicolor icon theme and for the web app.

#include "tools/artgen/tank_icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "png_reading.h"
#include "tools/artgen/tank_art.h"

namespace quarn::artgen {
namespace {

// Checks the icon pixels against the tank pictures the game itself uses, and then the PNG files
// against those pixels. tankPixel lays the turret over the hull and serves as the reference,
// iconPixel reads one pixel of an icon. Enlarged icons must match the reference pixel for pixel,
// while reduced ones are compared by total coverage, because averaging leaves no pixel to match
// exactly. The file tests then need only compare decoded PNGs with tankIconPixels.
struct Rgba {
    uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The rows lie one after another without padding, four bytes a pixel: in an icon of size 16, pixel
// (2, 1) starts at byte (1 * 16 + 2) * 4 = 72. The caller keeps x and y below size.
Rgba iconPixel(const std::vector<uint8_t>& icon, int32_t size, int32_t x, int32_t y) {
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
    return {icon[at], icon[at + 1], icon[at + 2], icon[at + 3]};
}

// The tank as the game shows it at the start: the turret over the hull, white left out.
Rgba tankPixel(int32_t x, int32_t y) {
    // Static, so the two pictures are drawn once and not again for every pixel asked for.
    static const Raster hull = hullPicture(1);
    static const Raster turret = turretPicture();
    Rgb colour = turret.at(x, y);
    if (colour == kTransparentWhite) colour = hull.at(x, y);
    if (colour == kTransparentWhite) return {0, 0, 0, 0};
    return {colour.r, colour.g, colour.b, 255};
}

std::ostream& operator<<(std::ostream& out, const Rgba& p) {
    return out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a)
               << ")";
}

TEST(TankIcon, EverySizeIsATankOnATransparentSquare) {
    for (const int32_t size : kIconSizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::vector<uint8_t> icon = tankIconPixels(size);
        ASSERT_EQ(icon.size(), static_cast<size_t>(size * size * 4));
        // The first pair is spelled out to give the list its element type; the braces after it
        // could not do so alone.
        for (const auto& [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(iconPixel(icon, size, x, y).a, 0) << "corner " << x << ", " << y;
        }
        EXPECT_EQ(iconPixel(icon, size, size / 2, size / 2).a, 255) << "centre";
    }
}

// From 64 pixels up the tank is enlarged by a whole factor and centred: every icon
// pixel is exactly the tank pixel it covers.
TEST(TankIcon, WholeEnlargementsKeepTheTankPixelsSharp) {
    for (const auto& [size, factor] : {std::pair{64, 1}, {128, 2}, {192, 3}, {256, 4}, {512, 9}}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::vector<uint8_t> icon = tankIconPixels(size);
        // The margins are rounded down, so an odd remainder leaves the extra pixel on the right or
        // at the bottom.
        const int32_t left = (size - kTankWidth * factor) / 2;
        const int32_t top = (size - kTankHeight * factor) / 2;
        int32_t wrong = 0;
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                // In the left and top margins u and v are negative. They must be ruled out before
                // the division below, which rounds towards zero: -1 / 4 is 0 and would pass for
                // the tank's first column.
                const int32_t u = x - left, v = y - top;
                const bool onTank =
                    u >= 0 && v >= 0 && u < kTankWidth * factor && v < kTankHeight * factor;
                const Rgba expected = onTank ? tankPixel(u / factor, v / factor) : Rgba{0, 0, 0, 0};
                // Every wrong pixel is counted but only the first three are printed, so a shifted
                // icon does not flood the output.
                if (iconPixel(icon, size, x, y) != expected && ++wrong <= 3) {
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << iconPixel(icon, size, x, y)
                                  << ", expected " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Below 64 pixels each icon pixel averages what it covers, so the icon's coverage
// adds up to the tank's area at that scale, with soft edges.
TEST(TankIcon, ReductionsAverageTheTank) {
    // The number of opaque pixels of the tank at its own size, the base for the area expected at
    // each smaller scale.
    int32_t tankArea = 0;
    for (int32_t y = 0; y < kTankHeight; ++y) {
        for (int32_t x = 0; x < kTankWidth; ++x) tankArea += tankPixel(x, y).a == 255 ? 1 : 0;
    }
    for (const int32_t size : {16, 22, 24, 32, 48}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::vector<uint8_t> icon = tankIconPixels(size);
        double coverage = 0;
        int32_t partial = 0;
        // Starts at 3 to visit the alpha byte of each pixel. A half covered pixel adds about 0.5
        // to the coverage.
        for (size_t at = 3; at < icon.size(); at += 4) {
            coverage += icon[at] / 255.0;
            partial += icon[at] > 0 && icon[at] < 255 ? 1 : 0;
        }
        // The tank's height takes up 95 % of the icon, for example 45.6 of 48 pixels. Both sides
        // shrink by this factor, so the area shrinks by its square; the 2 % leave room for
        // rounding alpha to whole steps.
        const double scale = size * 0.95 / kTankHeight;
        EXPECT_NEAR(coverage, tankArea * scale * scale, tankArea * scale * scale * 0.02);
        EXPECT_GT(partial, 0) << "no soft edge";
    }
}

TEST(TankIcon, FilesAreThePngsOfEverySize) {
    const std::vector<GeneratedFile> files = tankIcons();
    // The loop pairs files and sizes by index, so the counts must agree first, and the files must
    // come in the order of kIconSizes.
    ASSERT_EQ(files.size(), kIconSizes.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const int32_t size = kIconSizes[i];
        const std::string edge = std::to_string(size);
        // The path has a folder for each size, so a size of 64 gives 64x64/apps/quarn.png.
        EXPECT_EQ(files[i].path, edge + "x" + edge + "/apps/quarn.png");
        const testing::DecodedPng png = testing::decodePng(files[i].bytes);
        EXPECT_EQ(png.width, size);
        EXPECT_EQ(png.height, size);
        EXPECT_EQ(png.rgba, tankIconPixels(size)) << files[i].path;
    }
}

TEST(TankIcon, WebAppIconsAreThePngsOf192And512) {
    const std::vector<GeneratedFile> files = webAppIcons();
    ASSERT_EQ(files.size(), 2u);
    for (size_t i = 0; i < files.size(); ++i) {
        // Here too the order counts: the first file must be the one of the first size, named by
        // its edge as in icon-192.png.
        const int32_t size = kWebAppIconSizes[i];
        EXPECT_EQ(files[i].path, "icon-" + std::to_string(size) + ".png");
        const testing::DecodedPng png = testing::decodePng(files[i].bytes);
        EXPECT_EQ(png.width, size);
        EXPECT_EQ(png.height, size);
        EXPECT_EQ(png.rgba, tankIconPixels(size)) << files[i].path;
    }
}

}  // namespace
}  // namespace quarn::artgen
