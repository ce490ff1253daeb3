/*
 * Checks how a stick position turns into direction -1, 0 or 1, given the direction before.
 */
#include "core/pad_scheme.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

struct StickCase {
    int was;
    double position;
    int now;
};

// A held direction lasts at 0.31 and ends at 0.29, while from rest 0.49 is not yet a press.
TEST(PadKeys, StickPressesPastHalfAndLetsGoBelowTheReleasePoint) {
    const StickCase cases[] = {
        {0, 0.0, 0},  {0, 0.3, 0},   {0, 0.49, 0},   {0, kStickPressAt, 1},
        {0, 1.0, 1},  {0, -1.0, -1}, {0, -0.6, -1},  {1, 0.4, 1},
        {1, 0.31, 1}, {1, 0.29, 0},  {-1, -0.4, -1}, {-1, -0.2, 0},
        {1, -0.4, 0}, {-1, 0.4, 0},  {1, -0.9, -1},  {-1, 0.9, 1},
    };
    for (const auto& [was, position, now] : cases)
        EXPECT_EQ(stickDirection(was, position), now) << "from " << was << " at " << position;
}

}  // namespace
}  // namespace quarn
