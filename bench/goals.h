#pragma once
// The goals the benchmarks are held to, printed as a table after the run: ratios of
// two benchmarks that do the same work two ways (time per iteration of the first
// over the second) and iteration rates.

#include <string>
#include <vector>

namespace quarn::bench {

struct RatioGoal {
    std::string label;
    std::string numerator;  // benchmark names as registered
    std::string denominator;
    double below;  // met when numerator time / denominator time < below; 0: no goal
};

struct RateGoal {
    std::string label;
    std::string benchmark;
    double atLeastPerSecond;  // met when the benchmark runs this many iterations a second
};

// For registration at namespace scope; the result only sequences the call.
bool addGoal(RatioGoal goal);
bool addGoal(RateGoal goal);

const std::vector<RatioGoal>& ratioGoals();
const std::vector<RateGoal>& rateGoals();

}  // namespace quarn::bench
