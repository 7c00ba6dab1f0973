#pragma once

// The generator for the small draws of one update, seeded from the game's `FRandom`.

#include "Engine/Common/FRandom.h"

#include <bit>

namespace ZEVO::Engine::Common {

/// A one-word generator for the many small draws of one update, seeded by a single draw from the game's generator.
/// Every draw uses the state as it is and then advances it, so a copy repeats the draws of its source.
struct XorShift {
    std::uint32_t State = 0;

    static constexpr XorShift FromSeed(std::int32_t seed)
    {
        XorShift random{static_cast<std::uint32_t>(seed)};
        random.NextBits();
        return random;
    }

    static XorShift SeededFrom(FRandom& random) { return FromSeed(random.Next()); }

    constexpr std::uint32_t NextBits()
    {
        const std::uint32_t drawn = State;
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return drawn;
    }

    /// From 0 to `count` - 1.
    constexpr std::uint32_t NextBelow(std::uint32_t count)
    {
        return static_cast<std::uint32_t>(std::uint64_t{NextBits()} * count >> 32);
    }

    /// Both bounds are included.
    constexpr std::int32_t NextBetween(std::int32_t min, std::int32_t max)
    {
        const auto first = static_cast<std::uint32_t>(min);
        return static_cast<std::int32_t>(first + NextBelow(static_cast<std::uint32_t>(max) - first + 1));
    }

    /// From 0 to below 1.
    constexpr float NextFloat() { return std::bit_cast<float>(0x3F800000 | NextBits() >> 9) - 1; }

    /// From 0 to below 1, in two draws.
    constexpr double NextDouble()
    {
        const std::uint64_t high = std::uint64_t{NextBits()} << 20;
        return std::bit_cast<double>(0x3FF0000000000000 | (high ^ NextBits())) - 1;
    }
};

} // namespace ZEVO::Engine::Common

namespace ZEVO::Engine {
using Common::XorShift;
} // namespace ZEVO::Engine
