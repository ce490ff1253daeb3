#pragma once
// Runs a tool as a player or CI runs it, through the shell, and keeps what it wrote.

#include <filesystem>
#include <string>

namespace quarn::testing {

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not exit
    std::string out;
    std::string err;
};

// Runs command with its standard output and error in files of scratch, which exists.
ToolRun runTool(const std::string& command, const std::filesystem::path& scratch);

std::string slurp(const std::filesystem::path& path);

}  // namespace quarn::testing
