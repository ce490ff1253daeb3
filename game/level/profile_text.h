#pragma once
// The text a level file gives the profile reader. The Windows reader takes a file
// that starts with the byte-order mark of UTF-16LE (how the Windows editor saves
// "Unicode") or of UTF-8 as text in that encoding and hands its values on in the
// code page (1252), like those of every other file; a character the code page lacks
// becomes '?'. A file without a mark is taken byte for byte.

#include <string>

namespace quarn {

std::string profileTextInCodePage(std::string fileBytes);

}  // namespace quarn
