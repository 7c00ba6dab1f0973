// Decides what a ray from above hits on the ground, for the roads and water dropped onto it; see GroundSurface.h. A ray
// takes the highest hit between its origin and `distance` below it, both ends included; a triangle is hit where the
// point lies inside it or within `EdgeTolerance` of its edges in its own coordinates, and never when seen edge-on or
// from below (the up part of its normal not above 1e-9).

#include "Engine/Terrain/Geometry/GroundSurface.h"

#include "Engine/Terrain/Geometry/Vectors.h"

#include <limits>

namespace ZEVO::Engine::Terrain {
namespace {

/// Lets a ray that falls exactly on a shared edge hit one of its two faces in spite of rounding.
constexpr float EdgeTolerance = 1e-4f;

struct Extent {
    glm::vec2 Low{std::numeric_limits<float>::max()};
    glm::vec2 High{std::numeric_limits<float>::lowest()};

    void Add(const Triangle& triangle)
    {
        for (const glm::vec3 corner : triangle) {
            Low = glm::min(Low, ToGround(corner));
            High = glm::max(High, ToGround(corner));
        }
    }
};

std::optional<GroundHit> HitFromAbove(const Triangle& triangle, glm::vec2 point)
{
    const glm::vec3 u = triangle[1] - triangle[0];
    const glm::vec3 v = triangle[2] - triangle[0];
    const glm::vec3 normal = glm::cross(u, v);
    if (!(normal.y > 1e-9f))
        return std::nullopt;
    const glm::vec2 offset = point - ToGround(triangle[0]);
    const float alongU = (offset.y * v.x - offset.x * v.z) / normal.y;
    const float alongV = (offset.x * u.z - offset.y * u.x) / normal.y;
    if (alongU < -EdgeTolerance || alongV < -EdgeTolerance || alongU + alongV > 1 + EdgeTolerance)
        return std::nullopt;
    return GroundHit{FromGround(point, triangle[0].y + alongU * u.y + alongV * v.y), glm::normalize(normal)};
}

} // namespace

GroundSurface::GroundSurface(std::vector<Triangle> triangles) : m_triangles(std::move(triangles))
{
    if (m_triangles.empty())
        return;
    Extent all;
    for (const Triangle& triangle : m_triangles)
        all.Add(triangle);
    m_side = 1 + static_cast<int>(std::sqrt(m_triangles.size() / 2));
    m_low = all.Low;
    m_cellSize = glm::max((all.High - all.Low) / static_cast<float>(m_side), glm::vec2(1e-3f));
    m_cells.resize(static_cast<std::size_t>(m_side) * m_side);

    for (std::size_t i = 0; i < m_triangles.size(); ++i) {
        Extent own;
        own.Add(m_triangles[i]);
        const glm::ivec2 first = CellOf(own.Low);
        const glm::ivec2 last = CellOf(own.High);
        for (int x = first.x; x <= last.x; ++x)
            for (int z = first.y; z <= last.y; ++z)
                m_cells[x * m_side + z].push_back(static_cast<int>(i));
    }
}

glm::ivec2 GroundSurface::CellOf(glm::vec2 point) const
{
    const glm::vec2 cell = (point - m_low) / m_cellSize;
    return glm::clamp(glm::ivec2(ToIndex(cell.x), ToIndex(cell.y)), 0, m_side - 1);
}

std::optional<GroundHit> GroundSurface::CastDown(glm::vec3 origin, float distance) const
{
    std::optional<GroundHit> highest;
    const glm::ivec2 cell = CellOf(ToGround(origin));
    for (const int index : m_cells[cell.x * m_side + cell.y]) {
        const std::optional<GroundHit> hit = HitFromAbove(m_triangles[index], ToGround(origin));
        const bool inReach = hit && hit->Point.y <= origin.y && hit->Point.y >= origin.y - distance;
        if (inReach && (!highest || hit->Point.y > highest->Point.y))
            highest = hit;
    }
    return highest;
}

} // namespace ZEVO::Engine::Terrain
