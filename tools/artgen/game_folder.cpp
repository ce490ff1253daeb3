/*
 * Brings a folder up to date with generated content held in memory, touching only the files whose
 * bytes differ. Pictures and level go through one list, so they are compared, written and counted
 * alike. The first failure raises an exception and ends the run, leaving files already written in
 * place.
 */
#include "tools/artgen/game_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "level/load_level.h"
#include "core/game_path.h"
#include "tools/artgen/art_pack.h"
#include "tools/artgen/level_ini.h"

namespace quarn::artgen {

namespace {

bool sameContent(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    // Comparing sizes first avoids reading a file that must differ. A missing file sets error and
    // so counts as different.
    if (std::filesystem::file_size(file, error) != bytes.size() || error) return false;
    std::ifstream in(file, std::ios::binary);
    const std::string existing{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    return existing == bytes;
}

}  // namespace

bool writeIfChanged(const std::filesystem::path& file, const std::string& bytes) {
    if (sameContent(file, bytes)) return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throw std::runtime_error("cannot create folder " + file.parent_path().string() + ": " +
                                 error.message());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a write that fails only at that
    // point.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return true;
}

WriteSummary writeFiles(const std::filesystem::path& folder,
                        const std::vector<GeneratedFile>& files) {
    WriteSummary summary;
    for (const GeneratedFile& file : files) {
        ++summary.filesChecked;
        if (writeIfChanged(folder / file.path, file.bytes)) ++summary.filesWritten;
    }
    return summary;
}

WriteSummary writeGameFolder(const std::filesystem::path& folder, const City& city) {
    std::vector<GeneratedFile> files = artPack();
    files.push_back({shownGamePath(kLevelGamePath), levelIni(city)});
    return writeFiles(folder, files);
}

}  // namespace quarn::artgen
