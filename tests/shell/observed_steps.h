#pragma once
// The game's tick steps, watched: the test program's linker sends every call of a
// step to a wrapper (--wrap, see tests/CMakeLists.txt) that notes the step's name
// while a watch is open and then runs the step itself.

#include <string>
#include <vector>

namespace quarn::testing {

// Notes the steps called while it lives; watches do not nest.
class StepWatch {
public:
    StepWatch();
    ~StepWatch();
    StepWatch(const StepWatch&) = delete;
    StepWatch& operator=(const StepWatch&) = delete;

    const std::vector<std::string>& steps() const { return steps_; }
    // For steps observed another way (the frame shown by the home).
    void note(std::string step) { steps_.push_back(std::move(step)); }

private:
    std::vector<std::string> steps_;
};

// The watch open now, or null.
StepWatch* openStepWatch();

}  // namespace quarn::testing
