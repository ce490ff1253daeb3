#pragma once
// A building or floor tile as the editor adds it: the texts of its fields, in the
// order the game reads them (fieldNames), for CityDocument::add.

#include <cstdint>
#include <string>
#include <vector>

#include "edit/city_document.h"

namespace quarn::edit {

// Where an entry goes: its corner, and a building's extents along x and y.
struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A building is a plain block on the ground, its base at scale 1 and its roof a
// quarter above it, with the first wall sets and roof; a floor tile shows the first
// floor picture. Real numbers are written with the regional decimal separator, as
// the game reads them.
std::vector<std::string> newEntryTexts(EntryKind kind, const Placement& placement);

}  // namespace quarn::edit
