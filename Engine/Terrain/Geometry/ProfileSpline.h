#pragma once

#include "Engine/Terrain/File/TerrainFile.h"

namespace ZEVO::Engine::Terrain {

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
