#include "Engine/Terrain/Geometry/Hull.h"

#include "Engine/Terrain/Geometry/Vectors.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace ZEVO::Engine::Terrain {
namespace {

bool TurnsLeft(glm::vec2 p, glm::vec2 q, glm::vec2 r)
{
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) > 0;
}

void KeepLeft(Contour& hull, std::size_t fixed, glm::vec2 next)
{
    while (hull.size() > fixed + 1 && !TurnsLeft(hull[hull.size() - 2], hull.back(), next))
        hull.pop_back();
    if (hull.empty() || !NearlyEqual(hull.back(), next))
        hull.push_back(next);
}

} // namespace

// Two sweeps over points sorted by height. Sorting by angle instead would lose corners when several points lie on
// one ray from the lowest point, which is the rule for the section of a box.
Contour ConvexHull(std::span<const glm::vec2> points)
{
    const auto lowest = std::ranges::min_element(points, {}, [](glm::vec2 p) { return p.y; });
    if (std::ranges::count_if(points, [&](glm::vec2 p) { return !NearlyEqual(p, *lowest); }) < 2)
        throw std::out_of_range("A convex hull needs at least two points apart from its lowest one.");

    Contour sorted(points.begin(), points.end());
    std::ranges::sort(sorted, {}, [](glm::vec2 p) { return std::pair(p.y, p.x); });
    Contour hull;
    for (const glm::vec2 point : sorted)
        KeepLeft(hull, 0, point);
    const std::size_t rightSide = hull.size() - 1;
    for (auto point = sorted.rbegin() + 1; point != sorted.rend(); ++point)
        KeepLeft(hull, rightSide, *point);
    hull.pop_back();

    const auto start = std::ranges::find_if(hull, [&](glm::vec2 p) { return NearlyEqual(p, *lowest); });
    std::ranges::rotate(hull, start);
    return hull;
}

std::vector<glm::vec2> GetMeshIntersectionPts(std::span<const MeshEdge> edges, std::span<const glm::vec3> vertices,
                                              float height)
{
    std::vector<glm::vec2> points;
    for (const auto& [from, to] : edges) {
        const glm::vec3 start = vertices[from];
        const glm::vec3 end = vertices[to];
        if (std::max(start.y, end.y) < height || std::min(start.y, end.y) > height)
            continue;
        if (start.y != end.y)
            points.push_back(ToGround(Lerp(start, end, (height - start.y) / (end.y - start.y))));
        else
            points.insert(points.end(), {ToGround(start), ToGround(end)});
    }
    return points;
}

std::vector<glm::vec2> SectionPoints(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> triangles,
                                     float bottom, float top)
{
    std::set<MeshEdge> seen;
    std::vector<MeshEdge> edges;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        for (const MeshEdge& edge : {MeshEdge(a, b), MeshEdge(a, c), MeshEdge(b, c)})
            if (seen.insert(edge).second)
                edges.push_back(edge);
    }

    std::vector<glm::vec2> points = GetMeshIntersectionPts(edges, vertices, bottom);
    for (const glm::vec2 point : GetMeshIntersectionPts(edges, vertices, top))
        points.push_back(point);
    for (const glm::vec3 vertex : vertices)
        if (bottom <= vertex.y && vertex.y <= top)
            points.push_back(ToGround(vertex));
    return points;
}

} // namespace ZEVO::Engine::Terrain
