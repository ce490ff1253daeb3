#pragma once
// The simulator's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace CLI {
class App;
}

namespace quarn::sim {

struct SimOptions {
    std::string dataDirectory = ".";  // a game folder or a city file
    std::string artDirectory;         // the bundled game folder; empty: the one beside the tool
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

// Declares the simulator's options on app, bound to options. A value the simulator
// cannot take fails the reading of the command line with the reason.
void addSimOptions(CLI::App& app, SimOptions& options);

}  // namespace quarn::sim
