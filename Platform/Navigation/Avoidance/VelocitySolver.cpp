// Finds the velocity nearest the wish within the half-planes and the speed limit.

#include "Platform/Navigation/Avoidance/VelocitySolver.h"

#include <algorithm>
#include <optional>

namespace ZEVO::Platform::Navigation {
namespace {

constexpr float Parallel = 1e-5f;

/// The point of `edge`'s line, within the speed limit and `others`, that is nearest to `goal`.
std::optional<Point> BestOnEdge(const HalfPlane& edge, std::span<const HalfPlane> others, Point goal, float maxSpeed)
{
    if (std::abs(edge.Offset) > maxSpeed)
        return std::nullopt;
    const Point foot = edge.Normal * edge.Offset;
    const Point along = TurnedLeft(edge.Normal);
    float high = std::sqrt(maxSpeed * maxSpeed - edge.Offset * edge.Offset);
    float low = -high;
    for (const HalfPlane& other : others) {
        const float slope = Dot(along, other.Normal);
        const float violation = other.Violation(foot);
        if (slope > Parallel)
            low = std::max(low, violation / slope);
        else if (slope < -Parallel)
            high = std::min(high, violation / slope);
        else if (violation > Parallel)
            return std::nullopt;
    }
    if (low > high)
        return std::nullopt;
    return foot + along * std::clamp(Dot(goal, along), low, high);
}

/// Takes in the limits one by one: when the best velocity so far breaks the next, the new best lies on its edge.
/// Gives the number of limits that could be met, and in `velocity` the best for those.
std::size_t Optimise(std::span<const HalfPlane> limits, Point goal, float maxSpeed, Point& velocity)
{
    velocity = LengthSquared(goal) > maxSpeed * maxSpeed ? goal * (maxSpeed / Length(goal)) : goal;
    for (std::size_t i = 0; i < limits.size(); ++i) {
        if (limits[i].Violation(velocity) <= 0)
            continue;
        const std::optional<Point> best = BestOnEdge(limits[i], limits.first(i), goal, maxSpeed);
        if (!best)
            return i;
        velocity = *best;
    }
    return limits.size();
}

} // namespace

Point VelocitySolver::Solve(std::span<const HalfPlane> limits, std::size_t hardCount, Point preferred, float maxSpeed)
{
    Point velocity;
    const std::size_t met = Optimise(limits, preferred, maxSpeed, velocity);
    if (met < hardCount)
        return {};

    // A limit that is broken worse than all before it is satisfied as far as possible, but only to where an earlier
    // one would be broken more.
    float worst = 0;
    for (std::size_t i = met; i < limits.size(); ++i) {
        const HalfPlane& limit = limits[i];
        if (limit.Violation(velocity) <= worst)
            continue;
        m_balances.assign(limits.begin(), limits.begin() + static_cast<std::ptrdiff_t>(hardCount));
        for (const HalfPlane& earlier : limits.subspan(hardCount, i - hardCount)) {
            const Point difference = earlier.Normal - limit.Normal;
            if (const float size = Length(difference); size > Parallel)
                m_balances.push_back({difference / size, (earlier.Offset - limit.Offset) / size});
        }
        Point balanced;
        const Point farInside = limit.Normal * (1000 * maxSpeed);
        if (Optimise(m_balances, farInside, maxSpeed, balanced) == m_balances.size())
            velocity = balanced;
        worst = limit.Violation(velocity);
    }
    return velocity;
}

} // namespace ZEVO::Platform::Navigation
