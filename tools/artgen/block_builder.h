#pragma once
// Filling one city block with buildings on lots separated by alleys.

#include <cstdint>
#include <vector>

#include "tools/artgen/city.h"
#include "tools/artgen/prng.h"
#include "tools/artgen/street_grid.h"

namespace quarn::artgen {

struct BlockDensity {
    int32_t fewestLotsPerSide = 1;
    int32_t mostLotsPerSide = 3;
    int32_t plazaPercent = 10;  // chance that a lot stays an open plaza
};

// centrality from 0 (outskirts) to 1 (downtown) makes buildings taller and more
// modern. Appends the block's buildings.
void buildBlock(const Area& block, const BlockDensity& density, double centrality,
                SplitMix64& random, std::vector<Building>& buildings);

}  // namespace quarn::artgen
