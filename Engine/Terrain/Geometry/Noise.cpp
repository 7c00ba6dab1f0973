// A small random generator and Perlin noise for the looks of tiles and roads, the same on every machine; see Noise.h.

#include "Engine/Terrain/Geometry/Noise.h"

#include "Engine/Terrain/Geometry/Vectors.h"

namespace ZEVO::Engine::Terrain {
namespace {

// Each step can be undone in 32 bits, as the multipliers are odd, so different inputs give
// different results. Zero stays zero.
std::uint32_t Scramble(std::uint32_t value)
{
    value = (value ^ (value >> 16)) * 0x7feb352dU;
    value = (value ^ (value >> 15)) * 0x846ca68bU;
    return value ^ (value >> 16);
}

glm::vec2 Gradient(glm::ivec2 corner, int period)
{
    constexpr float Diagonal = 0.70710678f;
    static constexpr glm::vec2 Directions[] = {{1, 0},  {Diagonal, Diagonal},   {0, 1},  {-Diagonal, Diagonal},
                                               {-1, 0}, {-Diagonal, -Diagonal}, {0, -1}, {Diagonal, -Diagonal}};
    // The remainder of a negative number is negative in C++, hence the second step: with period 4,
    // corner -1 becomes 3. A period of 0 or less does not repeat.
    if (period > 0)
        corner = (corner % period + period) % period;
    const glm::uvec2 bits(corner);
    return Directions[Scramble(bits.x + Scramble(bits.y + 0x9e3779b9U)) % 8];
}

} // namespace

std::uint32_t RandomSequence::Next()
{
    m_state += 0x9e3779b9U;
    return Scramble(m_state);
}

int RandomSequence::Below(int count)
{
    // Scales the 32-bit number to the range by taking the high half of the product: 0x80000000
    // with a count of 6 gives 3.
    return static_cast<int>(std::uint64_t{Next()} * static_cast<std::uint32_t>(count) >> 32);
}

float RandomSequence::Between(float low, float high)
{
    // Keeps 24 bits, which a float holds exactly, so the fraction stays below 1.
    return low + (high - low) * (static_cast<float>(Next() >> 8) / (1 << 24));
}

float PerlinNoise(float x, float y, int period)
{
    const glm::ivec2 cell(ToIndex(std::floor(x)), ToIndex(std::floor(y)));
    const glm::vec2 inside = glm::vec2(x, y) - glm::vec2(cell);
    const auto slope = [&](glm::ivec2 corner) {
        return glm::dot(Gradient(cell + corner, period), inside - glm::vec2(corner));
    };
    // Flat at 0 and 1, so neighbouring cells join without a visible crease.
    const glm::vec2 fade = inside * inside * inside * (inside * (inside * 6.0f - 15.0f) + 10.0f);
    const float south = Lerp(slope({0, 0}), slope({1, 0}), fade.x);
    const float north = Lerp(slope({0, 1}), slope({1, 1}), fade.x);
    // With unit gradients the blend stays within about 0.707 of zero, so the factor brings it to
    // half a unit around 0.5. Whole coordinates give exactly 0.5.
    return Clamp01(0.5f + 0.70710678f * Lerp(south, north, fade.y));
}

} // namespace ZEVO::Engine::Terrain
