#pragma once
// The pictures the fields of a building or floor tile choose from, as the editor's
// pickers offer them: each value the field may take, with the picture that shows it.

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::edit {

struct PictureChoice {
    int32_t value;
    std::string path;  // in the game folder, as people see it; empty: no picture
};

struct FieldPictures {
    std::string field;
    std::vector<PictureChoice> choices;
};

// The roofs for du, the floor tiles for tF, each wall set's first strip for tou and
// bou, and bou's "no ground floor" without a picture; in the catalogue's order.
std::vector<FieldPictures> pictureChoices();

}  // namespace quarn::edit
