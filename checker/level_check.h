#pragma once
// The level checker: reads a game folder as the game does, with the game's own
// catalogue, picture checks, reader and conversions, and names every problem with
// its place, where the game would stop at the first or fail only once a building
// comes into view.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "form/level.h"
#include "form/main_form_components.h"
#include "level/profile_file.h"

namespace quarn {

// What the game does about a problem.
enum class Outcome {
    Remark,            // odd, or what the game would do, but the game raises nothing
    StopsStartUp,      // the game stops at start-up with its message, if this comes first
    FailsInEveryTick,  // once the item is in view, every tick raises the game's error
    FailsInSomeTicks,  // some ticks raise it, depending on where the item is seen from
};

// One problem, in one of three forms:
//   levels/test.ini:LINE: KEY: message   a problem with a place in the level file
//   levels/test.ini: KEY: message        a key that is missing
//   gfx/...: message                     a picture
// The message is the game's own German text, with its full stop, where the game would
// stop with it; it quotes the error a tick raises, and otherwise says what is wrong
// and what the game would do.
struct FolderProblem {
    std::string file;  // "levels/test.ini", "gfx/hd/dach1.bmp"
    int32_t line = 0;  // 0: no line
    std::string key;   // as written in the file; empty for a picture
    std::string message;
    Outcome outcome = Outcome::Remark;
    // The errors the game raises for it, as raised (the report adds a full stop).
    std::vector<std::string> gameErrors = {};

    // The line of the report, with unreadable bytes as escapes.
    std::string text() const;
};

// What the checker read: the pictures in image lists of a form of its own, and the
// level as the game would read it, every value that fails read as 0.
struct CheckedFolder {
    std::vector<FolderProblem> problems;  // pictures in load order, then the level file's

    std::unique_ptr<TMainFormComponents> images;
    std::unique_ptr<Level> level;  // its counts at most the tables' capacity
};

// Checks the game folder (core/game_path.h) with the installed picture decoder
// and the regional settings. Leaves the game's own state alone.
CheckedFolder checkGameFolder();
// The same with the level file as given, read by the game's profile reader, for one
// who holds the level (an editor): the folder's own level file is not read. The
// checker marks the keys the game reads in the profile.
CheckedFolder checkGameFolder(const ProfileFile& level);

// The closing line of a report: "no problems", "1 problem", "N problems".
std::string problemCountText(std::size_t count);

}  // namespace quarn
