#pragma once

#include <cstdint>

namespace ZEVO::Engine::Terrain {

/// A small generator for looks, the same on every machine. It has nothing to do with the simulation's.
class RandomSequence {
public:
    explicit RandomSequence(int seed = 0) : m_state(static_cast<std::uint32_t>(seed)) {}

    /// Uniform in [0, count).
    int Below(int count);
    /// Uniform in [low, high).
    float Between(float low, float high);

private:
    std::uint32_t Next();

    std::uint32_t m_state;
};

/// Smooth gradient noise in [0, 1], with 0.5 at whole coordinates. A positive `period` makes it repeat.
float PerlinNoise(float x, float y, int period = 0);

} // namespace ZEVO::Engine::Terrain
