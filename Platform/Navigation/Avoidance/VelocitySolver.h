#pragma once

// The linear program of local avoidance.

#include "Platform/Navigation/Plane.h"

#include <span>

namespace ZEVO::Platform::Navigation {

/// Allows the velocities v with Dot(v, Normal) >= Offset. The normal has length 1.
struct HalfPlane {
    Point Normal;
    float Offset = 0;

    float Violation(Point velocity) const { return Offset - Dot(velocity, Normal); }
};

/// Picks a velocity among half planes, by linear programming. Keeps its working memory between calls.
class VelocitySolver {
public:
    /// The allowed velocity, at most `maxSpeed`, that is nearest to `preferred`. If none is allowed, the first
    /// `hardCount` limits, which must allow standing still, hold, and the worst violation of the others is least.
    Point Solve(std::span<const HalfPlane> limits, std::size_t hardCount, Point preferred, float maxSpeed);

private:
    std::vector<HalfPlane> m_balances;
};

} // namespace ZEVO::Platform::Navigation
