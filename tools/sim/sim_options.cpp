/*
 * Declares the simulator's options and ties each to a field of SimOptions. Plain texts are bound
 * directly, while numbers go through callbacks that parse and range-check them. A bad value throws
 * CLI::ValidationError, which CLI11 treats as a failure to parse the command line. An option that
 * isn't given leaves its field at the default set in SimOptions.
 */
#include "tools/sim/sim_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <string_view>

namespace quarn::sim {

namespace {

// Numbers as written, decimal, with nothing after them: "010" is ten ticks.
template <typename Number>
Number parseNumber(std::string_view option, std::string_view text) {
    Number value{};
    // from_chars takes no leading space or plus sign and ignores the locale. It also stops quietly
    // at the first character that doesn't fit, hence the end test: "1/30" would otherwise be read
    // as 1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw CLI::ValidationError(std::string(option) + ": not a number: " + std::string(text));
    return value;
}

std::pair<float, float> parseOffset(std::string_view text) {
    // Splits at the first comma only. In "1,2,3" the second part is "2,3", which parseNumber
    // rejects for the text left after the 2.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        throw CLI::ValidationError("--offset needs X,Y: " + std::string(text));
    const auto x = parseNumber<float>("--offset", text.substr(0, comma));
    const auto y = parseNumber<float>("--offset", text.substr(comma + 1));
    // from_chars accepts "inf" and "nan" as numbers, so they have to be refused separately.
    if (!std::isfinite(x) || !std::isfinite(y))
        throw CLI::ValidationError("--offset must be finite");
    return {x, y};
}

}  // namespace

// The app keeps references to options and uses them when the command line is read, so options must
// live at least until then.
void addSimOptions(CLI::App& app, SimOptions& options) {
    app.add_option("--data", options.dataDirectory,
                   "the game folder, holding levels and gfx, or a city file (default: the "
                   "current folder)")
        ->type_name("DIR|CITY.zip");
    app.add_option("--art", options.artDirectory,
                   "the bundled game folder, whose pictures a city file leaves out (default: the "
                   "one built with the tool)")
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--ticks",
           [&options](const std::string& text) {
               options.ticks = parseNumber<int64_t>("--ticks", text);
               // Zero is allowed: the game starts up but the tick loop doesn't run.
               if (options.ticks < 0) throw CLI::ValidationError("--ticks must not be negative");
           },
           "how many ticks to run (default 1)")
        ->type_name("N");
    app.add_option_function<std::string>(
           "--frame-seconds",
           [&options](const std::string& text) {
               options.frameSeconds = parseNumber<double>("--frame-seconds", text);
               if (!std::isfinite(options.frameSeconds))
                   throw CLI::ValidationError("--frame-seconds must be finite");
           },
           "the frame time every tick is given (default 1/30)")
        ->type_name("S");
    app.add_option("--keys", options.keysFile,
                   "a key script: lines \"TICK down KEY\" and \"TICK up KEY\"")
        ->type_name("FILE");
    app.add_option("--trace", options.traceFile,
                   "writes the state after each tick, one JSON line a tick; - for standard "
                   "output")
        ->type_name("FILE");
    app.add_option("--frames", options.framesDirectory, "writes frames as DIR/tick-NNNNNN.png")
        ->type_name("DIR");
    app.add_option("--readout", options.readoutDirectory,
                   "writes the readout's texts as drawn, DIR/tick-NNNNNN.readout")
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--every",
           [&options](const std::string& text) {
               options.every = parseNumber<int64_t>("--every", text);
               // The simulator takes the tick number modulo this value, so zero would divide by
               // zero. With 3, ticks 3, 6, 9 and so on are written.
               if (options.every < 1) throw CLI::ValidationError("--every must be at least 1");
           },
           "frames and readouts of every K-th tick only (default 1)")
        ->type_name("K");
    // The field is optional, so leaving the option out differs from giving 0,0: without it the
    // tank is not moved from where start-up put it.
    app.add_option_function<std::string>(
           "--offset", [&options](const std::string& text) { options.offset = parseOffset(text); },
           "starts the tank at this world offset, as the readout's X and Y show it")
        ->type_name("X,Y");
}

}  // namespace quarn::sim
