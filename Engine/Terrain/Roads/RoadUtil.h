#pragma once

#include "Engine/Terrain/Geometry/Vectors.h"

#include <optional>

/// The vector geometry that roads and way points share.
namespace ZEVO::Engine::Terrain::RoadUtil {

/// The turn on the ground from the direction `back` to the direction `onward`, in (0, 2 pi]. Going back is 2 pi.
float CalcEdgeAngle(glm::vec3 back, glm::vec3 onward);

// Of half the angle between two unit vectors. A zero vector gives 1.
float HalfAngleSin(glm::vec3 v0, glm::vec3 v1); ///< Also 1 in place of 0, since callers divide by it.
float HalfAngleCos(glm::vec3 v0, glm::vec3 v1);
float HalfAngleCot(glm::vec3 v0, glm::vec3 v1);

/// The unit vector to the right of the corner between two directions.
glm::vec3 CalcNormal(glm::vec3 v0, glm::vec3 v1);

glm::vec3 ProjectPointOnLine(glm::vec3 linePoint, glm::vec3 unitDirection, glm::vec3 point);

enum class SegmentSide { On, BeforeStart, PastEnd };

/// For a point on the segment's line. The start itself counts as before the start.
SegmentSide PointOnWhichSideOfLineSegment(glm::vec3 start, glm::vec3 end, glm::vec3 point);

/// Nothing when the foot of the point misses the segment.
std::optional<glm::vec3> ProjectPointOnLineSegment(glm::vec3 start, glm::vec3 end, glm::vec3 point);

std::optional<glm::vec3> LineLineIntersection(glm::vec3 point1, glm::vec3 direction1, glm::vec3 point2,
                                              glm::vec3 direction2);
/// Touching at `p0` or `p2` does not count.
bool LineSegmentsIntersection(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);

/// A quadratic curve that rounds the corner at `Control`.
struct QuadCurve {
    glm::vec3 Start{0}, Control{0}, End{0};

    /// A weight of 0 gives the chord; larger ones pull the curve towards the corner.
    glm::vec3 QuadSpline(float t, float weight = 1) const;
    /// The derivative of the curve of weight 1.
    glm::vec3 QuadTangent(float t) const;
    /// A unit vector.
    glm::vec3 QuadTangentWithWeights(float t, float weight) const;
};

/// Throws `std::runtime_error` for a stretch that would take absurdly many samples.
void CheckSampleCount(float length, float step);

} // namespace ZEVO::Engine::Terrain::RoadUtil
