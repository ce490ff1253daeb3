// Level file bytes through the level reader: a level or one GameError, and the
// counts never beyond the tables.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/game_error.h"
#include "core/game_path.h"
#include "core/regional_settings.h"
#include "form/game_state.h"
#include "fuzz/fuzz_game_folder.h"
#include "level/load_level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarn;
    static const fuzz::FuzzGameFolder folder;
    [[maybe_unused]] static const bool folderSet = (setGameFolder(folder.path()), true);
    folder.writeLevel(std::string_view(reinterpret_cast<const char*>(data), size));
    resetGame();
    // Both decimal separators, so that reals are read both ways.
    DecimalSeparator = size % 2 == 0 ? '.' : ',';
    try {
        loadLevel();
    } catch (const GameError&) {
        // A clear message is a fine outcome; a crash or undefined behaviour is not.
    }
    if (game.level.anz > kMaxBuildings || game.level.fnz > kMaxFloorTiles) std::abort();
    return 0;
}
