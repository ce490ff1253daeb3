// quarn-sim as a player or CI runs it: exit statuses, key scripts, trace and frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tool_run.h"

namespace {

namespace fs = std::filesystem;
using quarn::testing::slurp;
using quarn::testing::ToolRun;

// Runs quarn-sim on a small game folder with the demo city's pictures and a level written by the
// test. The tests then read what the tool leaves behind: error lines, the trace on standard
// output, and the frame and readout files in their folders. Each test that needs a level must
// write it before the run, since the fixture creates only an empty levels folder. Exit status 2
// means the command line or key script was refused, 1 that the game did not start, and 0 that the
// ticks ran, even if they reported errors.
class SimCli : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quarn-sim-cli-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "game" / "levels");
        // Linked rather than copied, so nothing may be written below gfx; removing the folder
        // later takes away only the link.
        fs::create_directory_symlink(fs::path(QUARN_GAME_DIR) / "gfx", folder_ / "game" / "gfx");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void writeLevel(const std::string& text) {
        std::ofstream(folder_ / "game" / "levels" / "test.ini") << text;
    }
    fs::path writeFile(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name) << text;
        return folder_ / name;
    }

    // Always passes --data with the test's game folder, so the arguments given here are only the
    // ones a test is about.
    ToolRun run(const std::string& arguments) {
        return quarn::testing::runTool(std::string(QUARN_SIM_PATH) + " --data " +
                                           (folder_ / "game").string() + " " + arguments,
                                       folder_);
    }

    fs::path folder_;
};

// No buildings and no floor tiles, which leaves only the ground colour and the tank to a test.
constexpr const char* kEmptyLevel = "[Allg]\nGF=clGreen\nanz=0\nfnz=0\n";

TEST_F(SimCli, AStartUpErrorIsReportedWithItsFullStopAndNoTickRuns) {
    const ToolRun result = run("--ticks 3 --trace -");  // no level file at all
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "'urzkma' ist kein gültiger Integerwert.\n");
    EXPECT_EQ(result.out, "");
}

TEST_F(SimCli, BadArgumentsAndBadKeyScriptsExitWithTwoAndTheUsage) {
    writeLevel(kEmptyLevel);
    const fs::path keys = writeFile("keys.txt", "# comment\n\n1 down Up\n2 sideways Up\n");
    // Besides unknown options and missing values, the cases hold numbers out of range and offsets
    // that are not two finite numbers; "1,inf" has the right form but is still refused.
    const std::array<std::string, 8> cases{"--keys " + keys.string(),
                                           "--bogus 1",
                                           "--ticks -1",
                                           "--every 0",
                                           "--ticks",
                                           "--offset 5",
                                           "--offset a,1",
                                           "--offset 1,inf"};
    for (const std::string& arguments : cases) {
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_NE(result.err.find("usage: quarn-sim"), std::string::npos) << arguments;
    }
    EXPECT_NE(run("--keys " + keys.string()).err.find("line 4"), std::string::npos);
}

TEST_F(SimCli, TracesEveryTickWithTheFixedFrameTimeAndTheKeysOfEachTick) {
    writeLevel(kEmptyLevel);
    // The mixed upper and lower case is deliberate: both the action and the key name have to be
    // taken in either. Up is held from tick 2 and released at tick 3.
    const fs::path keys = writeFile("keys.txt", "2 DOWN up\n3 up Up\n");
    const ToolRun result = run("--ticks 3 --frame-seconds 0.5 --trace - --keys " + keys.string());
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    std::vector<std::string> trace;
    while (std::getline(lines, line)) trace.push_back(line);
    ASSERT_EQ(trace.size(), 3u);
    // rfind with position 0 matches only at the start of the line, so these fields must come first
    // and in this order.
    EXPECT_EQ(trace[0].rfind("{\"tick\":1,\"error\":null,\"frameSeconds\":0.5,", 0), 0u);
    EXPECT_NE(trace[0].find("\"speed\":0,"), std::string::npos);
    // At tick 2 the speed is already -3 while the step is still 0; the step changes at tick 3,
    // when the key is up again and the speed has dropped to -1.
    EXPECT_NE(trace[1].find("\"speed\":-3,\"step\":0,"), std::string::npos);   // Up from tick 2
    EXPECT_NE(trace[2].find("\"speed\":-1,\"step\":-1,"), std::string::npos);  // released at 3
    // clGreen as a number: 0x008000 is 32768.
    EXPECT_NE(trace[2].find("\"GF\":32768,"), std::string::npos);
}

TEST_F(SimCli, StartsAtTheWorldOffsetGivenAndStaysThereWithoutKeys) {
    // A solid building right under the start point: the collision step keeps the
    // tank where it was put, as it would after driving there.
    writeLevel(
        "[Allg]\nGF=0\nanz=1\nfnz=0\n[City]\nxu1=90\nyu1=-60\nhu1=40\nbu1=40\n"
        "tu1=1.5\nau1=1\ntlu1=0\ntou1=0\ntru1=0\ntuu1=0\nblu1=0\nbou1=666\nbru1=0\n"
        "buu1=0\ndu1=0\n");
    // The offsets are compared as text with the trace, so they are written just as the trace
    // prints them. The fractions .5 and .25 are exact in binary and do not pick up extra digits.
    for (const char* offset : {"-100,50", "-100.5,50.25", "0,0"}) {
        const ToolRun result = run(std::string("--ticks 2 --trace - --offset ") + offset);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string x = std::string(offset).substr(0, std::string(offset).find(','));
        const std::string y = std::string(offset).substr(std::string(offset).find(',') + 1);
        // Takes the trace from its second line on: tick 2 shows that the tank stays at the offset,
        // not only that it starts there.
        const std::string second = result.out.substr(result.out.find('\n') + 1);
        EXPECT_NE(second.find("\"scrollX\":" + x + ",\"scrollY\":" + y + ","), std::string::npos)
            << offset << ": " << second;
    }
}

TEST_F(SimCli, WritesEveryKthFrameAsAPng) {
    writeLevel(kEmptyLevel);
    // Of the ticks 1 to 5 only 2 and 4 are multiples of 2, so two files are expected.
    const ToolRun result = run("--ticks 5 --every 2 --frames " + (folder_ / "frames").string());
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "frames"))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"tick-000002.png", "tick-000004.png"}));
    const std::string png = slurp(folder_ / "frames" / "tick-000002.png");
    // substr throws when it starts beyond the end, so a file that is too short has to stop the
    // test here.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height follow the 8-byte signature and the 8 bytes of length and type that open
    // the first chunk, high byte first: 0x0280 is 640 and 0x01E0 is 480. The explicit length 8
    // keeps the zero bytes in the string.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8));  // 640 x 480
}

TEST_F(SimCli, WritesTheReadoutTextsOfEveryKthTickAsDrawn) {
    writeLevel(kEmptyLevel);
    const ToolRun result =
        run("--ticks 3 --every 3 --frame-seconds 2 --readout " + (folder_ / "readout").string());
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "readout"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"tick-000003.readout"}));
    std::istringstream lines(slurp(folder_ / "readout" / "tick-000003.readout"));
    std::vector<std::string> texts;
    int width = 0, height = 0;
    std::string text;
    // Each line holds width, height and text. ignore(1) drops just the one separator, so getline
    // keeps the spaces inside the text and any at its start. The loop ends when no further pair of
    // numbers can be read.
    while (lines >> width >> height && std::getline(lines.ignore(1), text)) {
        EXPECT_GT(width, 0) << text;
        EXPECT_GT(height, 0) << text;
        texts.push_back(text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"FPS: 0", "X:   0", "Y:   0", "Z:   0", "H:   0",
                                               "S:   2"}));
}

TEST_F(SimCli, ATickErrorIsReportedEveryTickAndTheRunGoesOnWithoutFrames) {
    // The only floor tile asks for picture 7, which the list does not have, so the same error
    // comes up in each tick.
    writeLevel("[Allg]\nGF=0\nanz=0\nfnz=1\n[Untergrund]\nxF1=0\nyF1=0\ntF1=7\n");
    const ToolRun result = run("--ticks 2 --trace - --frames " + (folder_ / "frames").string() +
                               " --readout " + (folder_ / "readout").string());
    EXPECT_EQ(result.status, 0);
    const std::string report = "Der Index der Liste überschreitet das Maximum (7).\n";
    // One report for each of the two ticks. The line on standard error ends with a full stop,
    // while the error in the trace has none.
    EXPECT_EQ(result.err, report + report);
    EXPECT_NE(result.out.find("{\"tick\":2,\"error\":\"Der Index der Liste überschreitet das "
                              "Maximum (7)\","),
              std::string::npos);
    // is_empty throws for a path that does not exist, so this also requires the tool to have
    // created both folders although no tick gave it anything to write.
    EXPECT_TRUE(fs::is_empty(folder_ / "frames"));
    EXPECT_TRUE(fs::is_empty(folder_ / "readout"));
}

}  // namespace
