#pragma once
// Finding a game file on the host: the one piece of the game paths that depends on
// how the host's file system treats case.

#include <optional>
#include <string>
#include <vector>

namespace quarn {

// The host path (UTF-8) of the regular file below `folder` whose name has these
// components (UTF-8, none empty, "." or ".."), or nothing when there is none.
std::optional<std::string> findHostFile(const std::string& folder,
                                        const std::vector<std::string>& components);

}  // namespace quarn
