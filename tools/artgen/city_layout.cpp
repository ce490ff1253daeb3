#include "tools/artgen/city_layout.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "tools/artgen/block_builder.h"
#include "tools/artgen/floor_art.h"
#include "tools/artgen/prng.h"
#include "tools/artgen/street_grid.h"

namespace quarn::artgen {

namespace {

// Summer grass, showing in the parks and beyond the edge of town.
constexpr int32_t kGrassColour = 0x3A6B4A;

using Block = std::pair<int32_t, int32_t>;  // column, row

// Floor tiles over the tile grid [first, last] in both axes: road on the streets,
// pavement in the blocks, grass (no tile) in parks.
void layFloor(City& city, int32_t firstColumn, int32_t lastColumn, int32_t firstRow,
              int32_t lastRow, const std::set<Block>& parks) {
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            const int32_t x = column * kFloorTileSize, y = row * kFloorTileSize;
            const bool street = inStreet(x) || inStreet(y);
            if (!street && parks.contains({blockIndex(x), blockIndex(y)})) continue;
            city.floor.push_back({x, y, street ? kRoadTile : kPavementTile});
        }
    }
}

// A glazed footbridge across a street, high enough for the tank to pass under.
Building skyway(int32_t x, int32_t y, int32_t width, int32_t height, SplitMix64& random) {
    Building bridge;
    bridge.x = x;
    bridge.y = y;
    bridge.width = width;
    bridge.height = height;
    bridge.baseScale = 110;
    bridge.roofScale = 130;
    bridge.upperSet = random.chance(60) ? 2 : 1;
    bridge.groundSet = NoGroundFloor;
    bridge.roof = 1;
    return bridge;
}

// Footbridges over the streets between neighbouring blocks that are both built.
void addSkyways(City& city, int32_t lowest, int32_t highest, const std::set<Block>& parks,
                int32_t count, SplitMix64& random) {
    constexpr int32_t span = kStreetWidth + 24, breadth = 36;
    for (int32_t added = 0; added < count;) {
        const int32_t column = random.between(lowest, highest);
        const int32_t row = random.between(lowest + 1, highest);
        const bool acrossRow = random.chance(50);  // bridge a street running along x
        const Block neighbour = acrossRow ? Block{column, row - 1} : Block{row - 1, column};
        const Block block = acrossRow ? Block{column, row} : Block{row, column};
        if (parks.contains(block) || parks.contains(neighbour)) continue;
        const Area area = blockArea(block.first, block.second);
        const int32_t offset = random.between(40, area.right - area.left - breadth - 40);
        if (acrossRow) {
            city.buildings.push_back(
                skyway(area.left + offset, area.top - span + 12, breadth, span, random));
        } else {
            city.buildings.push_back(
                skyway(area.left - span + 12, area.top + offset, span, breadth, random));
        }
        ++added;
    }
}

double centrality(int32_t column, int32_t row, double radius) {
    const double distance = std::hypot(column + 0.5, row + 0.5);
    return std::clamp(1.0 - distance / radius, 0.0, 1.0);
}

// Blocks ordered ring by ring out from the four round the start crossing.
std::vector<Block> blocksOutward(int32_t rings) {
    const auto ringOf = [](int32_t index) { return index >= 0 ? index : -index - 1; };
    std::vector<Block> blocks;
    for (int32_t ring = 0; ring < rings; ++ring) {
        for (int32_t row = -ring - 1; row <= ring; ++row) {
            for (int32_t column = -ring - 1; column <= ring; ++column) {
                if (std::max(ringOf(column), ringOf(row)) == ring) blocks.push_back({column, row});
            }
        }
    }
    return blocks;
}

}  // namespace

City demoCity() {
    constexpr int32_t lowestBlock = -4, highestBlock = 3, parkCount = 4;
    SplitMix64 random(0x51A7C17Eull);
    City city;
    city.groundColour = kGrassColour;

    // A park by the start crossing, so the ground shows from the first frame.
    std::set<Block> parks{{0, 0}};
    while (static_cast<int32_t>(parks.size()) < parkCount) {
        parks.insert(
            {random.between(lowestBlock, highestBlock), random.between(lowestBlock, highestBlock)});
    }
    // Streets run all round the outermost blocks too.
    const int32_t edge = kHalfStreet / kFloorTileSize;
    const int32_t firstTile = lowestBlock * kBlockPeriod / kFloorTileSize - edge;
    const int32_t lastTile = (highestBlock + 1) * kBlockPeriod / kFloorTileSize + edge - 1;
    layFloor(city, firstTile, lastTile, firstTile, lastTile, parks);

    const BlockDensity density{2, 3, 8};
    for (int32_t row = lowestBlock; row <= highestBlock; ++row) {
        for (int32_t column = lowestBlock; column <= highestBlock; ++column) {
            if (parks.contains({column, row})) continue;
            buildBlock(blockArea(column, row), density, centrality(column, row, 5.0), random,
                       city.buildings);
        }
    }
    addSkyways(city, lowestBlock, highestBlock, parks, 8, random);
    return city;
}

City stressCity() {
    constexpr int32_t skywayCount = 40;
    constexpr int32_t blockBuildingCount = kStressBuildingCount - skywayCount;
    SplitMix64 random(0x5EE55C17ull);
    City city;
    city.groundColour = kGrassColour;
    // 400 by 250 tiles: exactly the floor table's capacity.
    layFloor(city, -200, 199, -125, 124, {});

    const BlockDensity density{4, 5, 0};
    for (const auto& [column, row] : blocksOutward(12)) {
        buildBlock(blockArea(column, row), density, centrality(column, row, 9.0), random,
                   city.buildings);
        if (static_cast<int32_t>(city.buildings.size()) >= blockBuildingCount) break;
    }
    city.buildings.resize(blockBuildingCount);
    // The blocks within four of the start are all built by then.
    addSkyways(city, -4, 3, {}, skywayCount, random);
    return city;
}

}  // namespace quarn::artgen
