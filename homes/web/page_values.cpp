/*
 * Turns the module's bytes and tar archives into JavaScript values, and a reader's GameError into
 * a page Error.
 */
#include "homes/web/page_values.h"

#include <optional>

#include "core/archive_folder.h"
#include "core/game_error.h"

namespace quarn {

emscripten::val pageBytes(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The typed view merely aliases the module's memory; constructing a Uint8Array from it makes
    // the copy.
    return emscripten::val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), data));
}

emscripten::val archiveFiles(const std::string& archive) {
    // Optional, so that the folder outlives the try block; throwPageError does not return, so past
    // the catch it holds a value.
    std::optional<ArchiveFolder> folder;
    try {
        folder.emplace(archive);
    } catch (const GameError& error) {
        throwPageError(error.what());
    }
    emscripten::val files = emscripten::val::array();
    int index = 0;
    for (const ArchiveFolder::File& file : folder->files()) {
        emscripten::val entry = emscripten::val::object();
        entry.set("path", file.path);
        entry.set("data", pageBytes(file.contents));
        files.set(index++, entry);
    }
    return files;
}

void throwPageError(const std::string& message) {
    emscripten::val::global("Error").new_(message).throw_();
}

}  // namespace quarn
