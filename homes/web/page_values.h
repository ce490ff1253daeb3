#pragma once
// Values the page receives from the game's module (embind): bytes as a Uint8Array
// of the page's own, and the files of a tar archive read by the core's reader.
// Values are made with new_ and set alone: a method call (val::call) keeps its caller
// in thread-local storage, which this build's linker refuses without atomics.

#include <emscripten/val.h>

#include <string>
#include <string_view>

namespace quarn {

// A copy of the bytes in the page's memory: the module's memory may move when it grows.
emscripten::val pageBytes(std::string_view bytes);

// The regular files of a tar archive (ArchiveFolder) as an array of {path, data}, for
// the page to decode their pictures or to write them into a memory file system.
// An archive that cannot be read raises the page's Error with the reader's message.
emscripten::val archiveFiles(const std::string& archive);

// Raises an Error in the page, with this message, from a call of the page's.
[[noreturn]] void throwPageError(const std::string& message);

}  // namespace quarn
