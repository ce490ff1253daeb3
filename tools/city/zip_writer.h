#pragma once
// Writing a city file: a zip made with minizip, its names in UTF-8 and marked so,
// every file deflated at the highest level, with no time stamps, so that the same
// city always gives the same bytes.

#include <string>
#include <vector>

namespace quarn::tools {

struct ZipFile {
    std::string name;  // UTF-8, '/' between folders
    std::string contents;
};

// Writes the zip to path through a file beside it, which replaces path only when
// whole; a reason when it cannot be written, else nothing.
std::string writeZip(const std::string& path, const std::vector<ZipFile>& files);

}  // namespace quarn::tools
