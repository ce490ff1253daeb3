#pragma once
// Writing the game folder: the pictures under gfx and the level under levels.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/art_pack.h"
#include "tools/artgen/city.h"

namespace quarn::artgen {

struct WriteSummary {
    int32_t filesChecked = 0;
    int32_t filesWritten = 0;
};

// Writes a file only when its content differs from what is there, so builds that
// depend on the folder do not redo their work. Raises std::runtime_error on failure.
bool writeIfChanged(const std::filesystem::path& file, const std::string& bytes);

// Writes each file under the folder.
WriteSummary writeFiles(const std::filesystem::path& folder,
                        const std::vector<GeneratedFile>& files);

// Writes DIR/gfx/... and DIR/levels/test.ini for the city.
WriteSummary writeGameFolder(const std::filesystem::path& folder, const City& city);

}  // namespace quarn::artgen
