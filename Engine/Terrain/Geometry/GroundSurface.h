#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <vector>

namespace ZEVO::Engine::Terrain {

using Triangle = std::array<glm::vec3, 3>;

struct GroundHit {
    glm::vec3 Point;
    glm::vec3 Normal;
};

/// World-space triangles sorted into a grid, for the many downward rays that roads and water cast.
class GroundSurface {
public:
    GroundSurface() = default;
    explicit GroundSurface(std::vector<Triangle> triangles);

    /// The highest upward face within `distance` below `origin`.
    std::optional<GroundHit> CastDown(glm::vec3 origin, float distance) const;

    const std::vector<Triangle>& Triangles() const { return m_triangles; }

private:
    glm::ivec2 CellOf(glm::vec2 point) const;

    std::vector<Triangle> m_triangles;
    glm::vec2 m_low{0};
    glm::vec2 m_cellSize{1};
    int m_side = 1;
    std::vector<std::vector<int>> m_cells{1};
};

} // namespace ZEVO::Engine::Terrain
