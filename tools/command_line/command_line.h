#pragma once
// The tools' command lines, read with CLI11: each tool declares its options on a
// CLI::App, and reading, --help and the report of a bad command line are the same
// for all of them.

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace quarn::tools {

// The exit status of a command line the tool cannot take.
inline constexpr int kUsageError = 2;

// Sets up a tool's command line: its usage line begins "usage:", and an option given
// twice takes its last value.
void setUpCommandLine(CLI::App& app);

// Reads the command line into the values the options are bound to. Returns the exit
// status when the tool has nothing more to do: 0 after printing the help that --help
// asks for, kUsageError after reportUsageError. Nothing: the tool runs.
std::optional<int> readCommandLine(CLI::App& app, int argc, const char* const argv[]);

// Prints "NAME: reason" and the usage of the (sub)command given, to standard error;
// returns kUsageError.
int reportUsageError(const CLI::App& app, const std::string& reason);

}  // namespace quarn::tools
