#pragma once

// The small vector helpers of the terrain: blends, directions, grid indices and rounding.

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>

namespace ZEVO::Engine::Terrain {

inline constexpr glm::vec3 Up{0, 1, 0};

inline float Clamp01(float t)
{
    return glm::clamp(t, 0.0f, 1.0f);
}

/// `t` is clamped to [0, 1].
template <typename T>
T Lerp(T a, T b, float t)
{
    return a + (b - a) * Clamp01(t);
}

/// A vector too short to have a direction gives zero.
template <typename Vector>
Vector Normalized(Vector v)
{
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector(0);
}

template <typename Vector>
bool NearlyEqual(Vector a, Vector b)
{
    return glm::dot(a - b, a - b) < 9.9999994e-11f;
}

inline glm::vec2 ToGround(glm::vec3 position)
{
    return {position.x, position.z};
}

inline glm::vec3 FromGround(glm::vec2 point, float height = 0)
{
    return {point.x, height, point.y};
}

/// Truncates a coordinate to a grid index. NaN and far-away values give an index outside any map.
inline int ToIndex(float value)
{
    constexpr int Far = 1 << 24;
    return value >= Far ? Far : value > -Far ? static_cast<int>(value) : -Far;
}

/// Halves go to the even neighbour.
inline float RoundToHundredths(float value)
{
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100) / 100);
}

} // namespace ZEVO::Engine::Terrain
