// The four tools' command lines: --help on each, and a command line a tool cannot
// take exits with 2 and the usage.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/tool_run.h"

namespace {

namespace fs = std::filesystem;
using quarn::testing::ToolRun;

// Runs each tool as a separate process through a shell-style command string and checks three
// things a user sees: exit status, standard output and standard error. The help test goes through
// a table of commands and expects the text on standard output. The refusal test expects the usage
// on standard error, nothing on standard output and no output folder created. Each test has its
// own scratch folder, named after the process and the test, so runs side by side do not meet; it
// is emptied before the test and removed after it.
class CommandLines : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() /
                   ("quarn-command-lines-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    void TearDown() override { fs::remove_all(scratch_); }

    ToolRun run(const std::string& command) const {
        return quarn::testing::runTool(command, scratch_);
    }

    fs::path scratch_;
};

struct HelpCase {
    std::string command;
    std::string usage;  // the help's usage line
    std::vector<std::string> listed;
};

TEST_F(CommandLines, HelpListsEveryOptionAndExitsWithZero) {
    const std::string sim = QUARN_SIM_PATH, level = QUARN_LEVEL_PATH;
    const std::vector<HelpCase> cases{
        {sim + " --help",
         "usage: quarn-sim [OPTIONS]",
         {"--data", "--ticks", "--frame-seconds", "--keys", "--trace", "--frames", "--readout",
          "--every", "--offset"}},
        {level + " --help", "usage: quarn-level [OPTIONS] SUBCOMMAND", {"check", "map"}},
        {level + " check --help", "usage: quarn-level check [OPTIONS] [FOLDER]", {"FOLDER"}},
        {level + " map --help",
         "usage: quarn-level map [OPTIONS] [FOLDER]",
         {"FOLDER", "--out", "--scale"}},
        {std::string(QUARN_ARTGEN_PATH) + " --help",
         "usage: quarn-artgen [OPTIONS]",
         {"--out", "--stress", "--icons", "--web-icons", "--windows-icon", "--window-icon",
          "--readout-face"}},
        {std::string(QUARN_PICTURES_PATH) + " --help",
         "usage: quarn-pictures [OPTIONS] GAME_FOLDER CONTAINER",
         {"GAME_FOLDER", "CONTAINER"}},
    };
    for (const HelpCase& help : cases) {
        const ToolRun result = run(help.command);
        EXPECT_EQ(result.status, 0) << help.command << ": " << result.err;
        // The newline after the usage makes it match to the end of its line, so an extra argument
        // in the help text fails here.
        EXPECT_NE(result.out.find(help.usage + "\n"), std::string::npos) << help.command << ":\n"
                                                                         << result.out;
        // The two spaces require the name to start an entry: "--icons" is not satisfied by the
        // tail of "--web-icons".
        for (const std::string& name : help.listed)
            EXPECT_NE(result.out.find("  " + name), std::string::npos)
                << help.command << " does not list " << name << ":\n"
                << result.out;
        EXPECT_EQ(result.err, "") << help.command;
    }
}

TEST_F(CommandLines, AnArtOrPicturesCommandLineNotTakenExitsWithTwoAndTheUsage) {
    const std::string artgen = QUARN_ARTGEN_PATH, pictures = QUARN_PICTURES_PATH;
    const std::string folder = (scratch_ / "out").string();
    // The cases cover a missing choice of output, an option without its value, two options that
    // exclude each other, an unknown option, and one or three arguments where quarn-pictures takes
    // two.
    const std::vector<std::string> cases{artgen,
                                         artgen + " --stress",
                                         artgen + " --out",
                                         artgen + " --stress --icons " + folder,
                                         artgen + " --out " + folder + " --icons " + folder,
                                         artgen + " --out " + folder + " --bogus",
                                         pictures,
                                         pictures + " " + folder,
                                         pictures + " " + folder + " a b"};
    for (const std::string& command : cases) {
        const ToolRun result = run(command);
        EXPECT_EQ(result.status, 2) << command;
        EXPECT_EQ(result.out, "") << command;
        // For a command without arguments find gives npos, and substr then keeps the whole string,
        // so the bare tool path works too.
        const std::string tool = fs::path(command.substr(0, command.find(' '))).filename();
        EXPECT_NE(result.err.find("usage: " + tool), std::string::npos)
            << command << ": " << result.err;
    }
    // Several refused commands name this folder as their output, so its absence shows they stopped
    // before creating it.
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
