#pragma once

#include "Engine/Terrain/File/TerrainFile.h"

#include <span>

namespace ZEVO::Engine::Terrain {

/// `t` is not clamped, so the line goes on past its ends.
glm::vec3 GetLinearPoint(glm::vec3 p1, glm::vec3 p2, float t);

// The curves clamp `t` to [0, 1].
glm::vec3 GetQuadraticCurvePoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
glm::vec3 GetCubicCurvePoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4, float t);
/// A curve of any degree up to 12.
glm::vec3 GetCurvePoint(float t, std::span<const glm::vec3> points);

/// Wraps around beyond 12.
int Factorial(int i);
/// The number of ways to choose `i` of `n`, exact up to n = 12.
int BinomialCoefficient(int i, int n);

/// The cross-section of a slope: x is the horizontal progress and z the vertical one, both from 0 to 1.
/// Each segment takes an equal share of the parameter.
class ProfileSpline {
public:
    explicit ProfileSpline(File::BezierSplineData data);

    /// Both throw `std::runtime_error` for a spline of fewer than two points.
    glm::vec3 Point(float t) const;
    glm::vec3 Tangent(float t) const;

    const File::BezierSplineData& Data() const { return m_data; }

private:
    struct Place {
        const glm::vec3* Controls;
        float T;
    };
    Place Locate(float t) const;

    File::BezierSplineData m_data;
    std::vector<glm::vec3> m_controls; ///< Point, handle, handle, point and so on.
};

} // namespace ZEVO::Engine::Terrain
