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

// The roofs for du, the floor tiles for tF, each upper wall set's first strip for tou
// and the other upper set keys (tlu, tru, tuu), each ground-floor set's for bou and
// blu, bru, buu, with "no ground floor" last and without a picture; in the
// catalogue's order.
std::vector<FieldPictures> pictureChoices();

}  // namespace quarn::edit
