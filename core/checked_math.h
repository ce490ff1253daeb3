#pragma once
// 32-bit integer arithmetic that wraps as it did on the game's home platform, and
// float-to-integer truncation that raises instead of invoking undefined behaviour.

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/game_error.h"

namespace quarn {

inline constexpr const char* kInvalidFloatOperation = "Ungültige Gleitkommaoperation";
inline constexpr const char* kFloatOverflow = "Gleitkommaüberlauf";

constexpr int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Truncation toward zero; NaN or a value outside the 32-bit range raises the
// invalid-operation error the home platform's FPU raised.
inline int32_t truncToInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) throw GameError(kInvalidFloatOperation);
    return static_cast<int32_t>(value);
}

// A value held as a 32-bit float; one beyond the float range overflows, as storing
// it did on the home platform's FPU. NaN passes and fails at the next truncation.
inline float toSingle(double value) {
    if (std::fabs(value) > std::numeric_limits<float>::max()) throw GameError(kFloatOverflow);
    return static_cast<float>(value);
}

// Same for a 64-bit result (the readout's rounded frame time).
inline int64_t roundHalfEvenToInt64(double value) {
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        throw GameError(kInvalidFloatOperation);
    return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace quarn
