#pragma once
// A test that cannot find what it needs on this machine is skipped, except under
// CI=true, where everything must be at hand and its absence fails the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace quarn::testing {

inline bool runningUnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace quarn::testing

// Returns from the test: a skip, or a failure under CI=true. REASON says what is missing.
#define QUARN_SKIP_UNLESS_CI(reason)                                           \
    do {                                                                       \
        if (::quarn::testing::runningUnderCi())                                \
            GTEST_FAIL() << (reason) << " (under CI=true no test is skipped)"; \
        GTEST_SKIP() << (reason);                                              \
    } while (false)
