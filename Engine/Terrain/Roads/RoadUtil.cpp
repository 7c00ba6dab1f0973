// The vector geometry that roads and way points share; see RoadUtil.h.

#include "Engine/Terrain/Roads/RoadUtil.h"

#include <fmt/core.h>

#include <numbers>
#include <stdexcept>

namespace ZEVO::Engine::Terrain::RoadUtil {

float CalcEdgeAngle(glm::vec3 back, glm::vec3 onward)
{
    // The arguments are the cross and dot products on the ground plane, both scaled by the two
    // lengths, so neither vector has to be of unit length.
    const float angle = std::atan2(back.x * onward.z - back.z * onward.x, back.x * onward.x + back.z * onward.z);
    // `atan2` gives -pi to pi; from +x to +z is pi/2, while from +z to +x comes out as -pi/2 and
    // becomes 3 pi/2.
    return angle > 0 ? angle : angle + 2 * std::numbers::pi_v<float>;
}

float HalfAngleSin(glm::vec3 v0, glm::vec3 v1)
{
    // The half-angle identity sqrt((1 - cos) / 2), where `abs` keeps a dot product rounded just
    // above 1 from giving NaN. A right angle gives 0.707, which puts a road's outer corner 1.414
    // radii from its node.
    const float sine = std::sqrt(std::abs(1 - glm::dot(v0, v1)) * 0.5f);
    return glm::length(v0) * glm::length(v1) <= 1e-4f || sine == 0 ? 1 : sine;
}

float HalfAngleCos(glm::vec3 v0, glm::vec3 v1)
{
    return glm::length(v0) * glm::length(v1) == 0 ? 1 : glm::dot(Normalized(v0 + v1), v0);
}

float HalfAngleCot(glm::vec3 v0, glm::vec3 v1)
{
    if (glm::length(v0) * glm::length(v1) == 0)
        return 1;
    const float cosine = HalfAngleCos(v0, v1);
    // Equal directions have no finite cotangent, and the test also keeps a cosine rounded above 1
    // out of the root.
    return cosine * cosine < 1 ? cosine / std::sqrt(1 - cosine * cosine) : std::numeric_limits<float>::infinity();
}

glm::vec3 CalcNormal(glm::vec3 v0, glm::vec3 v1)
{
    const glm::vec3 bisector = Normalized(v0 + v1);
    return {bisector.z, 0, -bisector.x};
}

glm::vec3 ProjectPointOnLine(glm::vec3 linePoint, glm::vec3 unitDirection, glm::vec3 point)
{
    return linePoint + unitDirection * glm::dot(point - linePoint, unitDirection);
}

SegmentSide PointOnWhichSideOfLineSegment(glm::vec3 start, glm::vec3 end, glm::vec3 point)
{
    // Written as a negation so that NaN lands here too. A segment of no length has every point
    // before its start, so projecting onto one finds nothing.
    if (!(glm::dot(point - start, end - start) > 0))
        return SegmentSide::BeforeStart;
    return glm::distance(start, point) <= glm::distance(start, end) ? SegmentSide::On : SegmentSide::PastEnd;
}

std::optional<glm::vec3> ProjectPointOnLineSegment(glm::vec3 start, glm::vec3 end, glm::vec3 point)
{
    const glm::vec3 foot = ProjectPointOnLine(start, Normalized(end - start), point);
    return PointOnWhichSideOfLineSegment(start, end, foot) == SegmentSide::On ? std::optional(foot) : std::nullopt;
}

std::optional<glm::vec3> LineLineIntersection(glm::vec3 point1, glm::vec3 direction1, glm::vec3 point2,
                                              glm::vec3 direction2)
{
    const glm::vec3 apart = point2 - point1;
    const glm::vec3 normal = glm::cross(direction1, direction2);
    const float squaredSine = glm::dot(normal, normal);
    // The lines must lie in one plane and not be parallel.
    if (!(std::abs(glm::dot(apart, normal)) < 1e-4f && squaredSine > 1e-4f))
        return std::nullopt;
    return point1 + direction1 * (glm::dot(glm::cross(apart, direction2), normal) / squaredSine);
}

bool LineSegmentsIntersection(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3)
{
    const std::optional<glm::vec3> meeting = LineLineIntersection(p0, p1 - p0, p2, p3 - p2);
    return meeting && PointOnWhichSideOfLineSegment(p0, p1, *meeting) == SegmentSide::On &&
           PointOnWhichSideOfLineSegment(p2, p3, *meeting) == SegmentSide::On;
}

glm::vec3 QuadCurve::QuadSpline(float t, float weight) const
{
    const float first = (1 - t) * (1 - t), middle = 2 * (1 - t) * t * weight, last = t * t;
    // Dividing by the sum keeps the ends fixed for any weight: at t = 0.5, weight 1 mixes the
    // points 1:2:1 and weight 0 gives the chord's middle.
    return (first * Start + middle * Control + last * End) / (first + middle + last);
}

glm::vec3 QuadCurve::QuadTangent(float t) const
{
    return 2 * (1 - t) * (Control - Start) + 2 * t * (End - Control);
}

glm::vec3 QuadCurve::QuadTangentWithWeights(float t, float weight) const
{
    const glm::vec3 lead = weight * (Control - Start), chord = End - Start;
    // The quotient rule's positive denominator is left out, as normalising cancels it. At weight 1
    // the squared term vanishes, leaving the direction of `QuadTangent`.
    return Normalized(2.0f * (lead + t * (chord - 2.0f * lead) + t * t * (weight - 1) * chord));
}

void CheckSampleCount(float length, float step)
{
    constexpr float MaxSamples = 100'000;
    // The negated test also rejects a NaN length. At a step of 0.5 the longest stretch is 50,000.
    if (!(step > 0 && length / step <= MaxSamples))
        throw std::runtime_error(fmt::format("Cannot sample a road of length {} in steps of {}.", length, step));
}

} // namespace ZEVO::Engine::Terrain::RoadUtil
