/*
 * Evaluates Bezier curves and joins cubic ones into the profile of a slope. The ProfileSpline
 * constructor flattens the file's points and handles into one control list. Point and Tangent both
 * ask Locate for the segment and the parameter within it, then evaluate that segment's four
 * controls as a cubic, or their differences as a quadratic. GetCurvePoint instead weights any
 * number of points with BinomialCoefficient, which builds on Factorial.
 */
#include "Engine/Terrain/Geometry/Bezier.h"

#include "Engine/Terrain/Geometry/Vectors.h"

#include <stdexcept>

namespace ZEVO::Engine::Terrain {

glm::vec3 GetLinearPoint(glm::vec3 p1, glm::vec3 p2, float t)
{
    return p1 + (p2 - p1) * t;
}

glm::vec3 GetQuadraticCurvePoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t)
{
    t = Clamp01(t);
    const float u = 1 - t;
    return u * u * p1 + 2 * u * t * p2 + t * t * p3;
}

glm::vec3 GetCubicCurvePoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4, float t)
{
    t = Clamp01(t);
    const float u = 1 - t;
    return u * u * u * p1 + 3 * u * u * t * p2 + 3 * u * t * t * p3 + t * t * t * p4;
}

glm::vec3 GetCurvePoint(float t, std::span<const glm::vec3> points)
{
    t = Clamp01(t);
    const int degree = static_cast<int>(points.size()) - 1;
    glm::vec3 sum(0);
    for (int j = 0; j <= degree; ++j) {
        // At t = 0 the first weight is 1, because pow(0, 0) is 1, so the curve starts on its first
        // point. An empty span skips the loop and gives the zero vector.
        const double weight = BinomialCoefficient(j, degree) * std::pow(t, j) * std::pow(1 - t, degree - j);
        sum += static_cast<float>(weight) * points[j];
    }
    return sum;
}

int Factorial(int i)
{
    // Unsigned, so that an overflow wraps instead of being undefined. Anything below 2 gives 1.
    unsigned product = 1;
    for (; i > 1; --i)
        product *= static_cast<unsigned>(i);
    return static_cast<int>(product);
}

int BinomialCoefficient(int i, int n)
{
    const unsigned divisor = static_cast<unsigned>(Factorial(i)) * static_cast<unsigned>(Factorial(n - i));
    // A wrapped product can reach zero, as 34! does in 32 bits; the test avoids dividing by it.
    return divisor == 0 ? 0 : static_cast<int>(static_cast<unsigned>(Factorial(n)) / divisor);
}

ProfileSpline::ProfileSpline(File::BezierSplineData data) : m_data(std::move(data))
{
    const std::vector<File::BezierPointData>& points = m_data.EndPoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const File::BezierPointData& point = points[i];
        const glm::vec3 position = point.LocalPosition.ToVector3();
        // Scales, rotates, then moves the handle into the spline's space.
        const auto handle = [&](File::FVector3 local) {
            return position + point.LocalRotation.ToQuaternion() * (point.LocalScale.ToVector3() * local.ToVector3());
        };
        // The outer handles of the two end points are left out, so n points give 3n - 2 controls:
        // 3 points give 7, which Locate divides into 2 segments.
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
    // With 2 segments, t = 0.75 gives 1.5, hence segment 1 at 0.5. The clamp keeps t = 1 in the
    // last segment, at its end.
    const int segment = glm::clamp(ToIndex(along), 0, segments - 1);
    return {&m_controls[3 * segment], along - static_cast<float>(segment)};
}

glm::vec3 ProfileSpline::Point(float t) const
{
    const auto [p, local] = Locate(t);
    return GetCubicCurvePoint(p[0], p[1], p[2], p[3], local);
}

glm::vec3 ProfileSpline::Tangent(float t) const
{
    const auto [p, local] = Locate(t);
    // The derivative by the segment's own parameter, not by `t`, so its length does not grow with
    // the number of segments.
    return 3.0f * GetQuadraticCurvePoint(p[1] - p[0], p[2] - p[1], p[3] - p[2], local);
}

} // namespace ZEVO::Engine::Terrain
