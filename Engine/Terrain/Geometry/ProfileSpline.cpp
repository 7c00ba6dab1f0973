// The cross-section of a slope, from which tiles without a tile set are shaped; see ProfileSpline.h.

#include "Engine/Terrain/Geometry/ProfileSpline.h"

#include "Engine/Presentation/Renderers/Splines/Bezier.h"
#include "Engine/Terrain/Geometry/Vectors.h"

#include <stdexcept>

namespace ZEVO::Engine::Terrain {

// Flattens the stored end points into one list of control points, then evaluates cubic segments
// from it. Point and Tangent both ask Locate for the segment and the local parameter; its pointer
// refers into m_controls and is used at once.
ProfileSpline::ProfileSpline(File::BezierSplineData data) : m_data(std::move(data))
{
    const std::vector<File::BezierPointData>& points = m_data.EndPoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const File::BezierPointData& point = points[i];
        const glm::vec3 position = point.LocalPosition.ToVector3();
        const auto handle = [&](File::FVector3 local) {
            return position + point.LocalRotation.ToQuaternion() * (point.LocalScale.ToVector3() * local.ToVector3());
        };
        // The outermost ends have no handle, so n points give 3n - 2 controls: three points give
        // seven, and neighbouring segments share an end.
        if (i > 0)
            m_controls.push_back(handle(point.PrecedingControlPointLocalPosition));
        m_controls.push_back(position);
        if (i + 1 < points.size())
            m_controls.push_back(handle(point.FollowingControlPointLocalPosition));
    }
}

ProfileSpline::Place ProfileSpline::Locate(float t) const
{
    const int segments = static_cast<int>(m_controls.size()) / 3;
    if (segments == 0)
        throw std::runtime_error("A profile spline needs at least two points.");
    const float along = Clamp01(t) * static_cast<float>(segments);
    // At t = 1 the index would be one past the end; the clamp keeps the last segment with a local
    // parameter of 1. With two segments, t = 0.75 gives 1.5: segment 1, local 0.5.
    const int segment = glm::clamp(ToIndex(along), 0, segments - 1);
    return {&m_controls[3 * segment], along - static_cast<float>(segment)};
}

glm::vec3 ProfileSpline::Point(float t) const
{
    const auto [p, local] = Locate(t);
    return Presentation::GetCubicCurvePoint(p[0], p[1], p[2], p[3], local);
}

glm::vec3 ProfileSpline::Tangent(float t) const
{
    const auto [p, local] = Locate(t);
    // The derivative is by the segment's local parameter, not by t, and is not normalized.
    return 3.0f * Presentation::GetQuadraticCurvePoint(p[1] - p[0], p[2] - p[1], p[3] - p[2], local);
}

} // namespace ZEVO::Engine::Terrain
