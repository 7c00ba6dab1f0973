#pragma once

// The simulation's random source.

#include "Engine/Common/FP.h"

namespace ZEVO::Engine::Common {

/// The simulation's random source, a Mersenne Twister (MT19937). Every draw takes exactly one output of the
/// generator, so peers stay in step as long as they make the same calls in the same order.
class FRandom {
public:
    static constexpr std::int32_t MaxRandomInt = INT32_MAX;

    explicit FRandom(std::int32_t seed);

    /// From 0 to `MaxRandomInt`.
    std::int32_t Next() { return static_cast<std::int32_t>(NextBits() >> 1); }
    /// From 0 to 1, both included.
    FP NextFP() { return FP(Next()) / MaxRandomInt; }

    /// Both bounds are included and may come in either order. Equal bounds draw nothing.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    /// A whole number of thousandths between the bounds, which may come in either order, or one past the upper bound
    /// when `NextFP` gives exactly 1. Always draws.
    FP Next(float minValue, float maxValue);
    FP Next(FP minValue, FP maxValue) { return Next(minValue.AsFloat(), maxValue.AsFloat()); }

    /// The generator's own next output.
    std::uint32_t NextBits();

private:
    static constexpr std::uint32_t StateSize = 624;

    void Twist();

    std::uint32_t m_state[StateSize];
    std::uint32_t m_next = StateSize;
};

} // namespace ZEVO::Engine::Common

namespace ZEVO::Engine {
using Common::FRandom;
} // namespace ZEVO::Engine
