#pragma once
// Packing a game folder into a city file: its level and the pictures that differ from
// the bundled art pack, under their game paths, so that the file carries only what
// makes the city its own.

#include <cstddef>
#include <string>
#include <vector>

namespace quarn::level_tool {

struct PackedCity {
    std::size_t pictures = 0;          // the pictures of its own the file holds
    std::vector<std::string> missing;  // pictures the folder lacks, as people see them
};

// Writes the city file of the game folder to out, reading the bundled folder's
// pictures to leave out those that are the same. Raises std::runtime_error when the
// folder has no level or the file cannot be written.
PackedCity packCity(const std::string& folder, const std::string& bundled, const std::string& out);

}  // namespace quarn::level_tool
