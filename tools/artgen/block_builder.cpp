/*
 * Divides a block, less its pavement margin, into a grid of lots and puts a building on each lot
 * that is not left as a plaza. Each building gets its footprint first, then a roof height that
 * depends on centrality, then a facade chosen by that height. All choices draw from the caller's
 * one generator, so adding, removing or reordering a draw changes the buildings that follow.
 */
#include "tools/artgen/block_builder.h"

#include <array>
#include <cmath>

namespace quarn::artgen {

namespace {

constexpr int32_t kPavementMargin = 14;  // pavement between the kerb and the buildings
constexpr int32_t kLowestRoof = 120;
constexpr int32_t kHighestRoof = 190;

struct Span {
    int32_t start = 0, end = 0;  // end exclusive
};

// A value listed twice is picked more often, as 2 is among the tallest buildings' ground floors.
template <size_t N>
int32_t pick(SplitMix64& random, const std::array<int32_t, N>& choices) {
    return choices[static_cast<size_t>(random.between(0, static_cast<int32_t>(N) - 1))];
}

// Splits [start, end) into `parts` lots of random width with alleys between them.
std::vector<Span> splitSpan(int32_t start, int32_t end, int32_t parts, SplitMix64& random) {
    // parts must be at least 1, as one alley fewer than lots is drawn.
    std::vector<int32_t> alleys(static_cast<size_t>(parts - 1));
    for (auto& alley : alleys) alley = random.between(12, 24);
    std::vector<int32_t> weights(static_cast<size_t>(parts));
    for (auto& weight : weights) weight = random.between(3, 6);
    int32_t free = end - start;
    for (const int32_t alley : alleys) free -= alley;
    int32_t weightSum = 0;
    for (const int32_t weight : weights) weightSum += weight;

    std::vector<Span> spans;
    int32_t position = start;
    for (size_t i = 0; i < weights.size(); ++i) {
        const bool last = i + 1 == weights.size();
        // Division drops fractions, so the last lot runs to the end and takes the remainder. With
        // 100 to split, an alley of 12 and weights 3 and 4, 88 is free: the first lot is 88 * 3 /
        // 7 = 37, the second runs from 49 to 100.
        const int32_t length = last ? end - position : free * weights[i] / weightSum;
        spans.push_back({position, position + length});
        if (!last) position += length + alleys[i];
    }
    return spans;
}

// Facade, ground floor and roof that suit a building of this height.
void dressBuilding(Building& building, SplitMix64& random) {
    // Roof scales come in steps of 5, so the three bands are 120 to 135, 140 to 165 and 170 to
    // 190.
    if (building.roofScale < 140) {
        building.upperSet = pick(random, std::array{0, 3, 4, 6});
        building.groundSet = pick(random, std::array{0, 3, 4, NoGroundFloor});
        building.roof = random.chance(65) ? 2 : 0;
    } else if (building.roofScale < 166) {
        building.upperSet = pick(random, std::array{0, 1, 4, 5, 6});
        building.groundSet = pick(random, std::array{0, 1, 3, 4, NoGroundFloor});
        building.roof = random.chance(50) ? 0 : 1;
    } else {
        building.upperSet = pick(random, std::array{1, 2, 5});
        building.groundSet = pick(random, std::array{1, 2, 2, 4});
        building.roof = random.chance(70) ? 1 : 0;
    }
}

// Centrality caps the height: at 0 the factor is at most 0.45, giving 6 steps and a scale of 150;
// at 1 it reaches all 14 steps, 190.
int32_t roofScaleFor(double centrality, SplitMix64& random) {
    const double height = random.between(0, 1000) / 1000.0 * (0.45 + 0.55 * centrality);
    const int32_t step =
        static_cast<int32_t>(std::lround(height * (kHighestRoof - kLowestRoof) / 5));
    return kLowestRoof + step * 5;
}

}  // namespace

void buildBlock(const Area& block, const BlockDensity& density, double centrality,
                SplitMix64& random, std::vector<Building>& buildings) {
    const int32_t columns = random.between(density.fewestLotsPerSide, density.mostLotsPerSide);
    const int32_t rows = random.between(density.fewestLotsPerSide, density.mostLotsPerSide);
    const auto columnSpans =
        splitSpan(block.left + kPavementMargin, block.right - kPavementMargin, columns, random);
    const auto rowSpans =
        splitSpan(block.top + kPavementMargin, block.bottom - kPavementMargin, rows, random);
    for (const Span& rowSpan : rowSpans) {
        for (const Span& columnSpan : columnSpans) {
            if (random.chance(density.plazaPercent)) continue;
            Building building;
            // Set each footprint back a little from its lot so the blocks look built over time.
            const int32_t insetX = random.between(0, 6), insetY = random.between(0, 6);
            building.x = columnSpan.start + insetX;
            building.y = rowSpan.start + insetY;
            // Takes off the near inset and a separate far one: a lot 60 wide with insets 4 and 3
            // leaves 53.
            building.width = columnSpan.end - columnSpan.start - insetX - random.between(0, 6);
            building.height = rowSpan.end - rowSpan.start - insetY - random.between(0, 6);
            // Must be set before dressBuilding, which reads it.
            building.roofScale = roofScaleFor(centrality, random);
            dressBuilding(building, random);
            buildings.push_back(building);
        }
    }
}

}  // namespace quarn::artgen
