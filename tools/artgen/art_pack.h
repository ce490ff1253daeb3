#pragma once
// Every picture the game loads, as BMP file contents under their paths in the
// game folder (forward slashes, UTF-8).

#include <string>
#include <vector>

namespace quarn::artgen {

struct GeneratedFile {
    std::string path;
    std::string bytes;
};

// The 470 pictures in the order the game loads them.
std::vector<GeneratedFile> artPack();

}  // namespace quarn::artgen
