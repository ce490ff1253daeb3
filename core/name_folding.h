#pragma once
// Names compared without regard to case, as the game's Windows names are: a game
// path's component matches a host's or an archive's entry whose name folds alike.

#include <string>
#include <string_view>

namespace quarn {

// A host name for comparison without case: every letter of code page 1252, which is
// all the game's names use, in lower case. Names that are not UTF-8 were most likely
// unpacked from a Windows archive and are read as code page 1252.
std::u32string foldedName(std::string_view hostName);

}  // namespace quarn
