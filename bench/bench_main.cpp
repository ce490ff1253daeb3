// quarn-bench: Google Benchmark's main with a closing table of the goals.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/goals.h"

namespace quarn::bench {
namespace {

// Each list is built on its first use, so goals can be added during another file's static
// initialisation, whatever order the files are initialised in.
std::vector<RatioGoal>& ratios() {
    static std::vector<RatioGoal> goals;
    return goals;
}

std::vector<RateGoal>& rates() {
    static std::vector<RateGoal> goals;
    return goals;
}

// The console output as usual, keeping each benchmark's CPU time per iteration (the
// median when the run is repeated): CPU time, as other work shares the cores.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A failed run leaves no time behind; a goal whose benchmark has no other run drops
            // out of the closing table.
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            const std::string& name = run.run_name.function_name;
            // Once a median is stored, a later single run of that name must not replace it;
            // without a median the last run stands.
            if (!median && medians_.contains(name)) continue;
            if (median) medians_.insert(name);
            // The adjusted time is in the run's own unit and the multiplier is units per second:
            // 250 ns / 1e9 gives 2.5e-7 s, so runs in different units compare.
            seconds_[name] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printGoals() const {
        std::printf("\n%-44s %12s %10s  %s\n", "Goal", "measured", "goal", "");
        for (const RatioGoal& goal : ratioGoals()) {
            const auto numerator = seconds_.find(goal.numerator);
            const auto denominator = seconds_.find(goal.denominator);
            if (numerator == seconds_.end() || denominator == seconds_.end()) continue;
            const double ratio = numerator->second / denominator->second;
            // A limit of zero or less means no verdict: the ratio is shown with a dash.
            if (goal.below <= 0) {
                std::printf("%-44s %11.2fx %10s\n", goal.label.c_str(), ratio, "-");
                continue;
            }
            // The test is strict: 3 ms over 2 ms is 1.50x, which meets a limit of 2 but misses one
            // of 1.5.
            std::printf("%-44s %11.2fx %8s%.2fx  %s\n", goal.label.c_str(), ratio, "< ", goal.below,
                        ratio < goal.below ? "met" : "MISSED");
        }
        for (const RateGoal& goal : rateGoals()) {
            const auto time = seconds_.find(goal.benchmark);
            if (time == seconds_.end()) continue;
            const double rate = 1.0 / time->second;
            std::printf("%-44s %10.0f/s %7s%.0f/s  %s\n", goal.label.c_str(), rate, "> ",
                        goal.atLeastPerSecond, rate > goal.atLeastPerSecond ? "met" : "MISSED");
        }
    }

private:
    std::map<std::string, double> seconds_;
    std::set<std::string> medians_;
};

}  // namespace

// The constant result lets a call initialise a namespace-scope variable, and so run before main.
bool addGoal(RatioGoal goal) {
    ratios().push_back(std::move(goal));
    return true;
}

bool addGoal(RateGoal goal) {
    rates().push_back(std::move(goal));
    return true;
}

const std::vector<RatioGoal>& ratioGoals() {
    return ratios();
}

const std::vector<RateGoal>& rateGoals() {
    return rates();
}

}  // namespace quarn::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    quarn::bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the times looked up here. A missed goal leaves the exit
    // code at 0.
    reporter.printGoals();
    benchmark::Shutdown();
    return 0;
}
