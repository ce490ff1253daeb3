// quarn-sim: the game's own start-up and ticks, headless and deterministic. Only
// the clock (a fixed frame time), the keys (a script), the present (PNG files) and
// the error report (standard error and the trace) are the simulator's.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "homes/sdl/headless_home.h"
#include "shell/headless_game.h"
#include "tools/city/city_source.h"
#include "tools/command_line/command_line.h"
#include "tools/sim/key_script.h"
#include "tools/sim/noting_font.h"
#include "tools/sim/png_writer.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/trace_line.h"

namespace {

using namespace quarn;
using namespace quarn::sim;

int run(const CLI::App& commandLine, const SimOptions& options, const char* programName) {
    const auto badArguments = [&commandLine](const std::string& reason) {
        return tools::reportUsageError(commandLine, reason);
    };
    std::vector<KeyEvent> keys;
    if (!options.keysFile.empty()) {
        std::ifstream keyFile(options.keysFile);
        if (!keyFile) return badArguments("cannot read " + options.keysFile);
        try {
            keys = readKeyScript(keyFile);
            // Events of one tick keep their file order.
            std::stable_sort(keys.begin(), keys.end(),
                             [](const KeyEvent& a, const KeyEvent& b) { return a.tick < b.tick; });
        } catch (const std::runtime_error& error) {
            return badArguments(error.what());
        }
    }
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.traceFile == "-") {
        trace = &std::cout;
    } else if (!options.traceFile.empty()) {
        // Binary, so that lines end in \n on Windows too and traces compare byte for byte.
        traceFile.open(options.traceFile, std::ios::binary);
        if (!traceFile) return badArguments("cannot write " + options.traceFile);
        trace = &traceFile;
    }
    if (!options.framesDirectory.empty())
        std::filesystem::create_directories(options.framesDirectory);
    if (!options.readoutDirectory.empty())
        std::filesystem::create_directories(options.readoutDirectory);

    std::optional<std::string> tickError;
    int64_t tick = 0;
    std::optional<std::string> frameWriteError;  // not a game error: ends the run
    const HeadlessHome home;
    HeadlessOptions gameOptions;
    gameOptions.folder = tools::openGameFolder(
        options.dataDirectory, options.artDirectory.empty() ? tools::bundledGameFolder(programName)
                                                            : options.artDirectory);
    gameOptions.home = home.parts();
    // The readout's texts as drawn, noted on their way through the font.
    std::optional<NotingFont> readoutFont;
    if (gameOptions.home.readoutFont) {
        readoutFont.emplace(*gameOptions.home.readoutFont);
        gameOptions.home.readoutFont = &*readoutFont;
    }
    gameOptions.home.showReport = [&tickError](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        tickError = line.substr(0, line.size() - 1);  // the error's text, without the full stop
    };
    gameOptions.home.present = [&](const BackSurface& surface) {
        const std::vector<DrawnText> readout =
            readoutFont ? readoutFont->take() : std::vector<DrawnText>{};
        if (tick % options.every != 0) return;
        char name[32];
        std::snprintf(name, sizeof name, "tick-%06lld", static_cast<long long>(tick));
        if (!options.readoutDirectory.empty()) {
            const auto path = std::filesystem::path(options.readoutDirectory) / name;
            // Binary, so that lines end in \n on Windows too.
            std::ofstream out(path.string() + ".readout", std::ios::binary);
            writeDrawnTexts(out, readout);
            if (!out) frameWriteError = "cannot write " + path.string() + ".readout";
        }
        if (options.framesDirectory.empty()) return;
        try {
            writeSurfacePng(
                surface, (std::filesystem::path(options.framesDirectory) / name).string() + ".png");
        } catch (const std::runtime_error& error) {
            frameWriteError = error.what();
        }
    };
    HeadlessGame game(std::move(gameOptions));
    if (!game.started()) return 1;  // start-up failed and was reported
    if (options.offset) placeTankAtOffset(options.offset->first, options.offset->second);

    auto nextKey = keys.begin();
    for (tick = 1; tick <= options.ticks; ++tick) {
        for (; nextKey != keys.end() && nextKey->tick == tick; ++nextKey) {
            if (nextKey->down)
                game.keyDown(nextKey->key);
            else
                game.keyUp(nextKey->key);
        }
        tickError.reset();
        if (readoutFont) readoutFont->take();  // what a tick that failed before its present drew
        game.tick(options.frameSeconds);
        if (frameWriteError) throw std::runtime_error(*frameWriteError);
        if (trace) *trace << traceLine(tick, tickError) << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    CLI::App commandLine(
        "Runs the game's own start-up and ticks without a window, deterministically: a "
        "fixed frame time, keys from a script, frames as PNG files.",
        "quarn-sim");
    tools::setUpCommandLine(commandLine);
    SimOptions options;
    addSimOptions(commandLine, options);
    if (const std::optional<int> done = tools::readCommandLine(commandLine, argc, argv))
        return *done;
    try {
        return run(commandLine, options, argv[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quarn-sim: %s\n", error.what());
        return 1;
    }
}
