#pragma once
// Buildings and floor tiles on the clipboard, as level text a person can read: each
// entry's lines as the level file has them ("xu12=320"), under the section the game
// reads them from. Pasted, the lines come back as new entries in the order of their
// numbers, into the same city or another.

#include <string>
#include <string_view>
#include <vector>

#include "edit/city_document.h"

namespace quarn::edit {

// The entries' lines, in UTF-8; a field the level lacks has no line.
std::string entriesAsText(const CityDocument& city, const std::vector<Entry>& entries);

// The buildings and floor tiles a text's lines give, buildings first, each kind in
// the order of its numbers; lines of other keys or of the city, and values the code
// page cannot hold, are passed over. Empty when the text holds none.
std::vector<NewEntry> entriesOfText(std::string_view text);

}  // namespace quarn::edit
