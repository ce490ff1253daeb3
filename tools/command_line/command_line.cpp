#include "tools/command_line/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

namespace quarn::tools {

namespace {

// The deepest subcommand the command line chose, whose usage fits what went wrong.
const CLI::App& chosenCommand(const CLI::App& app) {
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    return chosen.empty() ? app : chosenCommand(*chosen.back());
}

const CLI::App& toolOf(const CLI::App& command) {
    return command.get_parent() == nullptr ? command : toolOf(*command.get_parent());
}

// "quarn-level map": the tool's name and the subcommands down to this one.
std::string commandPath(const CLI::App& command) {
    return command.get_parent() == nullptr
               ? command.get_name()
               : commandPath(*command.get_parent()) + " " + command.get_name();
}

}  // namespace

void setUpCommandLine(CLI::App& app) {
    auto formatter = std::make_shared<CLI::Formatter>();
    formatter->label("Usage", "usage");
    app.formatter(formatter);
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // On Windows too an option begins with "--": "/out" is a path.
    app.allow_windows_style_options(false);
}

std::optional<int> readCommandLine(CLI::App& app, int argc, const char* const argv[]) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);  // the chosen subcommand's, if any
        return 0;
    } catch (const CLI::ParseError& error) {
        return reportUsageError(chosenCommand(app), error.what());
    }
    return std::nullopt;
}

int reportUsageError(const CLI::App& command, const std::string& reason) {
    const CLI::App& tool = toolOf(command);
    const std::string path = commandPath(command);
    const auto formatter = std::dynamic_pointer_cast<CLI::Formatter>(tool.get_formatter());
    const std::string usage = formatter ? formatter->make_usage(&command, path) : "";
    std::fprintf(stderr, "%s: %s\n%sRun '%s --help' for more.\n", tool.get_name().c_str(),
                 reason.c_str(), usage.c_str(), path.c_str());
    return kUsageError;
}

}  // namespace quarn::tools
