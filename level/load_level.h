#pragma once
// Reads the level file "levels\test.ini" into GF, anz, fnz and the level tables.

namespace quarn {

// Raises the conversion error of the first value that fails; values stored before
// it stay, everything after it stays 0.
void loadLevel();

}  // namespace quarn
