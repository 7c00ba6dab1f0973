#pragma once

// The one conversion from floating point to an integer.

#include <cstdint>

namespace ZEVO::Platform {

/// The one way from floating point to an integer. A plain cast is undefined out of range, and processors disagree
/// there. Rounds toward zero and saturates; NaN gives 0 and plus infinity the *lowest* value.
constexpr std::int64_t TruncateToInt64(double value)
{
    if (value > -0x1p63 && value < 0x1p63)
        return static_cast<std::int64_t>(value);
    if (value != value)
        return 0;
    return value < 0 || value == __builtin_inf() ? INT64_MIN : INT64_MAX;
}

/// As `TruncateToInt64`, saturating at 32 bits.
constexpr std::int32_t TruncateToInt32(double value)
{
    const std::int64_t wide = TruncateToInt64(value);
    return wide < INT32_MIN ? INT32_MIN : wide > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(wide);
}

} // namespace ZEVO::Platform
