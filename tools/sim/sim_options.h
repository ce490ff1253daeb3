#pragma once
// The simulator's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quarn::sim {

inline constexpr const char* kUsage =
    "usage: quarn-sim [--data DIR] [--ticks N] [--frame-seconds S] [--keys FILE] "
    "[--trace FILE] [--frames DIR] [--readout DIR] [--every K] [--offset X,Y]";

struct SimOptions {
    std::string dataDirectory = ".";
    int64_t ticks = 1;
    double frameSeconds = 1.0 / 30.0;
    std::string keysFile;          // empty: no key events
    std::string traceFile;         // empty: no trace; "-": standard output
    std::string framesDirectory;   // empty: no frames written
    std::string readoutDirectory;  // empty: the readout's texts are not written
    int64_t every = 1;
    // The world offset the tank starts at, as the readout's X and Y show it: the
    // tank stands at world point (-X, -Y).
    std::optional<std::pair<float, float>> offset;
};

// Throws std::invalid_argument with the reason for anything it cannot take.
SimOptions parseSimOptions(int argc, const char* const argv[]);

}  // namespace quarn::sim
