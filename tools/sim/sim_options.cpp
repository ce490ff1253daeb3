#include "tools/sim/sim_options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace quarn::sim {

namespace {

template <typename Number>
Number parseNumber(std::string_view option, std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(std::string(option) + ": not a number: " + std::string(text));
    return value;
}

}  // namespace

SimOptions parseSimOptions(int argc, const char* const argv[]) {
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + " needs a value");
        const std::string_view value = argv[++i];
        if (option == "--data") {
            options.dataDirectory = value;
        } else if (option == "--ticks") {
            options.ticks = parseNumber<int64_t>(option, value);
            if (options.ticks < 0) throw std::invalid_argument("--ticks must not be negative");
        } else if (option == "--frame-seconds") {
            options.frameSeconds = parseNumber<double>(option, value);
            if (!std::isfinite(options.frameSeconds))
                throw std::invalid_argument("--frame-seconds must be finite");
        } else if (option == "--keys") {
            options.keysFile = value;
        } else if (option == "--trace") {
            options.traceFile = value;
        } else if (option == "--frames") {
            options.framesDirectory = value;
        } else if (option == "--readout") {
            options.readoutDirectory = value;
        } else if (option == "--every") {
            options.every = parseNumber<int64_t>(option, value);
            if (options.every < 1) throw std::invalid_argument("--every must be at least 1");
        } else if (option == "--offset") {
            const std::size_t comma = value.find(',');
            if (comma == std::string_view::npos)
                throw std::invalid_argument("--offset needs X,Y: " + std::string(value));
            const auto x = parseNumber<float>(option, value.substr(0, comma));
            const auto y = parseNumber<float>(option, value.substr(comma + 1));
            if (!std::isfinite(x) || !std::isfinite(y))
                throw std::invalid_argument("--offset must be finite");
            options.offset = std::make_pair(x, y);
        } else {
            throw std::invalid_argument("unknown option " + std::string(option));
        }
    }
    return options;
}

}  // namespace quarn::sim
